/*
 * Runs posted tasks one at a time on one worker thread in posting order, and tracks which observer
 * call is running. Start opens the queue and launches the thread. Post appends only while the
 * queue is open. Run pops each task and runs it outside the lock. Stop closes the queue, drops
 * queued tasks and joins. Invoke and WaitNotRunning share m_Running and m_CallEnded under m_Mutex.
 */
#include "NotificationThread.h"

#include "Diagnostics.h"

#include <utility>

namespace LyrApi {
namespace detail {

// Marks an observer call as running for as long as it lasts, however it ends, so that an
// unregistering thread waiting for it is always woken. Made with the thread's mutex held.
class NotificationThread::RunningCall
{
public:
    RunningCall(NotificationThread& thread, const void* key)
        : m_Thread(thread)
    {
        // Set while Invoke holds m_Mutex, before it unlocks.
        m_Thread.m_Running = key;
    }

    ~RunningCall()
    {
        {
            // The lock is taken again here because Invoke has already released it by the time the
            // call ends, even when the call throws.
            std::lock_guard<std::mutex> lock(m_Thread.m_Mutex);
            m_Thread.m_Running = nullptr;
        }
        m_Thread.m_CallEnded.notify_all();
    }

    RunningCall(const RunningCall&) = delete;
    RunningCall& operator=(const RunningCall&) = delete;

private:
    NotificationThread& m_Thread;
};

NotificationThread::~NotificationThread()
{
    Stop();
}

void NotificationThread::Start()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A second Start while the queue is open does nothing.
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
        // Queued tasks are discarded, not run.
        m_Tasks.clear();
        // From the notification thread itself the thread is not moved out, since a thread cannot
        // join itself.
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
    for (;;)
    {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_Wake.wait(lock, [this] { return m_Stop || !m_Tasks.empty(); });
            if (m_Stop)
                return;
            task = std::move(m_Tasks.front());
            m_Tasks.pop_front();
        }
        // The task runs without the mutex held, so it can Post further tasks without deadlocking.
        Diagnostics::RunGuarded("a notification task", task);
    }
}

void NotificationThread::Invoke(const void* key, const char* observer, const std::function<bool()>& registered,
                                const std::function<void()>& call)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // The check and the setting of m_Running happen under one lock hold. WaitNotRunning therefore
    // sees the call as running from the moment it passes the check.
    if (m_Stop || !registered())
        return;
    const RunningCall running(*this, key);
    // Unlocked before the observer runs, so the observer can call back into this class.
    lock.unlock();
    Diagnostics::RunGuarded(observer, call);
}

void NotificationThread::WaitNotRunning(const void* key)
{
    // On the notification thread, waiting could block on the very call that is running.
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
