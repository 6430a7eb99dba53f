#pragma once

#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

// The one thread that makes a camera's blocking device calls, in the order they were asked for,
// so that writes reach the camera in the user's order and the GUI thread never waits on a device.
//
// A job runs on the worker thread; its result goes back to the GUI thread as a queued call and is
// dropped when the receiver (a GUI-thread object) is gone by then. Destroying the worker drops the jobs that have
// not started and never waits for the one that runs (it may wait on a silent camera for seconds):
// the thread finishes it on its own and is joined by joinRetired() before the SDK shuts down.
class DeviceWorker : public QObject
{
    Q_OBJECT

public:
    explicit DeviceWorker(QObject* parent = nullptr);
    ~DeviceWorker() override;

    DeviceWorker(const DeviceWorker&) = delete;
    DeviceWorker& operator=(const DeviceWorker&) = delete;

    // Runs job on the worker thread; nothing comes back.
    void post(std::function<void()> job);
    // Like post, but the job also runs when the worker is destroyed before it started (closing a
    // camera must happen even when its window goes first). cancelPending() keeps it too.
    void postAlways(std::function<void()> job);

    // Runs job on the worker thread, then done(result) on the GUI thread unless the receiver, an
    // object of the GUI thread, was destroyed meanwhile. Job must not touch the receiver; done may.
    template <typename Job, typename Done>
    void post(QObject* receiver, Job job, Done done)
    {
        QPointer<QObject> target(receiver);
        post([target, job = std::move(job), done = std::move(done)]() mutable {
            if constexpr (std::is_void_v<std::invoke_result_t<Job&>>)
            {
                job();
                deliver(target, [done = std::move(done)]() mutable { done(); });
            }
            else
            {
                auto result = job();
                deliver(target, [done = std::move(done), result = std::move(result)]() mutable { done(std::move(result)); });
            }
        });
    }

    // Jobs asked for and not finished yet, the running one included.
    int pending() const;

    // Drops the jobs that have not started, except those posted with postAlways(); the running
    // one finishes.
    void cancelPending();

    // Joins the threads of destroyed workers. Call once, after the last camera was closed and
    // before the SDK shuts down, so that no retired job still runs while the SDK goes away.
    static void joinRetired();

signals:
    // From the worker thread whenever it turns from idle to busy and back; receivers in other
    // threads get it queued.
    void busyChanged(bool busy);

private:
    struct State;

    static void deliver(const QPointer<QObject>& target, std::function<void()> call);
    void enqueue(std::function<void()> job, bool bAlways);
    static void run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> m_State;
    std::thread m_Thread;
};
