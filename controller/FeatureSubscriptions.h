#pragma once

#include "CameraModules.h"

#include <LyrApi/LyrApi.h>

#include <QHash>
#include <QObject>
#include <QStringList>

#include <memory>

class ChunkFeatureTable;
class DeviceWorker;
class EventBatch;
class FeatureObserver;
class FeaturePoller;
struct FeatureRecord;

// Keeps the features of the rows that show current: each module's FeatureObserver hears about
// the features the SDK notifies, the FeaturePoller re-reads the volatile ones the SDK does not
// poll. Registering and unregistering observers and the first read of a row's value are device
// calls: they go to the camera's device worker, in order, and their results come back as
// featureChanged(). Event features stay observed from the build to the end: their notifications
// are the events. GUI thread.
class FeatureSubscriptions : public QObject
{
    Q_OBJECT

public:
    // The chunk table outlives this object; the worker outlives every call but the destructor,
    // which may come after it (the window's session goes first).
    FeatureSubscriptions(DeviceWorker& worker, std::shared_ptr<EventBatch> batch, const ChunkFeatureTable& chunks,
                         QObject* parent);
    // Waits for nothing and asks the camera nothing. The registrations stay until the camera
    // closes, which the window's end brings; what their adapters post finds no receiver.
    ~FeatureSubscriptions() override;

    void addModule(const CameraModule& module);
    FeatureObserver* observer(const QString& sModule) const;
    FeaturePoller& poller() const;

    // The row shows: polled, or observed with its value read once now.
    void subscribe(const FeatureRecord& record);
    // The row no longer shows. Event features stay observed.
    void unsubscribe(const FeatureRecord& record);
    // Features whose notifications count even while no row shows them.
    void observeForever(const FeatureRecord& record);

    // The keys whose first read or registration is still on the worker.
    bool isPending(const QString& sKey) const;

    // Acquisition stopped: the modules of the camera and its streams send their pending event
    // lines when their flush timer fires.
    void flushEventsSoon();

signals:
    // From observers, polling and first reads alike. sFeature is the SDK name or the display name.
    void featureChanged(const QString& sModule, const QString& sFeature, const QString& sValue, bool bIsWritable);
    void eventMessage(const QStringList& lines);
    void pendingChanged(const QString& sKey, bool bPending);
    void logging(const QString& sMessage);

private:
    void observe(const FeatureRecord& record);
    void setPending(const QString& sKey, int nDelta);

    DeviceWorker& m_Worker;
    std::shared_ptr<EventBatch> m_Batch;
    QHash<QString, FeatureObserver*> m_Observers;
    FeaturePoller* m_Poller;
    // Features registered with their module's observer (or on the way to it), by key.
    QHash<QString, LyrApi::FeaturePtr> m_Observed;
    QHash<QString, int> m_Pending;
};
