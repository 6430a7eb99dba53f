#pragma once

#include <LyrApi/LyrApi.h>

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class EventBatch;
class FeatureObserverAdapter;
class QTimer;

// The GUI thread's end of the notifications about the features of one module (transport layer,
// interface, local device, camera or stream): the SDK holds sdkObserver(), a plain adapter that
// posts every change here, where it becomes a signal. For the camera's event features that the
// user switched on, the event lines come in batches: at once when the shared EventBatch closes
// one, otherwise when the flush timer fires.
//
// Lives and dies on the GUI thread; the SDK never holds it, so nothing of it can end on an SDK
// thread. Registering sdkObserver() with features is its owner's business.
class FeatureObserver : public QObject
{
    Q_OBJECT

public:
    FeatureObserver(LyrApi::FeatureContainerPtr module, const QString& sModuleName, std::shared_ptr<EventBatch> batch,
                    QObject* parent = nullptr);
    ~FeatureObserver() override;

    // What to register with the module's features.
    LyrApi::IFeatureObserverPtr sdkObserver() const;
    // enableEventFeature() for any thread: it keeps the adapter, not this object.
    std::function<void(const QString& sFeatureName, bool bEnabled)> eventSwitch() const;

    void startObserverTimer();
    void stopObserverTimer();
    bool isEventRunning() const;
    bool isEventFeature(const QString& sFeatureName) const;

signals:
    // sFeat is the feature's SDK name: display names need not be unique within a module.
    void setChangedFeature(const QString& moduleName, const QString& sFeat, const QString& sValue, bool bIsWritable);
    void setEventMessage(const QStringList& sMsg);

public slots:
    // Sends the lines so far, even none, and stops the flush timer.
    void checkSendEvent();
    void enableEventFeature(const QString& sFeatureName, bool isEnabled);

private:
    std::shared_ptr<FeatureObserverAdapter> m_Adapter;
    QTimer* m_EventTimer;
};
