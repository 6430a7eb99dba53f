/*
 * Forwards each SDK delivery to the FrameObserver under a mutex. detach clears the target under
 * the same mutex, so once detach returns no delivery is inside the target, and any later delivery
 * is dropped.
 */
#include "FrameObserverAdapter.h"

#include "FrameObserver.h"

FrameObserverAdapter::FrameObserverAdapter(LyrApi::CameraPtr camera, FrameObserver& target)
    : IFrameObserver(std::move(camera))
    , m_pTarget(&target)
{
}

void FrameObserverAdapter::FrameReceived(const LyrApi::FramePtr frame)
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_pTarget != nullptr)
    {
        m_pTarget->FrameReceived(frame);
    }
}

void FrameObserverAdapter::detach()
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    m_pTarget = nullptr;
}
