/*
 * Keeps a bounded queue under one mutex. push() appends unless the queue is full or closed and
 * wakes one waiter. pop() waits up to the timeout for an item or for close(), and close() wakes
 * every waiter.
 */
#include "FrameInbox.h"

FrameInbox::FrameInbox(size_t nCapacity)
    : m_nCapacity(nCapacity)
{
}

bool FrameInbox::push(Item item)
{
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_bClosed || m_Items.size() >= m_nCapacity)
        {
            return false;
        }
        m_Items.push_back(std::move(item));
    }
    m_Changed.notify_one();
    return true;
}

bool FrameInbox::pop(Item& item, std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // After close(), items still queued are handed out. pop() returns false only once the inbox is
    // empty or the wait timed out.
    if (!m_Changed.wait_for(lock, timeout, [this] { return m_bClosed || !m_Items.empty(); }) || m_Items.empty())
    {
        return false;
    }
    item = std::move(m_Items.front());
    m_Items.pop_front();
    return true;
}

void FrameInbox::close()
{
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_bClosed = true;
    }
    m_Changed.notify_all();
}

bool FrameInbox::closed()
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bClosed;
}
