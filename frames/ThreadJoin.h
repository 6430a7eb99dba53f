#pragma once

#if defined(__SANITIZE_THREAD__)
#define LYR_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LYR_THREAD_SANITIZER 1
#endif
#endif

#if defined(LYR_THREAD_SANITIZER)
#include <sanitizer/tsan_interface.h>
#endif

// Qt passes a finished worker's writes on to the thread that waits for it (QThread::wait(),
// QFutureSynchronizer::waitForFinished()) through its own mutex. Qt 5 is not built with
// ThreadSanitizer, so when the worker has already finished before the wait, the tool sees no
// hand-over at all and reports the waiter's later use of the worker's data as a race. A worker
// keeps a WorkDone in scope for the whole of its work; the waiter calls joined() on the same
// object after the wait returned. Builds without ThreadSanitizer compile both to nothing.
namespace ThreadJoin
{
class WorkDone
{
public:
    explicit WorkDone(const void* pWork)
        : m_pWork(pWork)
    {
    }
    ~WorkDone()
    {
#if defined(LYR_THREAD_SANITIZER)
        __tsan_release(const_cast<void*>(m_pWork));
#endif
    }

    WorkDone(const WorkDone&) = delete;
    WorkDone& operator=(const WorkDone&) = delete;

private:
    [[maybe_unused]] const void* m_pWork; // read only by ThreadSanitizer builds
};

inline void joined([[maybe_unused]] const void* pWork)
{
#if defined(LYR_THREAD_SANITIZER)
    __tsan_acquire(const_cast<void*>(pWork));
#endif
}
} // namespace ThreadJoin
