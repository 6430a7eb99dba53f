#pragma once

#include "TabExtensionInterface.h"

#include <QPointer>

class IOTriggerWidget;

// The plug-in object: one per process, serving every viewer window. Each get builds a tab for
// one window; connectFromAcquire then ties that window's acquisition state to that tab alone.
class TabExtensionPlugin : public TabExtensionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TabExtensionInterface_iid)
    Q_INTERFACES(TabExtensionInterface)

public:
    int get(const QSharedPointer<QVector<LyrApi::FeaturePtr>>& features, QWidget& parent,
            QMap<QString, QVariant>* options) override;
    bool connectToResetFps(QObject* receiver, const char* member) override;
    bool connectFromAcquire(QObject* sender, const char* member) override;

private:
    // The tab of the latest get, waiting for its window's acquisition signal.
    QPointer<IOTriggerWidget> m_PendingTab;
};
