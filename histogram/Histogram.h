#pragma once

#include <qwt_plot.h>

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

class QwtPlotCurve;

// The histogram plot: one line curve per channel ("M" mono, "R" "G" "B", "Y" "U" "V"), a grid,
// a legend on the right, and panning, zooming with the wheel and a picker on the canvas.
class Histogram : public QwtPlot
{
    Q_OBJECT

public:
    explicit Histogram(const QString& sTitle, QWidget* parent = nullptr);

    // Shows the bins as the curve with that channel key; any other key changes nothing.
    void populate(const QVector<quint32>& bins, const QString& sKey);
    void setHistogramTitle(const QString& sTitle);
    // Sets the X axis to [0, nMaximum] and gives the mono and RGB curves their plain pens back.
    void setBottomAxisX(const double& nMaximum);

    // The curve of a channel key, or null for an unknown key.
    QwtPlotCurve* curve(const QString& sKey) const;
    // Shows these channels' curves, in the plot and the legend, and hides the others (which keep
    // their data).
    void showCurves(const QStringList& keys);

private:
    void createCurve(const QString& sTitle, const QString& sKey, const QColor& colour, double dWidth);

    QMap<QString, QwtPlotCurve*> m_Curves;
    QMap<QString, QColor> m_Colours;
    QMap<QString, double> m_Widths;
};
