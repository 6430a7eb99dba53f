/*
 * Serves copied bin counts as synthetic curve points, sample(i) pairing index i with the count of
 * bin i.
 */
#include "HistogramSource.h"

HistogramSource::HistogramSource(const QVector<quint32>& bins)
    : QwtSyntheticPointData(static_cast<size_t>(bins.size()), QwtInterval(0.0, bins.size() - 1.0))
    , m_Bins(bins)
{
}

double HistogramSource::y(double x) const
{
    // Truncates toward zero: x = 2.7 reads bin 2.
    const int nBin = static_cast<int>(x);
    return (x >= 0.0 && nBin < m_Bins.size()) ? m_Bins[nBin] : 0.0;
}

double HistogramSource::x(uint i) const
{
    return i < size() ? static_cast<double>(i) : 0.0;
}

QPointF HistogramSource::sample(size_t i) const
{
    const double nX = x(static_cast<uint>(i));
    return QPointF(nX, y(nX));
}
