#pragma once

#include "MonotonicClock.h"

#include <atomic>

// Events per second over windows of a little more than one second. count() and stop() must be
// serialised by the owner; CurrentFPS() and isValid() may be read from any other thread at any time.
class FPSCounter
{
public:
    explicit FPSCounter(MonotonicClock::TimeSource source = MonotonicClock::TimeSource());

    // key is a running count (a frame counter or frame ID). A rate is computed once more than a
    // second has passed since the window opened and the key has moved; the window then restarts.
    void count(long long key);
    double CurrentFPS() const;
    bool isValid() const;
    void stop();

private:
    MonotonicClock m_Timer;
    std::atomic<double> m_Rate{0.0};
    std::atomic<bool> m_Valid{false};
    bool m_Started = false;
    long long m_LastKey = 0;
};
