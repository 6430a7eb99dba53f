#pragma once

#include <QtGlobal>

// The values an integer feature accepts: minimum + k × increment up to the maximum, which is
// moved down onto the grid. The editor's slider works in grid positions, so it can only land on
// accepted values; when there are more of them than a slider holds, each position stands for an
// even share of the grid and the spin box or line edit sets the values between.
class IntegerGrid
{
public:
    static constexpr int kMaxSliderPositions = 1 << 20;

    // An increment below 1 counts as 1; a maximum below the minimum as the minimum.
    IntegerGrid(qint64 nMinimum, qint64 nMaximum, qint64 nIncrement);

    qint64 minimum() const;
    qint64 maximum() const;
    qint64 increment() const;

    // Into the range, then onto the nearest grid value at or above (below) it.
    qint64 snapUp(qint64 nValue) const;
    qint64 snapDown(qint64 nValue) const;

    int sliderMaximum() const;
    int positionOf(qint64 nValue) const;
    qint64 valueAt(int nPosition) const;

private:
    quint64 stepOf(qint64 nValue) const;
    qint64 valueOfStep(quint64 nStep) const;

    qint64 m_nMinimum;
    qint64 m_nMaximum;
    qint64 m_nIncrement;
    // Grid steps from the minimum to the maximum.
    quint64 m_nSteps;
};
