/*
 * Keeps the camera-list observers under a mutex and posts each change to the shared
 * NotificationThread, which calls every observer captured when the change happened. Before each
 * call the observer is checked again, so one unregistered in between is skipped. Unregister then
 * waits until that observer is no longer being called.
 */
#include "CameraListNotifier.h"

#include <LyrApi/ICameraListObserver.h>

#include <algorithm>

namespace LyrApi {
namespace detail {

CameraListNotifier::CameraListNotifier(NotificationThread& notifier)
    : m_Notifier(notifier)
{
}

LyrErrorType CameraListNotifier::Register(const ICameraListObserverPtr& observer)
{
    if (!observer)
        return LyrErrorBadParameter;
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The same pointer is refused with LyrErrorAlready rather than added twice.
    if (std::find(m_Observers.begin(), m_Observers.end(), observer) != m_Observers.end())
        return LyrErrorAlready;
    m_Observers.push_back(observer);
    return LyrErrorSuccess;
}

LyrErrorType CameraListNotifier::Unregister(const ICameraListObserverPtr& observer)
{
    if (!observer)
        return LyrErrorBadParameter;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto it = std::find(m_Observers.begin(), m_Observers.end(), observer);
        if (it == m_Observers.end())
            return LyrErrorNotFound;
        m_Observers.erase(it);
    }
    // The wait comes after the mutex is released, because the notification thread takes that mutex
    // in IsRegistered before each call.
    m_Notifier.WaitNotRunning(observer.get());
    return LyrErrorSuccess;
}

void CameraListNotifier::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Unlike Unregister, this does not wait for calls already running.
    m_Observers.clear();
}

bool CameraListNotifier::IsRegistered(const ICameraListObserverPtr& observer)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return std::find(m_Observers.begin(), m_Observers.end(), observer) != m_Observers.end();
}

void CameraListNotifier::Notify(const CameraPtr& camera, UpdateTriggerType reason)
{
    // The observers are taken when the change happens, not when it is delivered: an observer
    // registered after a change (for example right after Startup) must not hear of it.
    std::vector<ICameraListObserverPtr> observers;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        observers = m_Observers;
    }
    if (observers.empty())
        return;
    m_Notifier.Post([this, camera, reason, observers = std::move(observers)] {
        for (const ICameraListObserverPtr& observer : observers)
        {
            m_Notifier.Invoke(observer.get(), "a camera-list observer", [&] { return IsRegistered(observer); },
                              [&] { observer->CameraListChanged(camera, reason); });
        }
    });
}

} // namespace detail
} // namespace LyrApi
