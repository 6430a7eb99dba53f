/*
 * Keeps timed tasks in a multimap ordered by due time and runs them one at a time on a single
 * worker thread that Start creates. Schedule and ScheduleIn add tasks under the mutex and wake the
 * worker. Stop refuses new tasks, drops pending ones and joins the thread, and the destructor
 * calls Stop. Each task runs with the mutex released, so a task may schedule further tasks.
 */
#include "TimerThread.h"

#include "Diagnostics.h"

#include <utility>

namespace LyrApi {
namespace detail {

TimerThread::~TimerThread()
{
    Stop();
}

void TimerThread::Start()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A second Start while tasks are accepted does nothing; after Stop, Start clears m_Stop and
    // creates a new thread.
    if (m_Accepting)
        return;
    m_Stop = false;
    m_Accepting = true;
    m_Thread = std::thread([this] { Run(); });
}

void TimerThread::Stop()
{
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
        m_Accepting = false;
        m_Tasks.clear();
        // The thread is moved out under the lock and joined outside it, because Run must take the
        // mutex again to see m_Stop.
        thread = std::move(m_Thread);
    }
    m_Wake.notify_all();
    if (thread.joinable())
        thread.join();
}

void TimerThread::Schedule(Clock::time_point when, std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Before Start or after Stop, the task is dropped without notice.
        if (!m_Accepting)
            return;
        m_Tasks.emplace(when, std::move(task));
    }
    m_Wake.notify_one();
}

void TimerThread::ScheduleIn(std::chrono::milliseconds delay, std::function<void()> task)
{
    Schedule(Clock::now() + delay, std::move(task));
}

void TimerThread::Run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (!m_Stop)
    {
        if (m_Tasks.empty())
        {
            m_Wake.wait(lock);
            continue;
        }
        // The multimap places tasks with an equal due time after earlier ones, so they run in the
        // order they were scheduled.
        const auto due = m_Tasks.begin()->first;
        if (Clock::now() < due)
        {
            // Schedule or Stop can end this wait early; the loop then looks at the earliest due
            // time again.
            m_Wake.wait_until(lock, due);
            continue;
        }
        std::function<void()> task = std::move(m_Tasks.begin()->second);
        m_Tasks.erase(m_Tasks.begin());
        lock.unlock();
        Diagnostics::RunGuarded("a timed task", task);
        lock.lock();
    }
}

} // namespace detail
} // namespace LyrApi
