#pragma once

#include "NotificationThread.h"
#include "TimerThread.h"

#include <LyrCommon/LyrCommonTypes.h>
#include <LyrApi/SharedPointerDefines.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace LyrApi {
namespace detail {

class FeatureNode;

// Keeps the observers of every observed feature and tells them about changes on the
// notification thread. A written feature is always reported; after any change every observed
// feature is read again and reported when its value or writability differs from what its
// observers last saw, which covers selectors, dependent values and device-side changes. Volatile
// features are left out of that comparison unless the SDK polls them (polling time > 0); those
// are read again each polling interval.
class FeatureChangeTracker
{
public:
    FeatureChangeTracker(NotificationThread& notifier, TimerThread& timer);

    LyrErrorType Register(const FeaturePtr& feature, const IFeatureObserverPtr& observer);
    LyrErrorType Unregister(const FeaturePtr& feature, const IFeatureObserverPtr& observer);
    void Clear();

    // A value is about to be written through the API; EndWrite follows once it is (or is not).
    void BeginWrite(const FeatureNode& node);
    void EndWrite(const FeatureNode& node, bool written);
    // The device raised the feature (an event): reported even though its value stays.
    void Raised(const FeatureNode& node);
    // The device changed something by itself.
    void DeviceChanged();
    // Starts the polling of features with a polling time.
    void StartPolling();

private:
    struct Entry
    {
        std::weak_ptr<Feature> feature;
        std::vector<IFeatureObserverPtr> observers;
        std::string snapshot;
        std::chrono::steady_clock::time_point nextPoll;
        // Writes whose own report is still queued; the comparison leaves such a feature to that
        // report, so that observers hear written values in the order they were written.
        int pendingWrites = 0;
    };

    void Recheck(const FeatureNode* written, bool pollOnly);
    void Deliver(const FeatureNode* node, const FeaturePtr& feature);
    void Poll();

    NotificationThread& m_Notifier;
    TimerThread& m_Timer;
    std::mutex m_Mutex;
    std::map<const FeatureNode*, Entry> m_Entries;
};

} // namespace detail
} // namespace LyrApi
