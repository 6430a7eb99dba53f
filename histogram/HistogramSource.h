#pragma once

#include <qwt_point_data.h>

#include <QVector>

// One channel's bin counts as a curve: the point of bin i is (i, count of bin i).
class HistogramSource : public QwtSyntheticPointData
{
public:
    // Keeps its own copy of the bins; the curve that shows them may outlive the caller's vector.
    explicit HistogramSource(const QVector<quint32>& bins);

    // The count of bin (int) x; 0 outside the bins.
    double y(double x) const override;
    // i itself, or 0 when i is not below the number of bins.
    double x(uint i) const override;
    QPointF sample(size_t i) const override;

private:
    QVector<quint32> m_Bins;
};
