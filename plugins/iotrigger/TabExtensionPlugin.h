#pragma once

#include "TabExtensionInterface.h"

// The plug-in object: one per process, serving every viewer window. Each get builds a tab for
// one window and ties that window's acquisition state to that tab alone.
class TabExtensionPlugin : public TabExtensionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TabExtensionInterface_iid)
    Q_INTERFACES(TabExtensionInterface)

public:
    int get(const QSharedPointer<QVector<LyrApi::FeaturePtr>>& features, QWidget& parent, TabHostContext& host,
            QMap<QString, QVariant>* options) override;
};
