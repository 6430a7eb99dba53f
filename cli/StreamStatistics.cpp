/*
 * Keeps frame statistics over two spans: the total since construction, and a window that
 * takeWindow reports and restarts. add feeds each frame into both sets of counters, in the same
 * way. Frame IDs give lost counts and rates, and arrival times give intervals. summarise turns
 * either set into counts, MB/s, fps and interval milliseconds.
 */
#include "StreamStatistics.h"

#include <algorithm>

StreamStatistics::StreamStatistics(double tStart)
{
    m_Total.start = tStart;
    m_Window.start = tStart;
}

void StreamStatistics::count(Counters& counters, bool bComplete, uint64_t nBytes, uint64_t nLost, double dInterval, bool bHasInterval)
{
    // A complete frame raises the complete count, and any other frame raises the incomplete count.
    ++(bComplete ? counters.complete : counters.incomplete);
    counters.lost += nLost;
    counters.bytes += nBytes;
    if (!bHasInterval)
    {
        return;
    }
    // The first interval sets both minimum and maximum, so their initial values never matter.
    counters.intervalMin = counters.intervals == 0 ? dInterval : std::min(counters.intervalMin, dInterval);
    counters.intervalMax = counters.intervals == 0 ? dInterval : std::max(counters.intervalMax, dInterval);
    counters.intervalSum += dInterval;
    ++counters.intervals;
}

void StreamStatistics::add(uint64_t nFrameId, bool bComplete, uint64_t nBytes, double tArrival)
{
    // A frame ID that does not rise (the camera restarted its count) starts a new run of IDs.
    const uint64_t nLost = m_bHasLast && nFrameId > m_nLastId + 1 ? nFrameId - m_nLastId - 1 : 0;
    const double dInterval = m_bHasLast ? tArrival - m_tLast : 0.0;
    // Lost frames are counted from ID gaps: last ID 10 and then 14 gives 3 lost. An ID that does
    // not rise drops both references, so the rates count again from this frame.
    if (m_bHasLast && nFrameId <= m_nLastId)
    {
        m_Total.hasReference = false;
        m_Window.hasReference = false;
    }
    for (Counters* counters : {&m_Total, &m_Window})
    {
        if (!counters->hasReference)
        {
            counters->hasReference = true;
            counters->referenceId = nFrameId;
            counters->referenceTime = tArrival;
        }
    }
    // The first frame ever has no predecessor, so it adds no interval.
    count(m_Total, bComplete, nBytes, nLost, dInterval, m_bHasLast);
    count(m_Window, bComplete, nBytes, nLost, dInterval, m_bHasLast);
    m_bHasLast = true;
    m_nLastId = nFrameId;
    m_tLast = tArrival;
}

StreamStatistics::Summary StreamStatistics::summarise(const Counters& counters, bool bHasLast, uint64_t nLastId, double tLast,
                                                      double tNow)
{
    Summary summary;
    summary.complete = counters.complete;
    summary.incomplete = counters.incomplete;
    summary.lost = counters.lost;
    // A negative span is clamped to 0, and then MB/s stays unset.
    summary.seconds = std::max(0.0, tNow - counters.start);
    if (summary.seconds > 0.0)
    {
        summary.megabytesPerSecond = double(counters.bytes) / 1e6 / summary.seconds;
    }
    // The rate comes from the frame ID span, so lost frames still count. Reference ID 100 at 1.0 s
    // and last ID 130 at 2.0 s give 30 fps. A window with no newer frame than its reference
    // reports no rate.
    if (bHasLast && counters.hasReference && nLastId > counters.referenceId && tLast > counters.referenceTime)
    {
        summary.framesPerSecond = double(nLastId - counters.referenceId) / (tLast - counters.referenceTime);
    }
    if (counters.intervals > 0)
    {
        summary.intervalMinMs = counters.intervalMin * 1000.0;
        summary.intervalMaxMs = counters.intervalMax * 1000.0;
        summary.intervalMeanMs = counters.intervalSum / double(counters.intervals) * 1000.0;
    }
    return summary;
}

StreamStatistics::Summary StreamStatistics::total(double tNow) const
{
    return summarise(m_Total, m_bHasLast, m_nLastId, m_tLast, tNow);
}

StreamStatistics::Summary StreamStatistics::takeWindow(double tNow)
{
    const Summary summary = summarise(m_Window, m_bHasLast, m_nLastId, m_tLast, tNow);
    // The reset clears every count, and the next window starts at tNow.
    m_Window = Counters();
    m_Window.start = tNow;
    // The next window's rate counts from the last frame of this one.
    if (m_bHasLast)
    {
        m_Window.hasReference = true;
        m_Window.referenceId = m_nLastId;
        m_Window.referenceTime = m_tLast;
    }
    return summary;
}
