#pragma once

#include "MonotonicClock.h"

#include <QPointF>
#include <QVector>

#include <cstdint>
#include <deque>
#include <mutex>

// What happens to the frames of one camera inside the viewer: when they arrive, where our own
// queues drop them, and how long a frame takes from the SDK's delivery to the view. Arrivals are
// kept for ten seconds, displays for one. Every member may be called from any thread.
class PipelineStatistics
{
public:
    struct Snapshot
    {
        uint64_t received = 0;
        uint64_t displayed = 0;
        // A copy thread was busy, the conversion queue was full, the display queue was full.
        uint64_t droppedAtCopy = 0;
        uint64_t droppedAtConversion = 0;
        uint64_t droppedAtDisplay = 0;
        // Held back on purpose by the display rate limit.
        uint64_t heldBackByLimit = 0;
        // Over the last second; 0 without two frames in it.
        double receivedFps = 0.0;
        double displayedFps = 0.0;
        // From the frame IDs of the last second, so frames lost on the way count too.
        double cameraFps = 0.0;
        bool hasLatency = false;
        double latencyMinMs = 0.0;
        double latencyMeanMs = 0.0;
        double latencyMaxMs = 0.0;
        // x: seconds before now (-10 … 0), y: milliseconds since the frame before.
        QVector<QPointF> arrivalIntervals;
    };

    explicit PipelineStatistics(MonotonicClock::TimeSource timeSource = MonotonicClock::TimeSource());

    // The clock that arrival times are taken from.
    double nowMs() const;

    // frameId 0: the frame carries none.
    void frameArrived(uint64_t frameId);
    void droppedAtCopy();
    void droppedAtConversion();
    void droppedAtDisplay();
    void heldBackByLimit();
    // arrivalMs is the frame's nowMs() at frameArrived.
    void frameDisplayed(double arrivalMs);

    Snapshot snapshot() const;
    void reset();

private:
    struct Arrival
    {
        double atMs;
        uint64_t frameId;
    };
    struct Display
    {
        double atMs;
        double latencyMs;
    };
    void forgetOld(double nowMs);

    MonotonicClock m_Clock;
    mutable std::mutex m_Mutex;
    Snapshot m_Counts;
    std::deque<Arrival> m_Arrivals;
    std::deque<Display> m_Displays;
};
