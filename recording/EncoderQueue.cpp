/*
 * Passes frames from any offering thread to the encoder thread, with one mutex guarding the deque,
 * the byte count and the closed flag. The condition variable wakes the taker when a frame is
 * offered or the queue is closed.
 */
#include "EncoderQueue.h"

#include <utility>

EncoderQueue::EncoderQueue(std::uint64_t nMaximumBytes)
    : m_nMaximumBytes(nMaximumBytes)
{
}

bool EncoderQueue::offer(Item item)
{
    const std::uint64_t nSize = item.frame.frame.Size();
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        // The byte bound applies only once two items are waiting, so the first two always fit:
        // with a limit of 10 MB and two 8 MB frames queued, a third is refused.
        if (m_bClosed || (m_Items.size() >= 2 && m_nBytes + nSize > m_nMaximumBytes))
        {
            return false;
        }
        m_nBytes += nSize;
        m_Items.push_back(std::move(item));
    }
    m_Condition.notify_one();
    return true;
}

bool EncoderQueue::take(Item& item)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_Condition.wait(lock, [this] { return m_bClosed || !m_Items.empty(); });
    // A close that comes while frames are waiting still hands them out; false only once the queue
    // is both closed and empty.
    if (m_Items.empty())
    {
        return false;
    }
    item = std::move(m_Items.front());
    m_Items.pop_front();
    m_nBytes -= item.frame.frame.Size();
    return true;
}

void EncoderQueue::close()
{
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_bClosed = true;
    }
    m_Condition.notify_all();
}
