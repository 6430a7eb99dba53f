/*
 * Register and Unregister change m_Observers under m_Mutex. Notify copies the list and hands
 * delivery to the referenced NotificationThread, which therefore has to outlive this object.
 */
#pragma once

#include "NotificationThread.h"

#include <LyrCommon/LyrCommonTypes.h>
#include <LyrApi/LyrApiTypes.h>
#include <LyrApi/SharedPointerDefines.h>

#include <mutex>
#include <vector>

namespace LyrApi {
namespace detail {

// The registered camera-list observers; reports go out on the notification thread.
class CameraListNotifier
{
public:
    explicit CameraListNotifier(NotificationThread& notifier);

    LyrErrorType Register(const ICameraListObserverPtr& observer);
    LyrErrorType Unregister(const ICameraListObserverPtr& observer);
    void Clear();
    void Notify(const CameraPtr& camera, UpdateTriggerType reason);

private:
    bool IsRegistered(const ICameraListObserverPtr& observer);

    NotificationThread& m_Notifier;
    std::mutex m_Mutex;
    std::vector<ICameraListObserverPtr> m_Observers;
};

} // namespace detail
} // namespace LyrApi
