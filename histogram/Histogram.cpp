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
constexpr int kPenWidth = 2;
} // namespace

Histogram::Histogram(const QString& sTitle, QWidget* parent)
    : QwtPlot(parent)
{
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

    createCurve(tr("mono"), QStringLiteral("M"), Qt::black);
    createCurve(tr("red"), QStringLiteral("R"), Qt::red);
    createCurve(tr("green"), QStringLiteral("G"), Qt::green);
    createCurve(tr("blue"), QStringLiteral("B"), Qt::blue);
    createCurve(tr("Y"), QStringLiteral("Y"), Qt::darkYellow);
    createCurve(tr("U"), QStringLiteral("U"), Qt::darkCyan);
    createCurve(tr("V"), QStringLiteral("V"), Qt::darkMagenta);

    auto* picker = new QwtPlotPicker(QwtPlot::xBottom, QwtPlot::yLeft, QwtPicker::CrossRubberBand,
                                     QwtPicker::AlwaysOn, canvas);
    picker->setStateMachine(new QwtPickerDragPointMachine);
    picker->setRubberBandPen(QColor(128, 0, 0));
    picker->setTrackerPen(QColor(128, 0, 0));

    setAutoReplot(true);
}

void Histogram::createCurve(const QString& sTitle, const QString& sKey, const QColor& colour)
{
    auto* curve = new QwtPlotCurve(sTitle);
    curve->setPen(colour, kPenWidth);
    curve->setStyle(QwtPlotCurve::Lines);
    curve->setYAxis(QwtPlot::yLeft);
    curve->attach(this);
    m_Curves.insert(sKey, curve);
    m_Colours.insert(sKey, colour);
}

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

void Histogram::setBottomAxisX(const double& nMaximum)
{
    for (const QString& sKey : {QStringLiteral("M"), QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")})
    {
        m_Curves[sKey]->setPen(m_Colours[sKey], kPenWidth);
    }
    setAxisScale(QwtPlot::xBottom, 0.0, nMaximum);
}

QwtPlotCurve* Histogram::curve(const QString& sKey) const
{
    return m_Curves.value(sKey, nullptr);
}
