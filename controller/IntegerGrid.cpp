/*
 * Maps an integer range onto the grid values minimum + k × increment. Unsigned arithmetic keeps
 * spans and steps from overflowing. The same mapping, scaled down when needed, gives slider
 * positions.
 */
#include "IntegerGrid.h"

#include <algorithm>
#include <cmath>

IntegerGrid::IntegerGrid(qint64 nMinimum, qint64 nMaximum, qint64 nIncrement)
    : m_nMinimum(nMinimum)
    , m_nIncrement(std::max<qint64>(nIncrement, 1))
{
    // Unsigned differences: a full 64-bit range does not overflow.
    const quint64 nSpan = nMaximum > nMinimum ? quint64(nMaximum) - quint64(nMinimum) : 0;
    // The span is floored to whole steps; for example, minimum 0, maximum 10 and increment 4 give
    // 2 steps and a maximum of 8.
    m_nSteps = nSpan / quint64(m_nIncrement);
    m_nMaximum = valueOfStep(m_nSteps);
}

qint64 IntegerGrid::minimum() const
{
    return m_nMinimum;
}

qint64 IntegerGrid::maximum() const
{
    return m_nMaximum;
}

qint64 IntegerGrid::increment() const
{
    return m_nIncrement;
}

quint64 IntegerGrid::stepOf(qint64 nValue) const
{
    // The division floors, and the result is only meaningful for values at or above the minimum;
    // snapDown checks that first.
    return (quint64(nValue) - quint64(m_nMinimum)) / quint64(m_nIncrement);
}

qint64 IntegerGrid::valueOfStep(quint64 nStep) const
{
    return qint64(quint64(m_nMinimum) + nStep * quint64(m_nIncrement));
}

qint64 IntegerGrid::snapDown(qint64 nValue) const
{
    if (nValue <= m_nMinimum)
    {
        return m_nMinimum;
    }
    if (nValue >= m_nMaximum)
    {
        return m_nMaximum;
    }
    return valueOfStep(stepOf(nValue));
}

qint64 IntegerGrid::snapUp(qint64 nValue) const
{
    const qint64 nDown = snapDown(nValue);
    // For a grid 0, 4, 8: 5 snaps down to 4, which is below 5, so the result is 8. Exactly 4 stays
    // 4.
    return nDown < nValue && nDown < m_nMaximum ? nDown + m_nIncrement : nDown;
}

int IntegerGrid::sliderMaximum() const
{
    return int(std::min<quint64>(m_nSteps, kMaxSliderPositions));
}

int IntegerGrid::positionOf(qint64 nValue) const
{
    const quint64 nStep = stepOf(snapDown(nValue));
    if (m_nSteps <= kMaxSliderPositions)
    {
        return int(nStep);
    }
    // Beyond 2^20 steps, positions scale linearly; for example, with 2^21 steps, step 1000 maps to
    // position 500.
    return int(std::llround(static_cast<long double>(nStep) * kMaxSliderPositions / m_nSteps));
}

qint64 IntegerGrid::valueAt(int nPosition) const
{
    const quint64 nPositions = quint64(std::clamp(nPosition, 0, sliderMaximum()));
    if (m_nSteps <= kMaxSliderPositions)
    {
        return valueOfStep(nPositions);
    }
    const auto nStep = static_cast<quint64>(std::round(static_cast<long double>(nPositions) * m_nSteps / kMaxSliderPositions));
    return valueOfStep(std::min(nStep, m_nSteps));
}
