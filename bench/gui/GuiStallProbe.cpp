/*
 * Measures the longest interval between consecutive ticks of a 1 ms timer on a nanosecond clock.
 * start() zeroes the counters and the last tick together with the clock, each tick raises the
 * maximum, and stop() ticks once more so that a stall just before stopping counts.
 */
#include "GuiStallProbe.h"

#include <algorithm>

GuiStallProbe::GuiStallProbe(QObject* parent)
    : QObject(parent)
{
    m_Timer.setTimerType(Qt::PreciseTimer);
    m_Timer.setInterval(1);
    connect(&m_Timer, &QTimer::timeout, this, &GuiStallProbe::tick);
}

void GuiStallProbe::start()
{
    m_nLongestGap = 0;
    m_nTicks = 0;
    m_Clock.start();
    m_nLastTick = 0;
    m_Timer.start();
}

void GuiStallProbe::stop()
{
    tick();
    m_Timer.stop();
}

void GuiStallProbe::tick()
{
    const qint64 nNow = m_Clock.nsecsElapsed();
    m_nLongestGap = std::max(m_nLongestGap, nNow - m_nLastTick);
    m_nLastTick = nNow;
    ++m_nTicks;
}

double GuiStallProbe::longestGap() const
{
    return static_cast<double>(m_nLongestGap) / 1e6;
}

int GuiStallProbe::ticks() const
{
    return m_nTicks;
}
