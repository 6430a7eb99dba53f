#pragma once

#include <LyrApi/LyrApi.h>

#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class QTimer;

// Hears the SDK about the features of one module (transport layer, interface, local device,
// camera or stream) and passes every change on as a queued signal. For the camera's event
// features that the user switched on it also writes event lines and sends them in batches: at
// once when MAX_EVENTS lines of all observers are complete, otherwise when the flush timer fires.
//
// Lives on the GUI thread; FeatureChanged runs on the SDK's notification thread. The event lines,
// the switched-on event names, the running flag and the shared line count are guarded by one
// lock shared by all observers.
class FeatureObserver : public QObject,
                        public LyrApi::IFeatureObserver,
                        public std::enable_shared_from_this<FeatureObserver>
{
    Q_OBJECT

public:
    static constexpr int MAX_EVENTS = 13;

    FeatureObserver(LyrApi::FeatureContainerPtr module, const QString& sModuleName);
    ~FeatureObserver() override;

    // SDK notification thread. Drops notifications whose writability or value cannot be read.
    void FeatureChanged(const LyrApi::FeaturePtr& feature) override;

    // GUI thread; the observer must be held by a std::shared_ptr. The SDK's codes come back
    // (LyrErrorAlready, LyrErrorNotFound, ...); the list of observed features stays exact.
    LyrErrorType observe(const LyrApi::FeaturePtr& feature);
    LyrErrorType forget(const LyrApi::FeaturePtr& feature);
    // Unregisters from every feature; when it returns no notification is running or will come.
    void forgetAll();

    void startObserverTimer();
    void stopObserverTimer();
    bool isEventRunning() const;
    bool isEventFeature(const LyrApi::FeaturePtr& feature) const;

signals:
    // sFeat is the feature's SDK name: display names need not be unique within a module.
    void setChangedFeature(const QString& moduleName, const QString& sFeat, const QString& sValue, bool bIsWritable);
    void setEventMessage(const QStringList& sMsg);

public slots:
    void checkSendEvent();
    void enableEventFeature(const QString& sFeatureName, bool isEnabled);

private:
    void sendEventMessage(const LyrApi::FeaturePtr& feature);
    QString eventLine(const QString& sName, int64_t nIdentifier) const;

    LyrApi::FeatureContainerPtr m_Container;
    QString m_sModuleName;
    QStringList m_EventMessages;
    QTimer* m_EventTimer;
    bool m_bEventRunning = false;
    QStringList m_EventFeatures;
    std::vector<LyrApi::FeaturePtr> m_Observed;
};
