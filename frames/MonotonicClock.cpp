/*
 * Measures elapsed milliseconds as the difference between two readings of its time source, which
 * is the steady clock in fractional milliseconds unless another source is given.
 */
#include "MonotonicClock.h"

#include <chrono>

namespace
{
double steadyMilliseconds()
{
    using Milliseconds = std::chrono::duration<double, std::milli>;
    return std::chrono::duration_cast<Milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

MonotonicClock::MonotonicClock(TimeSource source)
    : m_Source(source ? std::move(source) : TimeSource(&steadyMilliseconds))
{
    restart();
}

void MonotonicClock::restart()
{
    m_StartMs = m_Source();
}

double MonotonicClock::elapsedMs() const
{
    return m_Source() - m_StartMs;
}
