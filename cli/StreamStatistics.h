#pragma once

#include <cstdint>

// Statistics of one stream as `lyr stream` reports them. Frames are counted complete or
// incomplete; frames the camera sent that never arrived show as gaps in the frame IDs (lost).
// The frame rate is the camera's, taken from the frame IDs, so lost frames do not lower it.
// Not synchronised: the owner serialises add() and the reports.
class StreamStatistics
{
public:
    struct Summary
    {
        uint64_t complete = 0;
        uint64_t incomplete = 0;
        uint64_t lost = 0;
        // Seconds the summary covers.
        double seconds = 0.0;
        // 0 until two frames arrived.
        double framesPerSecond = 0.0;
        double megabytesPerSecond = 0.0;
        // Between consecutive arrivals, in milliseconds; 0 until two frames arrived.
        double intervalMinMs = 0.0;
        double intervalMeanMs = 0.0;
        double intervalMaxMs = 0.0;
    };

    // The stream starts at tStart (seconds on any monotonic clock).
    explicit StreamStatistics(double tStart);

    // One delivered frame, arrived at tArrival.
    void add(uint64_t nFrameId, bool bComplete, uint64_t nBytes, double tArrival);

    // Everything since the start, up to tNow.
    Summary total(double tNow) const;
    // Since the last call (or the start), up to tNow; the next window starts at tNow.
    Summary takeWindow(double tNow);

private:
    struct Counters
    {
        uint64_t complete = 0;
        uint64_t incomplete = 0;
        uint64_t lost = 0;
        uint64_t bytes = 0;
        uint64_t intervals = 0;
        double intervalSum = 0.0;
        double intervalMin = 0.0;
        double intervalMax = 0.0;
        // The last frame before the counters began, for the frame rate across their span.
        bool hasReference = false;
        uint64_t referenceId = 0;
        double referenceTime = 0.0;
        double start = 0.0;
    };

    static Summary summarise(const Counters& counters, bool bHasLast, uint64_t nLastId, double tLast, double tNow);
    static void count(Counters& counters, bool bComplete, uint64_t nBytes, uint64_t nLost, double dInterval, bool bHasInterval);

    Counters m_Total;
    Counters m_Window;
    bool m_bHasLast = false;
    uint64_t m_nLastId = 0;
    double m_tLast = 0.0;
};
