/*
 * Hands out a lambda that counts each read and returns the set time.
 */
#include "ManualClock.h"

MonotonicClock::TimeSource ManualClock::source()
{
    // Captures this, so the ManualClock must outlive every source it handed out.
    return [this]() {
        ++m_Reads;
        return m_NowMs.load();
    };
}
