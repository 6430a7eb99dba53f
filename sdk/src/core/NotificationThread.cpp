#include "NotificationThread.h"

#include <utility>

namespace LyrApi {
namespace detail {

NotificationThread::~NotificationThread()
{
    Stop();
}

void NotificationThread::Start()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Accepting)
        return;
    m_Stop = false;
    m_Accepting = true;
    m_Thread = std::thread([this] { Run(); });
    m_ThreadId = m_Thread.get_id();
}

void NotificationThread::Stop()
{
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
        m_Accepting = false;
        m_Tasks.clear();
        if (!IsCurrentThread())
            thread = std::move(m_Thread);
    }
    m_Wake.notify_all();
    m_CallEnded.notify_all();
    if (thread.joinable())
    {
        thread.join();
        m_ThreadId = std::thread::id();
    }
}

void NotificationThread::Post(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (!m_Accepting)
            return;
        m_Tasks.push_back(std::move(task));
    }
    m_Wake.notify_one();
}

void NotificationThread::Run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Wake.wait(lock, [this] { return m_Stop || !m_Tasks.empty(); });
        if (m_Stop)
            return;
        std::function<void()> task = std::move(m_Tasks.front());
        m_Tasks.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

void NotificationThread::Invoke(const void* key, const std::function<bool()>& registered,
                                const std::function<void()>& call)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Stop || !registered())
            return;
        m_Running = key;
    }
    call();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Running = nullptr;
    }
    m_CallEnded.notify_all();
}

void NotificationThread::WaitNotRunning(const void* key)
{
    if (IsCurrentThread())
        return;
    std::unique_lock<std::mutex> lock(m_Mutex);
    m_CallEnded.wait(lock, [&] { return m_Running != key; });
}

bool NotificationThread::IsCurrentThread() const
{
    return std::this_thread::get_id() == m_ThreadId.load();
}

} // namespace detail
} // namespace LyrApi
