#pragma once

#include "MonotonicClock.h"

#include <atomic>

// A time source the test sets by hand. It counts its reads, so a test can tell when a worker
// thread has looked at the clock for a job (and therefore taken that job).
class ManualClock
{
public:
    MonotonicClock::TimeSource source();

    void set(double nNowMs) { m_NowMs = nNowMs; }
    int reads() const { return m_Reads; }

private:
    std::atomic<double> m_NowMs{0.0};
    std::atomic<int> m_Reads{0};
};
