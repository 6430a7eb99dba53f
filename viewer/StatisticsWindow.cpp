/*
 * Builds the statistics dock: a grid of name/value labels made once from the rows of default
 * figures, a label for read problems, a stick plot of frame arrival intervals, and Reset and Copy
 * buttons. While the dock is shown, a timer asks the StreamCounterReader for a read once a second.
 * The reader's countersRead signal lands in onCountersRead, which derives the byte rate from the
 * previous read, keeps the raw counters and repaints. Shown counters are the raw values minus the
 * baseline taken at the last reset. Pipeline figures come from a fresh snapshot on every repaint.
 */
#include "StatisticsWindow.h"

#include "PipelineStatistics.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
constexpr int kRefreshMs = 1000;
const char* const kBytes = "StreamReceivedByteCount";
} // namespace

StatisticsWindow::StatisticsWindow(const QString& sCamera, PipelineStatistics& pipeline, StreamCounterReader& reader,
                                   QWidget* parent)
    : QWidget(parent)
    , m_sCamera(sCamera)
    , m_Pipeline(pipeline)
    , m_Reader(reader)
    , m_Timer(new QTimer(this))
    , m_Problem(new QLabel(this))
    , m_Plot(new QwtPlot(this))
    , m_Intervals(new QwtPlotCurve(tr("Interval")))
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Default figures give every row its dash or zero, so all labels exist before the first read.
    // The row count fixed here bounds every later update.
    for (const auto& row : StatisticsReport::rows(StatisticsReport::Figures()))
    {
        auto* name = new QLabel(row.first, this);
        name->setWordWrap(true);
        auto* value = new QLabel(row.second, this);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The row index is the list size before the append, so the first pair goes to grid row 0.
        grid->addWidget(name, m_Rows.size(), 0);
        grid->addWidget(value, m_Rows.size(), 1);
        m_Rows.append(qMakePair(name, value));
    }
    grid->setColumnStretch(0, 1);
    layout->addLayout(grid);
    m_Problem->setWordWrap(true);
    m_Problem->hide();
    layout->addWidget(m_Problem);

    m_Plot->setTitle(tr("Frame arrival intervals"));
    m_Plot->setAxisTitle(QwtPlot::xBottom, tr("s"));
    m_Plot->setAxisTitle(QwtPlot::yLeft, tr("ms"));
    // The x axis is fixed from -10 s to 0 s instead of scaling itself to the samples.
    m_Plot->setAxisScale(QwtPlot::xBottom, -10.0, 0.0);
    // The dock decides the width; the plot's axes and title would ask for more than it has.
    m_Plot->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    m_Plot->setMinimumHeight(140);
    m_Intervals->setStyle(QwtPlotCurve::Sticks);
    m_Intervals->attach(m_Plot);
    layout->addWidget(m_Plot, 1);

    auto* buttons = new QHBoxLayout;
    auto* resetButton = new QPushButton(tr("Reset"), this);
    resetButton->setObjectName(QStringLiteral("StatisticsReset"));
    auto* copyButton = new QPushButton(tr("Copy"), this);
    copyButton->setObjectName(QStringLiteral("StatisticsCopy"));
    copyButton->setToolTip(tr("Copy the figures to the clipboard as text"));
    buttons->addStretch();
    buttons->addWidget(resetButton);
    buttons->addWidget(copyButton);
    layout->addLayout(buttons);

    connect(resetButton, &QPushButton::clicked, this, &StatisticsWindow::reset);
    connect(copyButton, &QPushButton::clicked, this, &StatisticsWindow::copyToClipboard);
    // Every result of the reader arrives here, including reads asked for by anyone else.
    connect(&reader, &StreamCounterReader::countersRead, this, &StatisticsWindow::onCountersRead);
    connect(m_Timer, &QTimer::timeout, this, &StatisticsWindow::refresh);
    // Only the interval is set here; showEvent starts the timer and hideEvent stops it, so a
    // hidden dock does not poll the camera.
    m_Timer->setInterval(kRefreshMs);
}

void StatisticsWindow::refresh()
{
    m_Reader.read();
}

void StatisticsWindow::onCountersRead(const StreamCounters& counters)
{
    const auto bytes = counters.values.find(QLatin1String(kBytes));
    const auto lastBytes = m_Last.find(QLatin1String(kBytes));
    // The first read has no earlier time, so nSeconds stays 0 and the rate becomes -1, shown as
    // the dash.
    double nSeconds = 0.0;
    if (m_SinceLastRead.isValid())
    {
        nSeconds = double(m_SinceLastRead.restart()) / 1000.0;
    }
    else
    {
        m_SinceLastRead.start();
    }
    // The byte counter must be present in both reads. For example, 50,000,000 then 62,000,000
    // bytes over 1.0 s gives 12,000,000 B/s, shown as "12.00" MB/s.
    m_nBytesPerSecond = bytes != counters.values.end() && lastBytes != m_Last.end() && nSeconds > 0.0
                            ? double(bytes.value() - lastBytes.value()) / nSeconds
                            : -1.0;
    // Replaced as a whole: a counter missing from this read disappears from the figures.
    m_Last = counters.values;
    m_Problem->setText(counters.problem);
    m_Problem->setVisible(!counters.problem.isEmpty());
    showFigures();
}

StatisticsReport::Figures StatisticsWindow::figures() const
{
    StatisticsReport::Figures figures;
    for (auto it = m_Last.begin(); it != m_Last.end(); ++it)
    {
        // For example, raw 1500 with baseline 1200 shows 300. A counter absent from the baseline
        // subtracts 0.
        figures.counters.insert(it.key(), it.value() - m_Baseline.value(it.key(), 0));
    }
    figures.pipeline = m_Pipeline.snapshot();
    figures.bytesPerSecond = m_nBytesPerSecond;
    return figures;
}

void StatisticsWindow::showFigures()
{
    const StatisticsReport::Figures shown = figures();
    const auto rows = StatisticsReport::rows(shown);
    // Bounded by both sizes, so a mismatch between the rows and the labels cannot index out of
    // range.
    for (int i = 0; i < rows.size() && i < m_Rows.size(); ++i)
    {
        m_Rows[i].second->setText(rows[i].second);
    }
    m_Intervals->setSamples(shown.pipeline.arrivalIntervals);
    m_Plot->replot();
}

QString StatisticsWindow::shownValue(const QString& sRow) const
{
    for (const auto& row : m_Rows)
    {
        // Compares with the label text, which is the translated row name.
        if (row.first->text() == sRow)
        {
            return row.second->text();
        }
    }
    return QString();
}

void StatisticsWindow::reset()
{
    // The baseline is the last read, not a fresh one, so the counters drop to 0 at once. The byte
    // rate is left alone because it compares against m_Last.
    m_Baseline = m_Last;
    m_Pipeline.reset();
    showFigures();
}

void StatisticsWindow::copyToClipboard()
{
    // Uses the counters of the last read, not a new one.
    QGuiApplication::clipboard()->setText(StatisticsReport::text(m_sCamera, figures()));
}

void StatisticsWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // An immediate read, so the figures do not wait a full second after the dock appears.
    refresh();
    m_Timer->start();
}

void StatisticsWindow::hideEvent(QHideEvent* event)
{
    m_Timer->stop();
    QWidget::hideEvent(event);
}
