/*
 * Keeps one stream's announced frames, input queue and frames lent to an in-place device under one
 * mutex, and hands filled frames to their observers. The application side announces, queues,
 * flushes and revokes frames and starts or ends capture; the device side calls Deliver for the
 * oldest queued frame or for one it was lent. A busy count and the delivering thread's id let
 * revoke and capture end wait for a running delivery, except from inside it. A lending number
 * raised on each reclaim makes late deliveries of reclaimed frames return Withdrawn.
 */
#include "StreamEngine.h"

#include "ApiAccess.h"
#include "Diagnostics.h"
#include "FrameCore.h"
#include "StreamListener.h"

#include <LyrApi/Frame.h>
#include <LyrApi/IFrameObserver.h>

#include <algorithm>

namespace LyrApi {
namespace detail {

StreamEngine::StreamEngine(uint32_t alignment)
    : m_Alignment(std::max<uint32_t>(alignment, 1))
{
}

StreamEngine::~StreamEngine()
{
    EndCapture();
    RevokeAll();
}

void StreamEngine::WaitIdle(std::unique_lock<std::mutex>& lock)
{
    // An observer that revokes or ends capture from inside its own callback would otherwise wait
    // on itself forever, since m_Busy stays above zero until Hand returns.
    if (m_Busy > 0 && std::this_thread::get_id() == m_DeliveryThread)
        return;
    m_Idle.wait(lock, [this] { return m_Busy == 0; });
}

LyrErrorType StreamEngine::Announce(const FramePtr& frame)
{
    if (!frame)
        return LyrErrorBadParameter;
    FrameCore& core = ApiAccess::Core(*frame);
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A second announcement to this engine is reported before size or claim are looked at; a frame
    // claimed by another engine gives LyrErrorInUse.
    if (core.IsAnnouncedTo(this))
        return LyrErrorAlready;
    if (core.BufferSize() == 0)
        return LyrErrorBadParameter;
    if (!core.ClaimAnnouncement(this))
        return LyrErrorInUse;
    LyrErrorType error = core.Allocate(m_Alignment);
    // The address is checked even after a successful allocation: with alignment 8, an address
    // leaving remainder 4 gives LyrErrorBadParameter and the claim is given up.
    if (error == LyrErrorSuccess && reinterpret_cast<uintptr_t>(core.Buffer()) % m_Alignment != 0)
        error = LyrErrorBadParameter;
    if (error != LyrErrorSuccess)
    {
        core.ReleaseAnnouncement(this);
        return error;
    }
    m_Announced.push_back(frame);
    return LyrErrorSuccess;
}

LyrErrorType StreamEngine::Revoke(const FramePtr& frame)
{
    if (!frame)
        return LyrErrorBadParameter;
    std::unique_lock<std::mutex> lock(m_Mutex);
    const auto it = std::find(m_Announced.begin(), m_Announced.end(), frame);
    if (it == m_Announced.end())
        return LyrErrorNotFound;
    // Waits for a running delivery, which may be of this very frame, before taking it out of the
    // lists.
    WaitIdle(lock);
    const bool lent = std::find(m_Lent.begin(), m_Lent.end(), frame) != m_Lent.end();
    // Reclaiming takes every lent frame back to the front of the queue, not only this one; after
    // removal the rest are lent again in the same order.
    if (lent)
        Reclaim();
    m_Queue.erase(std::remove(m_Queue.begin(), m_Queue.end(), frame), m_Queue.end());
    // Looked up again because the lock was released while waiting.
    m_Announced.erase(std::find(m_Announced.begin(), m_Announced.end(), frame));
    ApiAccess::Core(*frame).ReleaseAnnouncement(this);
    if (lent)
        LendQueued();
    return LyrErrorSuccess;
}

LyrErrorType StreamEngine::RevokeAll()
{
    std::vector<FramePtr> revoked;
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        WaitIdle(lock);
        Reclaim();
        m_Queue.clear();
        revoked.swap(m_Announced);
        for (const FramePtr& frame : revoked)
            ApiAccess::Core(*frame).ReleaseAnnouncement(this);
    }
    // The frames may hold the last reference to observers that hold cameras: release them
    // outside the lock.
    revoked.clear();
    return LyrErrorSuccess;
}

LyrErrorType StreamEngine::Queue(const FramePtr& frame)
{
    if (!frame)
        return LyrErrorBadParameter;
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!ApiAccess::Core(*frame).IsAnnouncedTo(this))
        return LyrErrorBadParameter;
    if (std::find(m_Queue.begin(), m_Queue.end(), frame) != m_Queue.end()
        || std::find(m_Lent.begin(), m_Lent.end(), frame) != m_Lent.end())
        return LyrErrorAlready;
    // While capture runs with a listener, a newly queued frame goes straight to the device under
    // the current lending instead of into the queue.
    if (m_pListener != nullptr && m_Capturing)
    {
        m_Lent.push_back(frame);
        m_pListener->Lend(frame, m_Lending);
        return LyrErrorSuccess;
    }
    m_Queue.push_back(frame);
    m_Queued.notify_all();
    return LyrErrorSuccess;
}

LyrErrorType StreamEngine::Flush()
{
    std::deque<FramePtr> flushed;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        Reclaim();
        flushed.swap(m_Queue);
    }
    return LyrErrorSuccess;
}

LyrErrorType StreamEngine::StartCapture()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Capturing = true;
    // Frames the camera made while nobody captured are no loss of this capture.
    m_LastFrameId = 0;
    m_UnderrunsSinceDelivery = 0;
    LendQueued();
    m_Queued.notify_all();
    return LyrErrorSuccess;
}

LyrErrorType StreamEngine::EndCapture()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // Capture is cleared before waiting, so Deliver refuses new frames and a running Hand skips
    // the observer if it has not checked yet.
    m_Capturing = false;
    WaitIdle(lock);
    Reclaim();
    return LyrErrorSuccess;
}

bool StreamEngine::IsCapturing() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Capturing;
}

bool StreamEngine::WaitQueued(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_Queued.wait_for(lock, timeout, [this] { return m_Capturing && !m_Queue.empty(); });
}

bool StreamEngine::IsDeliveryThread() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Busy > 0 && std::this_thread::get_id() == m_DeliveryThread;
}

void StreamEngine::SetListener(StreamListener* listener)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The old listener's frames go back to the queue before it is replaced; then the new listener,
    // if any, is lent them.
    Reclaim();
    m_pListener = listener;
    LendQueued();
}

void StreamEngine::LendQueued()
{
    if (m_pListener == nullptr || !m_Capturing)
        return;
    while (!m_Queue.empty())
    {
        m_Lent.push_back(std::move(m_Queue.front()));
        m_Queue.pop_front();
        m_pListener->Lend(m_Lent.back(), m_Lending);
    }
}

void StreamEngine::Reclaim()
{
    if (m_pListener == nullptr || m_Lent.empty())
        return;
    m_pListener->Reclaim();
    // A frame the device filled but had not handed over yet belongs to the old lending and is
    // not delivered; it is queued again like the others.
    ++m_Lending;
    // Lent frames go before those still queued: with A and B lent and C queued, the queue becomes
    // A, B, C, keeping the order they were queued in.
    m_Queue.insert(m_Queue.begin(), std::make_move_iterator(m_Lent.begin()), std::make_move_iterator(m_Lent.end()));
    m_Lent.clear();
}

StreamEngine::Delivery StreamEngine::Deliver(const FramePtr& frame, uint64_t lending, const std::function<void(FrameCore&)>& fill)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Capturing)
            return Delivery::NotCapturing;
        const auto it = std::find(m_Lent.begin(), m_Lent.end(), frame);
        // A frame whose lending number is old, or that Revoke or Flush already took back, is
        // neither filled nor delivered.
        if (lending != m_Lending || it == m_Lent.end())
            return Delivery::Withdrawn;
        m_Lent.erase(it);
        ++m_Busy;
        m_DeliveryThread = std::this_thread::get_id();
    }
    return Hand(frame, fill);
}

StreamEngine::Delivery StreamEngine::Deliver(const std::function<void(FrameCore&)>& fill)
{
    FramePtr frame;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Capturing)
            return Delivery::NotCapturing;
        if (m_Queue.empty())
        {
            // An empty queue counts one underrun in total and since the last delivery, so Count
            // does not report that gap in the IDs as lost.
            ++m_Counters.underruns;
            ++m_UnderrunsSinceDelivery;
            return Delivery::Underrun;
        }
        frame = std::move(m_Queue.front());
        m_Queue.pop_front();
        ++m_Busy;
        m_DeliveryThread = std::this_thread::get_id();
    }
    return Hand(std::move(frame), fill);
}

void StreamEngine::NoteUnderruns(uint64_t frames)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Counters.underruns += frames;
    m_UnderrunsSinceDelivery += frames;
}

StreamEngine::Counters StreamEngine::Statistics() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Counters;
}

void StreamEngine::Count(const FrameData& data)
{
    ++m_Counters.delivered;
    if (data.status != LyrFrameStatusComplete)
        ++m_Counters.incomplete;
    m_Counters.bytes += data.payloadSize;
    // Example: last ID 10, this ID 15 and 2 underruns since the last delivery give 4 skipped and 2
    // lost; an ID of 0 neither opens a gap nor replaces the last ID.
    if (m_LastFrameId != 0 && data.frameId > m_LastFrameId + 1)
    {
        const uint64_t skipped = data.frameId - m_LastFrameId - 1;
        m_Counters.lost += skipped > m_UnderrunsSinceDelivery ? skipped - m_UnderrunsSinceDelivery : 0;
    }
    m_UnderrunsSinceDelivery = 0;
    if (data.frameId != 0)
        m_LastFrameId = data.frameId;
}

StreamEngine::Delivery StreamEngine::Hand(FramePtr frame, const std::function<void(FrameCore&)>& fill)
{
    // Chunk values a driver read into this record for an earlier frame are never this frame's.
    ApiAccess::Core(*frame).Data().chunkSource = FrameData::ChunkSource::Payload;
    fill(ApiAccess::Core(*frame));

    bool deliver = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Capture may have ended or the frame been revoked while fill ran without the lock; then
        // the frame is neither counted nor delivered.
        deliver = m_Capturing && ApiAccess::Core(*frame).IsAnnouncedTo(this);
        if (deliver)
            Count(ApiAccess::Core(*frame).Data());
    }
    if (deliver)
    {
        // A throwing observer must not take the delivery thread down; the frame is lost to it,
        // as it would be to any failed callback.
        if (const IFrameObserverPtr observer = ApiAccess::Core(*frame).Observer())
            Diagnostics::RunGuarded("a frame observer", [&] { observer->FrameReceived(frame); });
    }
    // The frame is released before m_Busy falls, so once waiters wake this delivery holds no
    // reference to it.
    frame.reset();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        --m_Busy;
    }
    m_Idle.notify_all();
    return Delivery::Delivered;
}

} // namespace detail
} // namespace LyrApi
