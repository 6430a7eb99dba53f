/*
 * With a 100 ms interval, events at 0, 50, 120 and 130 give pass, refuse, pass (grid 100) and
 * refuse; an event at 250 then passes and moves the grid to 200.
 */
#include "IntervalGate.h"

IntervalGate::IntervalGate(double nIntervalMs)
    : m_IntervalMs(nIntervalMs)
{
}

bool IntervalGate::accept(double nNowMs)
{
    if (!m_Last.isValid())
    {
        m_Last(nNowMs);
        return true;
    }
    if (nNowMs - m_Last() < m_IntervalMs)
    {
        return false;
    }
    m_Last(m_Last() + m_IntervalMs);
    return true;
}

void IntervalGate::startAt(double nNowMs)
{
    m_Last(nNowMs);
}

void IntervalGate::invalidate()
{
    m_Last.Invalidate();
}
