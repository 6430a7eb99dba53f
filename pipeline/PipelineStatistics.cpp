/*
 * Collects frame timings and drop counts under one mutex, so stage threads can report while the
 * GUI reads. Each added arrival or display carries the clock time of its call and triggers
 * pruning. snapshot() derives rates, latency and the arrival-interval plot from what lies in the
 * windows at that moment. reset() starts over.
 */
#include "PipelineStatistics.h"

#include <algorithm>

namespace
{
constexpr double kIntervalWindowMs = 10000.0;
constexpr double kRateWindowMs = 1000.0;

// Events per second between the first and the last event of a window that has two or more.
double rate(std::ptrdiff_t nEvents, double spanMs)
{
    // Counts intervals, not events: 31 arrivals spread over 1000 ms give 30 * 1000 / 1000 = 30 per
    // second.
    return nEvents >= 2 && spanMs > 0.0 ? double(nEvents - 1) * 1000.0 / spanMs : 0.0;
}
} // namespace

PipelineStatistics::PipelineStatistics(MonotonicClock::TimeSource timeSource)
    : m_Clock(std::move(timeSource))
{
}

double PipelineStatistics::nowMs() const
{
    return m_Clock.elapsedMs();
}

void PipelineStatistics::frameArrived(uint64_t frameId)
{
    // The time is taken before the lock, so it marks the call rather than the end of a wait for
    // the mutex.
    const double now = nowMs();
    const std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Counts.received;
    m_Arrivals.push_back({now, frameId});
    forgetOld(now);
}

void PipelineStatistics::droppedAtCopy()
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Counts.droppedAtCopy;
}

void PipelineStatistics::droppedAtConversion()
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Counts.droppedAtConversion;
}

void PipelineStatistics::droppedAtDisplay()
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Counts.droppedAtDisplay;
}

void PipelineStatistics::heldBackByLimit()
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Counts.heldBackByLimit;
}

void PipelineStatistics::frameDisplayed(double arrivalMs)
{
    const double now = nowMs();
    const std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_Counts.displayed;
    // A display that would come before its arrival time gets a latency of 0 instead of a negative
    // one.
    m_Displays.push_back({now, std::max(0.0, now - arrivalMs)});
    forgetOld(now);
}

void PipelineStatistics::forgetOld(double nowMs)
{
    // Pruning happens only when an event is added, so snapshot() filters by time again itself.
    while (!m_Arrivals.empty() && m_Arrivals.front().atMs < nowMs - kIntervalWindowMs)
    {
        m_Arrivals.pop_front();
    }
    while (!m_Displays.empty() && m_Displays.front().atMs < nowMs - kRateWindowMs)
    {
        m_Displays.pop_front();
    }
}

PipelineStatistics::Snapshot PipelineStatistics::snapshot() const
{
    const double now = nowMs();
    const std::lock_guard<std::mutex> lock(m_Mutex);
    Snapshot figures = m_Counts;
    // Rates and latency use only the last second, although arrivals are kept for ten.
    const auto recent = [now](const auto& event) { return event.atMs >= now - kRateWindowMs; };
    const auto firstArrival = std::find_if(m_Arrivals.begin(), m_Arrivals.end(), recent);
    const auto arrivalsInWindow = std::distance(firstArrival, m_Arrivals.end());
    if (arrivalsInWindow >= 2)
    {
        const double spanMs = m_Arrivals.back().atMs - firstArrival->atMs;
        figures.receivedFps = rate(arrivalsInWindow, spanMs);
        const uint64_t firstId = firstArrival->frameId;
        const uint64_t lastId = m_Arrivals.back().frameId;
        // ID 0 means the frame carried none. Example: IDs 100 and 130 over 1000 ms give 30 fps
        // even if only 25 of those frames arrived here.
        if (firstId != 0 && lastId > firstId && spanMs > 0.0)
        {
            figures.cameraFps = double(lastId - firstId) * 1000.0 / spanMs;
        }
    }
    const auto firstDisplay = std::find_if(m_Displays.begin(), m_Displays.end(), recent);
    const auto displaysInWindow = std::distance(firstDisplay, m_Displays.end());
    // A single display already yields latency figures, while its displayedFps stays 0 because rate
    // needs two.
    if (displaysInWindow >= 1)
    {
        figures.displayedFps = rate(displaysInWindow, m_Displays.back().atMs - firstDisplay->atMs);
        figures.hasLatency = true;
        figures.latencyMinMs = firstDisplay->latencyMs;
        figures.latencyMaxMs = firstDisplay->latencyMs;
        double sum = 0.0;
        for (auto it = firstDisplay; it != m_Displays.end(); ++it)
        {
            figures.latencyMinMs = std::min(figures.latencyMinMs, it->latencyMs);
            figures.latencyMaxMs = std::max(figures.latencyMaxMs, it->latencyMs);
            sum += it->latencyMs;
        }
        figures.latencyMeanMs = sum / double(displaysInWindow);
    }
    // Starts at 1 because each point needs the arrival before it; an arrival at now - 2500 ms
    // following one at now - 2533 ms becomes the point (-2.5, 33).
    for (size_t i = 1; i < m_Arrivals.size(); ++i)
    {
        if (m_Arrivals[i].atMs >= now - kIntervalWindowMs)
        {
            figures.arrivalIntervals.append(
                QPointF((m_Arrivals[i].atMs - now) / 1000.0, m_Arrivals[i].atMs - m_Arrivals[i - 1].atMs));
        }
    }
    return figures;
}

void PipelineStatistics::reset()
{
    const std::lock_guard<std::mutex> lock(m_Mutex);
    m_Counts = Snapshot();
    m_Arrivals.clear();
    m_Displays.clear();
}
