/*
 * Builds a Qwt plot with one line curve for each channel key from M to V, kept in maps by key
 * together with each curve's colour and pen width. populate swaps a curve's data for a
 * HistogramSource over the bins, showCurves chooses which keys are visible and listed, and
 * setBottomAxisX fixes the x range.
 */
#include "Histogram.h"

#include "HistogramSource.h"

#include <qwt_legend.h>
#include <qwt_picker_machine.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_magnifier.h>
#include <qwt_plot_panner.h>
#include <qwt_plot_picker.h>

#include <QPen>

namespace
{
constexpr double kPenWidth = 2.0;
} // namespace

Histogram::Histogram(const QString& sTitle, QWidget* parent)
    : QwtPlot(parent)
{
    // Automatic replotting stays off while the canvas, grid and curves are attached, and is
    // switched on at the end.
    setAutoReplot(false);
    setTitle(sTitle);

    auto* canvas = new QwtPlotCanvas(this);
    canvas->setBorderRadius(5);
    canvas->setLineWidth(1);
    canvas->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette palette(Qt::white);
    palette.setColor(QPalette::WindowText, QColor(133, 190, 232));
    canvas->setPalette(palette);
    setCanvas(canvas);
    setAutoFillBackground(true);
    new QwtPlotPanner(canvas);
    new QwtPlotMagnifier(canvas);

    insertLegend(new QwtLegend(), QwtPlot::RightLegend);

    auto* grid = new QwtPlotGrid;
    grid->enableXMin(true);
    grid->enableYMin(true);
    grid->setMajorPen(Qt::black, 0, Qt::DotLine);
    grid->setMinorPen(Qt::gray, 0, Qt::DotLine);
    grid->attach(this);

    setAxisAutoScale(QwtPlot::xBottom, true);
    setAxisAutoScale(QwtPlot::yLeft, true);

    setAxisTitle(QwtPlot::xBottom, tr("Pixel value"));
    setAxisTitle(QwtPlot::yLeft, tr("Number of pixels"));

    // Channels of a grey scene have the same histogram: each colour is drawn above a wider one,
    // so that none hides another.
    createCurve(tr("mono"), QStringLiteral("M"), Qt::black, kPenWidth);
    createCurve(tr("red"), QStringLiteral("R"), Qt::red, kPenWidth);
    createCurve(tr("green"), QStringLiteral("G"), Qt::green, kPenWidth + 1.5);
    createCurve(tr("blue"), QStringLiteral("B"), Qt::blue, kPenWidth + 3);
    createCurve(tr("Y"), QStringLiteral("Y"), Qt::darkYellow, kPenWidth);
    createCurve(tr("U"), QStringLiteral("U"), Qt::darkCyan, kPenWidth + 1.5);
    createCurve(tr("V"), QStringLiteral("V"), Qt::darkMagenta, kPenWidth + 3);

    // The picker tracks the mouse in axis coordinates at all times and draws a cross while a point
    // is dragged.
    auto* picker = new QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::CrossRubberBand,
                                     QwtPicker::AlwaysOn, canvas);
    picker->setStateMachine(new QwtPickerDragPointMachine);
    picker->setRubberBandPen(QColor(128, 0, 0));
    picker->setTrackerPen(QColor(128, 0, 0));

    setAutoReplot(true);
}

// The colour and width are stored so that setBottomAxisX can restore the pen. As a worked z value,
// width 2 gives base + 8 and width 5 gives base + 5, so blue lies below mono.
void Histogram::createCurve(const QString& sTitle, const QString& sKey, const QColor& colour, double dWidth)
{
    auto* curve = new QwtPlotCurve(sTitle);
    curve->setPen(colour, dWidth);
    // The narrower the pen, the higher the curve lies.
    curve->setZ(QwtPlotCurve().z() + 10.0 - dWidth);
    curve->setStyle(QwtPlotCurve::Lines);
    curve->setYAxis(QwtPlot::yLeft);
    curve->attach(this);
    m_Curves.insert(sKey, curve);
    m_Colours.insert(sKey, colour);
    m_Widths.insert(sKey, dWidth);
}

// Does nothing for an unknown key. Auto replot is suspended while the data is swapped, so the
// change does not redraw by itself; the setting is then restored and one replot follows.
void Histogram::populate(const QVector<quint32>& bins, const QString& sKey)
{
    QwtPlotCurve* target = curve(sKey);
    if (target == nullptr)
    {
        return;
    }
    const bool bAutoReplot = autoReplot();
    setAutoReplot(false);
    target->setData(new HistogramSource(bins));
    setAutoReplot(bAutoReplot);
    replot();
}

void Histogram::setHistogramTitle(const QString& sTitle)
{
    setTitle(sTitle);
}

// Resets the pens of the mono and RGB curves to their stored colour and width, then fixes the x
// axis to 0..nMaximum, which replaces its automatic scaling.
void Histogram::setBottomAxisX(const double& nMaximum)
{
    for (const QString& sKey : {QStringLiteral("M"), QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")})
    {
        m_Curves[sKey]->setPen(m_Colours[sKey], m_Widths[sKey]);
    }
    setAxisScale(QwtPlot::xBottom, 0.0, nMaximum);
}

// A curve is shown only if its key is in keys; hidden curves also drop out of the legend, which is
// rebuilt afterwards.
void Histogram::showCurves(const QStringList& keys)
{
    for (auto it = m_Curves.cbegin(); it != m_Curves.cend(); ++it)
    {
        const bool bShown = keys.contains(it.key());
        it.value()->setVisible(bShown);
        it.value()->setItemAttribute(QwtPlotItem::Legend, bShown);
    }
    updateLegend();
    replot();
}

QwtPlotCurve* Histogram::curve(const QString& sKey) const
{
    // Returns null for any key that no curve was created for.
    return m_Curves.value(sKey, nullptr);
}
