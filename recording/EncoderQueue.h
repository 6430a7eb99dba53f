#pragma once

#include "RecordingFrame.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

// The frames between the callers and the encoder thread. Bounded by bytes, so that a slow encoder
// costs frames, never memory or the caller's time: offer() never waits and refuses a frame that
// does not fit (two frames always fit). Any thread may offer; one thread takes.
class EncoderQueue
{
public:
    struct Item
    {
        RecordingFrame frame;
        std::int64_t nPresentationUs = 0;
    };

    explicit EncoderQueue(std::uint64_t nMaximumBytes);

    // False when the frame did not fit or the queue is closed.
    bool offer(Item item);
    // Waits for a frame; false once the queue is closed and empty, so that the frames accepted
    // before the close are all taken.
    bool take(Item& item);
    // No frame is accepted afterwards; the waiting taker wakes.
    void close();

private:
    const std::uint64_t m_nMaximumBytes;
    std::mutex m_Mutex;
    std::condition_variable m_Condition;
    std::deque<Item> m_Items;
    std::uint64_t m_nBytes = 0;
    bool m_bClosed = false;
};
