/*
 * Keeps, for each observed feature node, its observers and a text snapshot of its last reported
 * value, and reports changes to those observers on the notification thread. Writes, raised events,
 * device changes and a self-rescheduling 50 ms poll each post a Recheck. Recheck picks candidate
 * nodes under the mutex, reads fresh snapshots outside it, and calls Deliver when a snapshot
 * differs or the node was just written. BeginWrite and EndWrite bracket an API write, and
 * pendingWrites keeps the general comparison from reporting that node before the write's own
 * queued report.
 */
#include "FeatureChangeTracker.h"

#include "ApiAccess.h"
#include "FeatureNode.h"

#include <LyrApi/Feature.h>
#include <LyrApi/IFeatureObserver.h>

#include <algorithm>

namespace LyrApi {
namespace detail {

namespace {

// Period of the timer chain. A node is read only on the first tick at or after its own deadline,
// so a pollingTime of 120 ms is read at about 150 ms.
constexpr std::chrono::milliseconds kPollTick(50);

// True for nodes that take part in the general comparison: non-volatile nodes, and volatile nodes
// that have a polling time.
bool ComparedOnChange(const FeatureNode& node)
{
    return !node.Info().isVolatile || node.Info().pollingTime > 0;
}

} // namespace

FeatureChangeTracker::FeatureChangeTracker(NotificationThread& notifier, TimerThread& timer)
    : m_Notifier(notifier)
    , m_Timer(timer)
{
}

LyrErrorType FeatureChangeTracker::Register(const FeaturePtr& feature, const IFeatureObserverPtr& observer)
{
    if (!feature || !observer)
        return LyrErrorBadParameter;
    const FeatureNode* node = ApiAccess::Node(*feature).get();
    // Read before taking the lock: the snapshot takes the device's lock.
    const std::string snapshot = node->Snapshot();
    std::lock_guard<std::mutex> lock(m_Mutex);
    // operator[] creates the entry on the first registration. The map is keyed by node address,
    // not by the Feature object.
    Entry& entry = m_Entries[node];
    // An entry whose feature is gone belonged to an earlier node at the same address.
    if (entry.feature.expired())
        entry.observers.clear();
    // Registering the same observer twice on one feature returns LyrErrorAlready and leaves the
    // list as it was.
    if (std::find(entry.observers.begin(), entry.observers.end(), observer) != entry.observers.end())
        return LyrErrorAlready;
    // Only the first observer sets the baseline snapshot and polling deadline; later observers
    // share them.
    if (entry.observers.empty())
    {
        entry.feature = feature;
        entry.snapshot = snapshot;
        entry.nextPoll = std::chrono::steady_clock::now() + std::chrono::milliseconds(node->Info().pollingTime);
    }
    entry.observers.push_back(observer);
    return LyrErrorSuccess;
}

LyrErrorType FeatureChangeTracker::Unregister(const FeaturePtr& feature, const IFeatureObserverPtr& observer)
{
    if (!feature || !observer)
        return LyrErrorBadParameter;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto it = m_Entries.find(ApiAccess::Node(*feature).get());
        if (it == m_Entries.end())
            return LyrErrorNotFound;
        auto& observers = it->second.observers;
        const auto found = std::find(observers.begin(), observers.end(), observer);
        if (found == observers.end())
            return LyrErrorNotFound;
        observers.erase(found);
        // Removing the last observer drops the entry, so a later Register starts from a fresh
        // snapshot.
        if (observers.empty())
            m_Entries.erase(it);
    }
    // Called with m_Mutex released, because the registration check that Deliver hands to the
    // notifier takes m_Mutex.
    m_Notifier.WaitNotRunning(observer.get());
    return LyrErrorSuccess;
}

void FeatureChangeTracker::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Entries.clear();
}

void FeatureChangeTracker::BeginWrite(const FeatureNode& node)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Entries.find(&node);
    if (it != m_Entries.end())
        ++it->second.pendingWrites;
}

void FeatureChangeTracker::EndWrite(const FeatureNode& node, bool written)
{
    const FeatureNode* key = &node;
    if (written)
    {
        // For a successful write the count is dropped by the posted Recheck, so it stays raised
        // until that report runs.
        m_Notifier.Post([this, key] { Recheck(key, false); });
        return;
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Entries.find(key);
    if (it != m_Entries.end())
        it->second.pendingWrites = std::max(it->second.pendingWrites - 1, 0);
}

void FeatureChangeTracker::Raised(const FeatureNode& node)
{
    // Takes the same path as a successful write, so the node is reported even though its snapshot
    // stays the same.
    BeginWrite(node);
    EndWrite(node, true);
}

void FeatureChangeTracker::DeviceChanged()
{
    m_Notifier.Post([this] { Recheck(nullptr, false); });
}

void FeatureChangeTracker::StartPolling()
{
    m_Timer.ScheduleIn(kPollTick, [this] { Poll(); });
}

void FeatureChangeTracker::Poll()
{
    m_Notifier.Post([this] { Recheck(nullptr, true); });
    // Each tick schedules the next one, so once the chain is started it keeps running.
    m_Timer.ScheduleIn(kPollTick, [this] { Poll(); });
}

// Runs on the notification thread. "written" is only compared by address: the node may be gone.
void FeatureChangeTracker::Recheck(const FeatureNode* written, bool pollOnly)
{
    const auto now = std::chrono::steady_clock::now();
    std::vector<std::pair<const FeatureNode*, FeaturePtr>> candidates;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (auto& [node, entry] : m_Entries)
        {
            // Entries whose feature has expired are skipped and are not reported.
            FeaturePtr feature = entry.feature.lock();
            if (!feature)
                continue;
            // The written node is always a candidate and uses up one pending write, even while
            // later writes to it are still queued.
            if (node == written)
            {
                entry.pendingWrites = std::max(entry.pendingWrites - 1, 0);
                candidates.emplace_back(node, std::move(feature));
                continue;
            }
            // Other nodes with queued write reports are left to those reports, so written values
            // reach observers in order.
            if (entry.pendingWrites > 0)
                continue;
            // Example: with pollingTime 200 and the deadline reached, the node is read and its
            // next deadline is set 200 ms from now. Poll-only ticks read only such due nodes.
            const bool poll = node->Info().pollingTime > 0 && now >= entry.nextPoll;
            if (poll)
                entry.nextPoll = now + std::chrono::milliseconds(node->Info().pollingTime);
            if (poll || (!pollOnly && ComparedOnChange(*node)))
                candidates.emplace_back(node, std::move(feature));
        }
    }
    // Snapshots are read without m_Mutex because Snapshot takes the context's lock. The entry is
    // looked up again because it may have been removed meanwhile.
    for (const auto& [node, feature] : candidates)
    {
        const std::string snapshot = node->Snapshot();
        // A written node is reported even when its value is unchanged; the stored snapshot is
        // updated in either case.
        bool changed = node == written;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            const auto it = m_Entries.find(node);
            if (it == m_Entries.end())
                continue;
            changed = changed || it->second.snapshot != snapshot;
            it->second.snapshot = snapshot;
        }
        if (changed)
            Deliver(node, feature);
    }
}

void FeatureChangeTracker::Deliver(const FeatureNode* node, const FeaturePtr& feature)
{
    std::vector<IFeatureObserverPtr> observers;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto it = m_Entries.find(node);
        if (it == m_Entries.end())
            return;
        // The copy lets observers run without m_Mutex held.
        observers = it->second.observers;
    }
    for (const IFeatureObserverPtr& observer : observers)
    {
        m_Notifier.Invoke(
            observer.get(), "a feature observer",
            [&] {
                // Checked just before each call, so an observer unregistered after the copy is
                // skipped.
                std::lock_guard<std::mutex> lock(m_Mutex);
                const auto it = m_Entries.find(node);
                return it != m_Entries.end()
                    && std::find(it->second.observers.begin(), it->second.observers.end(), observer)
                           != it->second.observers.end();
            },
            [&] { observer->FeatureChanged(feature); });
    }
}

} // namespace detail
} // namespace LyrApi
