#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace LyrApi {
namespace detail {

// The SDK thread that calls camera-list and feature observers, one task at a time in posting
// order. Observer calls go through Invoke so that an unregistering thread can wait for a call of
// its observer that is still running.
class NotificationThread
{
public:
    NotificationThread() = default;
    ~NotificationThread();
    NotificationThread(const NotificationThread&) = delete;
    NotificationThread& operator=(const NotificationThread&) = delete;

    void Start();
    // Drops what is still queued and joins the thread. Not from the thread itself.
    void Stop();

    void Post(std::function<void()> task);

    // On the notification thread: calls "call" for the observer "key" unless "registered" says
    // it has been unregistered meanwhile. "observer" names the kind of observer when its call
    // throws; the exception is reported and the thread goes on with the next call.
    void Invoke(const void* key, const char* observer, const std::function<bool()>& registered,
                const std::function<void()>& call);
    // Returns when no call for "key" runs; at once on the notification thread itself.
    void WaitNotRunning(const void* key);
    bool IsCurrentThread() const;

private:
    class RunningCall;

    void Run();

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_CallEnded;
    std::deque<std::function<void()>> m_Tasks;
    const void* m_Running = nullptr;
    bool m_Stop = false;
    bool m_Accepting = false;
    std::thread m_Thread;
    std::atomic<std::thread::id> m_ThreadId{};
};

} // namespace detail
} // namespace LyrApi
