#pragma once

#include "ValueWithState.h"

// Lets events through on a fixed grid: an event passes when at least one interval has passed since
// the last grid point, and the grid then moves on by exactly one interval (not to "now"). After a
// quiet stretch the grid lags behind the clock, so a later burst passes until it has caught up.
// Not thread-safe: one thread drives it.
class IntervalGate
{
public:
    explicit IntervalGate(double nIntervalMs);

    // Times in milliseconds on one clock. Without a grid point the first event passes and starts
    // the grid at its own time.
    bool accept(double nNowMs);
    // Starts the grid at a given point, as if an event had passed then.
    void startAt(double nNowMs);
    void invalidate();

private:
    const double m_IntervalMs;
    ValueWithState<double> m_Last;
};
