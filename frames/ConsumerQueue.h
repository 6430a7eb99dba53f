#pragma once

#include <QList>

#include <condition_variable>
#include <mutex>

// A FIFO between threads. Producers never block: a bounded queue that is full drops its oldest
// item, so consumers always see the newest data and memory stays bounded. Consumers block only in
// WaitData. All members are callable from any thread. The standard library's mutex and condition
// variable rather than Qt's, so that ThreadSanitizer sees the hand-over of items even where Qt
// itself is not built with it.
template <typename T>
class ConsumerQueue
{
public:
    // nMaximumSize 0 means unbounded.
    explicit ConsumerQueue(unsigned long long nMaximumSize)
        : m_MaximumSize(nMaximumSize)
    {
    }

    ConsumerQueue(const ConsumerQueue&) = delete;
    ConsumerQueue& operator=(const ConsumerQueue&) = delete;

    // A stopped queue drops the item; the wake still lets a consumer notice the stop. True when
    // a full queue dropped its oldest item for this one.
    bool Enqueue(const T& item)
    {
        bool bDropped = false;
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            if (!m_Stopped)
            {
                if (m_MaximumSize != 0 && static_cast<unsigned long long>(m_Items.size()) == m_MaximumSize)
                {
                    m_Items.removeFirst();
                    bDropped = true;
                }
                m_Items.append(item);
            }
        }
        m_Condition.notify_one();
        return bDropped;
    }

    // Blocks until an item arrives or the queue is stopped. False when stopped (the list is left
    // as it is) or when copying the item out throws.
    bool WaitData(T& item)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Condition.wait(lock, [this] { return m_Stopped || !m_Items.isEmpty(); });
        if (m_Stopped)
        {
            return false;
        }
        try
        {
            item = m_Items.front();
        }
        catch (...)
        {
            return false;
        }
        m_Items.removeFirst();
        return true;
    }

    bool IsEmpty() const
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Items.isEmpty();
    }

    // Releases every waiting consumer, so each consumer thread may stop the queue it shares with
    // others and then wait for its own end.
    void StopProcessing()
    {
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            m_Items.clear();
            m_Stopped = true;
        }
        m_Condition.notify_all();
    }

    void StartProcessing()
    {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopped = false;
    }

private:
    QList<T> m_Items;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Condition;
    bool m_Stopped = false;
    const unsigned long long m_MaximumSize;
};
