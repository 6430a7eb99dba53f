/*
 * Counts the complete frames the SDK delivers and lets a benchmark thread block until a requested
 * number more have arrived. FrameReceived requeues every frame and wakes Await once the count
 * reaches the target that Await set under the mutex.
 */
#include "RequeueObserver.h"

#include <chrono>
#include <utility>

RequeueObserver::RequeueObserver(LyrApi::CameraPtr camera)
    : IFrameObserver(std::move(camera))
{
}

void RequeueObserver::FrameReceived(const LyrApi::FramePtr frame)
{
    LyrApi::LyrFrameStatusType status = LyrApi::LyrFrameStatusIncomplete;
    const bool complete = frame->GetReceiveStatus(status) == LyrErrorSuccess && status == LyrApi::LyrFrameStatusComplete;
    m_pCamera->QueueFrame(frame);
    if (!complete)
    {
        ++m_Incomplete;
        return;
    }
    if (++m_Count >= m_Target.load())
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Done.notify_all();
    }
}

bool RequeueObserver::Await(uint64_t frames)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Target = m_Count.load() + frames;
    // The timeout grows with the request: waiting for 100 frames allows up to 100 seconds.
    return m_Done.wait_for(lock, std::chrono::seconds(1) * frames, [&] { return m_Count.load() >= m_Target.load(); });
}
