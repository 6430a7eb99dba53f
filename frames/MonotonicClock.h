#pragma once

#include <functional>

// Milliseconds on a monotonic clock since the last restart. The time source is the steady clock
// unless a test hands in one of its own, so rate meters and frame grids can be driven by hand
// instead of by waiting.
class MonotonicClock
{
public:
    // Milliseconds since an arbitrary origin; never decreases. Called on whichever thread reads
    // the clock, so a test source must be thread-safe.
    using TimeSource = std::function<double()>;

    // An empty source selects the steady clock. The clock starts at construction.
    explicit MonotonicClock(TimeSource source = TimeSource());

    void restart();
    double elapsedMs() const;

private:
    TimeSource m_Source;
    double m_StartMs = 0.0;
};
