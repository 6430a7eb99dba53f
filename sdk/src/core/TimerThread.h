#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace LyrApi {
namespace detail {

// Runs device-side timed work on an SDK thread: commands that complete later, auto functions
// that return to "Off", scheduled action commands, polling. Tasks must be short and must not
// wait for another task.
class TimerThread
{
public:
    using Clock = std::chrono::steady_clock;

    TimerThread() = default;
    ~TimerThread();
    TimerThread(const TimerThread&) = delete;
    TimerThread& operator=(const TimerThread&) = delete;

    void Start();
    // Drops pending tasks and joins the thread.
    void Stop();
    void Schedule(Clock::time_point when, std::function<void()> task);
    void ScheduleIn(std::chrono::milliseconds delay, std::function<void()> task);

private:
    void Run();

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::multimap<Clock::time_point, std::function<void()>> m_Tasks;
    bool m_Stop = false;
    bool m_Accepting = false;
    std::thread m_Thread;
};

} // namespace detail
} // namespace LyrApi
