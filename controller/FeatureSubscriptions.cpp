/*
 * Sends each shown feature row either to the FeaturePoller or to its module's FeatureObserver, and
 * runs SDK registration, unregistration and first reads on m_Worker. m_Observed keeps the keys
 * that are registered or queued for it, so that a feature is registered only once. m_Pending
 * counts the outstanding worker calls per key, and pendingChanged fires only when a key's count
 * moves between zero and nonzero. Worker results come back on the GUI thread as featureChanged or
 * logging.
 */
#include "FeatureSubscriptions.h"

#include "DeviceWorker.h"
#include "FeatureIndex.h"
#include "FeatureObserver.h"
#include "FeaturePoller.h"
#include "FeatureTreeReader.h"
#include "Helper.h"

namespace
{
QString errorText(int nCode)
{
    // Formats a return code as its number, a space, then Helper's text for it.
    return QString::number(nCode) + QLatin1Char(' ') + Helper::mapReturnCodeToString(nCode);
}

// Carries the worker's results back to the GUI thread; registration stays LyrErrorSuccess when no
// registration was attempted.
struct FirstRead
{
    LyrErrorType registration = LyrErrorSuccess;
    LyrErrorType writability = LyrErrorSuccess;
    QString sValue;
    bool bWritable = false;
};
} // namespace

FeatureSubscriptions::FeatureSubscriptions(DeviceWorker& worker, std::shared_ptr<EventBatch> batch,
                                           const ChunkFeatureTable& chunks, QObject* parent)
    : QObject(parent)
    , m_Worker(worker)
    , m_Batch(std::move(batch))
    , m_Poller(new FeaturePoller(chunks, this))
{
    connect(m_Poller, &FeaturePoller::featureHasChanged, this, &FeatureSubscriptions::featureChanged);
    // The poller ticks from now on, but each pass returns at once until subscribe adds a feature.
    m_Poller->start();
}

FeatureSubscriptions::~FeatureSubscriptions()
{
    // This only drops the values of a running pass; it waits for nothing.
    m_Poller->stop();
}

void FeatureSubscriptions::addModule(const CameraModule& module)
{
    // The observer is a child of this object, so it is deleted along with it.
    auto* observer = new FeatureObserver(module.container, module.sName, m_Batch, this);
    m_Observers.insert(module.sName, observer);
    connect(observer, &FeatureObserver::setChangedFeature, this, &FeatureSubscriptions::featureChanged);
    // Only the camera module's event lines reach eventMessage.
    if (module.sName == CameraModules::CAMERA_MODULE_NAME)
    {
        connect(observer, &FeatureObserver::setEventMessage, this, &FeatureSubscriptions::eventMessage);
    }
}

FeatureObserver* FeatureSubscriptions::observer(const QString& sModule) const
{
    return m_Observers.value(sModule);
}

FeaturePoller& FeatureSubscriptions::poller() const
{
    return *m_Poller;
}

void FeatureSubscriptions::subscribe(const FeatureRecord& record)
{
    // Event features are left to observeForever and are never subscribed or unsubscribed here.
    if (record.bEvent)
    {
        return;
    }
    if (record.bPolledHere)
    {
        // Its first value comes with the next pass.
        m_Poller->add(FeatureIndex::key(record.sModule, record.sName), record.feature);
        return;
    }
    observe(record);
}

void FeatureSubscriptions::unsubscribe(const FeatureRecord& record)
{
    if (record.bEvent)
    {
        return;
    }
    const QString sKey = FeatureIndex::key(record.sModule, record.sName);
    // Removed from the poller unconditionally; polled features are never in m_Observed, so for
    // them the check below returns.
    m_Poller->remove(sKey);
    const FeatureObserver* observer = m_Observers.value(record.sModule);
    // remove() returns 0 when the key was not observed; then nothing goes to the worker.
    if (observer == nullptr || m_Observed.remove(sKey) == 0)
    {
        return;
    }
    // Pending is raised before posting and lowered in the completion, so the row shows pending
    // until the SDK call returns.
    setPending(sKey, 1);
    m_Worker.post(
        this, [sdkObserver = observer->sdkObserver(), feature = record.feature] { return feature->UnregisterObserver(sdkObserver); },
        [this, sKey](LyrErrorType result) {
            setPending(sKey, -1);
            // NotFound counts as done: the feature held no registration.
            if (result != LyrErrorSuccess && result != LyrErrorNotFound)
            {
                emit logging(QStringLiteral("ERROR Unregister Observer - Feature: ") + sKey + QStringLiteral(" returned ")
                             + errorText(result));
            }
        });
}

void FeatureSubscriptions::observeForever(const FeatureRecord& record)
{
    const FeatureObserver* observer = m_Observers.value(record.sModule);
    const QString sKey = FeatureIndex::key(record.sModule, record.sName);
    // An already observed key is skipped; no pending count is raised, and the registration result
    // is ignored.
    if (observer == nullptr || m_Observed.contains(sKey))
    {
        return;
    }
    m_Observed.insert(sKey, record.feature);
    m_Worker.post([sdkObserver = observer->sdkObserver(), feature = record.feature] {
        // Without it the events are not heard; the tree shows the feature all the same.
        static_cast<void>(feature->RegisterObserver(sdkObserver));
    });
}

void FeatureSubscriptions::observe(const FeatureRecord& record)
{
    const FeatureObserver* observer = m_Observers.value(record.sModule);
    if (observer == nullptr)
    {
        return;
    }
    const QString sKey = FeatureIndex::key(record.sModule, record.sName);
    LyrApi::IFeatureObserverPtr sdkObserver;
    // When the key is already observed, sdkObserver stays null and the worker only reads the
    // value.
    if (!m_Observed.contains(sKey))
    {
        m_Observed.insert(sKey, record.feature);
        sdkObserver = observer->sdkObserver();
    }
    setPending(sKey, 1);
    m_Worker.post(
        this,
        [sdkObserver, feature = record.feature] {
            FirstRead read;
            if (sdkObserver)
            {
                read.registration = feature->RegisterObserver(sdkObserver);
            }
            read.sValue = Helper::getFeatureValueAsString(feature);
            read.writability = feature->IsWritable(read.bWritable);
            return read;
        },
        [this, sKey, record](const FirstRead& read) {
            // Lowered first, whatever the results, so the count always returns to zero.
            setPending(sKey, -1);
            // LyrErrorAlready counts as success: the observer was already registered.
            if (read.registration != LyrErrorSuccess && read.registration != LyrErrorAlready)
            {
                emit logging(QStringLiteral("ERROR Register Observer - Feature: ") + sKey + QStringLiteral(" returned ")
                             + errorText(read.registration));
            }
            // The value is shown only when writability could be read, because the row's colour
            // depends on it.
            if (read.writability == LyrErrorSuccess)
            {
                emit featureChanged(record.sModule, record.sName, read.sValue, read.bWritable);
            }
        });
}

bool FeatureSubscriptions::isPending(const QString& sKey) const
{
    return m_Pending.value(sKey) > 0;
}

void FeatureSubscriptions::setPending(const QString& sKey, int nDelta)
{
    // A missing key counts as 0. From 0, +1 gives 1 and emits true; a second +1 gives 2 and emits
    // nothing; two -1 steps bring it to 0, remove the key and emit false.
    const int nWas = m_Pending.value(sKey);
    const int nNow = nWas + nDelta;
    if (nNow > 0)
    {
        m_Pending.insert(sKey, nNow);
    }
    else
    {
        m_Pending.remove(sKey);
    }
    const bool bWasPending = nWas > 0;
    const bool bIsPending = nNow > 0;
    if (bIsPending != bWasPending)
    {
        emit pendingChanged(sKey, bIsPending);
    }
}

void FeatureSubscriptions::flushEventsSoon()
{
    for (auto it = m_Observers.cbegin(); it != m_Observers.cend(); ++it)
    {
        // The prefix test matches the camera module and every stream module; only modules with
        // lines waiting start their flush timer.
        if ((it.key().startsWith(CameraModules::CAMERA_MODULE_NAME)
             || it.key().startsWith(CameraModules::STREAM_MODULE_NAME_PREFIX))
            && it.value()->isEventRunning())
        {
            it.value()->startObserverTimer();
        }
    }
}
