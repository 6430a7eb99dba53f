#pragma once

#include "tFrameInfo.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <cstdint>

// Frames copied on the delivery thread, waiting for the file writers of `lyr grab`. Bounded,
// so that a disk that cannot keep up costs frames, not all memory; closing wakes every waiter.
class FrameInbox
{
public:
    struct Item
    {
        // The file's number in the series, from 1.
        unsigned int nIndex = 0;
        uint64_t nFrameId = 0;
        tFrameInfo frame;
    };

    explicit FrameInbox(size_t nCapacity);

    // False when the inbox is full or closed; the item is not taken then.
    bool push(Item item);
    // False when the inbox is closed and empty, or nothing came within the timeout.
    bool pop(Item& item, std::chrono::milliseconds timeout);
    void close();
    bool closed();

private:
    const size_t m_nCapacity;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::deque<Item> m_Items;
    bool m_bClosed = false;
};
