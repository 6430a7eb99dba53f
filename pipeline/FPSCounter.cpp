/*
 * Turns a running key into a rate over windows. The first count opens a window, and a later count
 * made more than kWindowMs after it with a changed key sets the rate and opens the next window.
 * Keys that do not move leave the window open.
 */
#include "FPSCounter.h"

namespace
{
constexpr double kWindowMs = 1000.0;
}

FPSCounter::FPSCounter(MonotonicClock::TimeSource source)
    : m_Timer(std::move(source))
{
}

void FPSCounter::count(long long key)
{
    if (!m_Started)
    {
        m_LastKey = key;
        m_Started = true;
        m_Valid = false;
        m_Timer.restart();
        return;
    }
    const double elapsedMs = m_Timer.elapsedMs();
    if (elapsedMs > kWindowMs && key != m_LastKey)
    {
        // Example: the key goes from 100 to 160 in 1200 ms, which gives 60 * 1000 / 1200 = 50 per
        // second.
        m_Rate = static_cast<double>(key - m_LastKey) * 1000.0 / elapsedMs;
        m_LastKey = key;
        m_Valid = true;
        m_Timer.restart();
    }
}

double FPSCounter::CurrentFPS() const
{
    return m_Rate;
}

bool FPSCounter::isValid() const
{
    return m_Valid;
}

void FPSCounter::stop()
{
    m_Rate = 0.0;
    m_LastKey = 0;
    m_Valid = false;
    m_Started = false;
}
