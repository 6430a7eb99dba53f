#pragma once

#include "FeatureManager.h"

#include <LyrApi/LyrApi.h>

#include <QMutex>
#include <QSharedPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class PluginFeatureObserver;
class QComboBox;
class QTimer;
class QTranslator;

// Base of a plug-in tab: watches the tab's features and, while the tab is visible, refreshes it
// once a second from the camera. A refresh sees the names reported changed since the last one.
class BaseTabPluginWidget : public QWidget
{
    Q_OBJECT

public:
    BaseTabPluginWidget(const QSharedPointer<QVector<LyrApi::FeaturePtr>>& features, QWidget* parent);
    ~BaseTabPluginWidget() override;

    // With bRemember the observed names count as changed, so the next refresh reads them all.
    int RegisterFeatureObserver(bool bRemember);
    // bQuiet keeps "not registered" out of the diagnostics.
    int UnRegisterFeatureObserver(bool bQuiet);
    // "plugins/<base>_<locale>" or "plugins/<base>_<language>" under the working directory; the
    // translator is returned empty when neither exists.
    static QTranslator* GetTranslator(const QString& sBaseName, QObject* parent);
    // Fills the combo with the available entries and selects the current one; the combo is
    // enabled exactly when the feature is writable, which is returned.
    bool updateComboBox(const QString& sFeature, QComboBox* comboBox, bool bToolTips);
    void pauseUpdateTimer();
    const FeatureManager& features() const;
    void continueUpdateTimer();

public slots:
    void updateTimer();
    void OnFeatureChanged(const QString& sName, const QString& sValue);

protected:
    // Refreshes the tab; runs under the refresh lock with changedFeatures() filled.
    virtual void updateInit() = 0;

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    const QStringList& changedFeatures() const;
    void setObservedFeatures(const QStringList& names);

private:
    QStringList m_ObservedFeatures;
    QStringList m_ChangedFeatures;
    QSharedPointer<QVector<LyrApi::FeaturePtr>> m_Features;
    FeatureManager m_FeatureManager;
    std::shared_ptr<PluginFeatureObserver> m_pObserver;
    QTimer* m_UpdateTimer;
    QMutex m_RefreshMutex;
};
