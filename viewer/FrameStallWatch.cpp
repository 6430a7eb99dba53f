/*
 * Keeps up to the last eight arrival times and restarts a single-shot timer on each frame. When
 * the timer fires, the history is cleared and stalled() is emitted.
 */
#include "FrameStallWatch.h"

#include <QTimer>

#include <algorithm>

namespace
{
constexpr int kSpacingFrames = 8;
}

FrameStallWatch::FrameStallWatch(QObject* parent)
    : QObject(parent)
    , m_Timer(new QTimer(this))
{
    m_Clock.start();
    m_Timer->setSingleShot(true);
    connect(m_Timer, &QTimer::timeout, this, [this] {
        // Clearing stops the gap from counting in the next period; the first frame after a stall
        // starts no timer, because it has no partner.
        m_Arrivals.clear();
        emit stalled();
    });
}

void FrameStallWatch::frameArrived()
{
    m_Arrivals.append(m_Clock.elapsed());
    if (m_Arrivals.size() > kSpacingFrames)
    {
        m_Arrivals.removeFirst();
    }
    if (m_Arrivals.size() < 2)
    {
        return;
    }
    // Example: arrivals at 0, 40 and 80 ms give (80 - 0) / 2 = 40 ms, so the wait is 80 ms. A 10
    // ms period would give 20 ms, which is raised to 50 ms.
    const qint64 nPeriodMs = (m_Arrivals.last() - m_Arrivals.first()) / (m_Arrivals.size() - 1);
    m_Timer->start(static_cast<int>(std::max<qint64>(2 * nPeriodMs, kMinimumWaitMs)));
}
