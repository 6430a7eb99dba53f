#pragma once

#include <LyrCommon/LyrCommonTypes.h>
#include <LyrApi/SharedPointerDefines.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace LyrApi {
namespace detail {

class FrameCore;
struct FrameData;
class StreamListener;

// The announced frames and the input queue of one open camera's stream, and the hand-over of
// filled frames to their observers. A frame is filled and delivered only after it was taken out
// of the input queue, and only while capture runs and it is still announced.
//
// A device that fills frames in place sets a listener: while capture runs, queued frames are lent
// to it, and none of them is still lent when Revoke, RevokeAll, Flush or EndCapture return.
class StreamEngine
{
public:
    explicit StreamEngine(uint32_t alignment);
    ~StreamEngine();
    StreamEngine(const StreamEngine&) = delete;
    StreamEngine& operator=(const StreamEngine&) = delete;

    uint32_t Alignment() const { return m_Alignment; }

    LyrErrorType Announce(const FramePtr& frame);
    LyrErrorType Revoke(const FramePtr& frame);
    LyrErrorType RevokeAll();
    LyrErrorType Queue(const FramePtr& frame);
    LyrErrorType Flush();
    LyrErrorType StartCapture();
    LyrErrorType EndCapture();
    bool IsCapturing() const;
    // Whether the calling thread is inside a delivery of this engine.
    bool IsDeliveryThread() const;

    // Device side. The listener outlives its setting; null detaches it, taking its frames back.
    void SetListener(StreamListener* listener);

    enum class Delivery { Delivered, Underrun, NotCapturing, Withdrawn };
    // Device side: fills the oldest queued frame and delivers it to its observer on the calling
    // thread.
    Delivery Deliver(const std::function<void(FrameCore&)>& fill);
    // Device side: completes and delivers a frame the listener was lent, unless that lending was
    // reclaimed meanwhile.
    Delivery Deliver(const FramePtr& frame, uint64_t lending, const std::function<void(FrameCore&)>& fill);

    // Waits until a frame is queued while capture runs, or the timeout passes.
    bool WaitQueued(std::chrono::milliseconds timeout);

    // Device side: frames the device could not receive because no frame was lent to it. They
    // leave a gap in the frame IDs that is then no loss.
    void NoteUnderruns(uint64_t frames);

    // Counted since the engine was made. A frame whose ID skips IDs after the last delivered
    // one counts the skipped frames lost, but for those the device reported as underruns
    // meanwhile; IDs that go back (a camera that restarted them) and the first frame of a
    // capture count nothing.
    struct Counters
    {
        uint64_t delivered = 0;
        uint64_t incomplete = 0;
        uint64_t lost = 0;
        uint64_t underruns = 0;
        uint64_t bytes = 0;
    };
    Counters Statistics() const;

private:
    // Waits until no frame is being filled or delivered, unless called from that very delivery.
    void WaitIdle(std::unique_lock<std::mutex>& lock);
    // With the lock held: lends the queued frames to the listener while capture runs.
    void LendQueued();
    // With the lock held: the listener's frames go back to the front of the queue.
    void Reclaim();
    // With the lock held: counts a frame that is delivered.
    void Count(const FrameData& data);
    // Fills and delivers a frame taken out of the queue; the caller counted it busy.
    Delivery Hand(FramePtr frame, const std::function<void(FrameCore&)>& fill);

    const uint32_t m_Alignment;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Idle;
    std::condition_variable m_Queued;
    std::vector<FramePtr> m_Announced;
    std::deque<FramePtr> m_Queue;
    StreamListener* m_pListener = nullptr;
    // Frames lent to the listener, in the order they were queued, and the current lending.
    std::deque<FramePtr> m_Lent;
    uint64_t m_Lending = 0;
    bool m_Capturing = false;
    int m_Busy = 0;
    std::thread::id m_DeliveryThread;
    // Under the mutex.
    Counters m_Counters;
    uint64_t m_LastFrameId = 0;
    uint64_t m_UnderrunsSinceDelivery = 0;
};

} // namespace detail
} // namespace LyrApi
