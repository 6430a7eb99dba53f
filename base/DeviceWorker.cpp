#include "DeviceWorker.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <vector>

// Shared with the thread, which outlives the worker object when a job still runs at destruction.
struct DeviceWorker::State
{
    struct Job
    {
        std::function<void()> run;
        bool bAlways;
    };

    // Drops the jobs that may be dropped; called with mutex held.
    void dropDroppable()
    {
        jobs.erase(std::remove_if(jobs.begin(), jobs.end(), [](const Job& job) { return !job.bAlways; }), jobs.end());
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool running = false;
    bool stopping = false;
    // Cleared (under mutex) when the worker object goes, so the thread no longer signals through it.
    DeviceWorker* owner = nullptr;
};

namespace
{
// Threads of destroyed workers whose last job still ran; joined by joinRetired(), or at the latest
// when the program ends.
struct RetiredThreads
{
    std::mutex mutex;
    std::vector<std::thread> threads;

    void joinAll()
    {
        std::vector<std::thread> joining;
        {
            std::lock_guard<std::mutex> lock(mutex);
            joining.swap(threads);
        }
        for (std::thread& thread : joining)
        {
            thread.join();
        }
    }

    ~RetiredThreads() { joinAll(); }
};

RetiredThreads& retired()
{
    static RetiredThreads threads;
    return threads;
}

// Qt is not built with ThreadSanitizer, so the tool cannot see that posting an event orders what
// the worker wrote before it with what the GUI thread reads after it; these tell it.
#if defined(__SANITIZE_THREAD__)
extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);
void handOver(void* address) { __tsan_release(address); }
void takeOver(void* address) { __tsan_acquire(address); }
#else
void handOver(void*) {}
void takeOver(void*) {}
#endif
} // namespace

DeviceWorker::DeviceWorker(QObject* parent)
    : QObject(parent)
    , m_State(std::make_shared<State>())
{
    m_State->owner = this;
    m_Thread = std::thread(&DeviceWorker::run, m_State);
}

DeviceWorker::~DeviceWorker()
{
    bool bBusy = false;
    {
        std::lock_guard<std::mutex> lock(m_State->mutex);
        m_State->stopping = true;
        m_State->owner = nullptr;
        m_State->dropDroppable();
        bBusy = m_State->running || !m_State->jobs.empty();
    }
    m_State->wake.notify_all();
    if (!bBusy)
    {
        // An idle thread ends at once.
        m_Thread.join();
        return;
    }
    RetiredThreads& threads = retired();
    std::lock_guard<std::mutex> lock(threads.mutex);
    threads.threads.push_back(std::move(m_Thread));
}

void DeviceWorker::post(std::function<void()> job)
{
    enqueue(std::move(job), false);
}

void DeviceWorker::postAlways(std::function<void()> job)
{
    enqueue(std::move(job), true);
}

void DeviceWorker::enqueue(std::function<void()> job, bool bAlways)
{
    {
        std::lock_guard<std::mutex> lock(m_State->mutex);
        m_State->jobs.push_back({std::move(job), bAlways});
    }
    m_State->wake.notify_one();
}

int DeviceWorker::pending() const
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    return static_cast<int>(m_State->jobs.size()) + (m_State->running ? 1 : 0);
}

void DeviceWorker::cancelPending()
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    m_State->dropDroppable();
}

void DeviceWorker::joinRetired()
{
    retired().joinAll();
}

void DeviceWorker::deliver(const QPointer<QObject>& target, std::function<void()> call)
{
    // The target may be destroyed on the GUI thread at any moment, so it is looked at only there.
    auto delivery = std::make_shared<std::pair<QPointer<QObject>, std::function<void()>>>(target, std::move(call));
    handOver(delivery.get());
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [delivery]() {
            takeOver(delivery.get());
            if (!delivery->first.isNull())
            {
                delivery->second();
            }
        },
        Qt::QueuedConnection);
}

void DeviceWorker::run(const std::shared_ptr<State>& state)
{
    std::unique_lock<std::mutex> lock(state->mutex);
    for (;;)
    {
        state->wake.wait(lock, [&] { return state->stopping || !state->jobs.empty(); });
        if (state->jobs.empty())
        {
            return;
        }
        std::function<void()> job = std::move(state->jobs.front().run);
        state->jobs.pop_front();
        const bool becameBusy = !state->running;
        state->running = true;
        if (becameBusy && state->owner != nullptr)
        {
            emit state->owner->busyChanged(true);
        }
        lock.unlock();
        job();
        job = nullptr;
        lock.lock();
        if (state->jobs.empty())
        {
            state->running = false;
            if (state->owner != nullptr)
            {
                emit state->owner->busyChanged(false);
            }
        }
    }
}
