#pragma once

#include "StatisticsReport.h"
#include "StreamCounterReader.h"

#include <QElapsedTimer>
#include <QWidget>

class PipelineStatistics;
class QLabel;
class QTimer;
class QwtPlot;
class QwtPlotCurve;

// The statistics dock's contents: the stream's counters, the pipeline's rates, drops and latency,
// and a plot of the intervals between arriving frames over the last ten seconds, where stutter
// shows as spikes. Refreshes itself once a second while it is shown. Reset starts every figure
// from zero; Copy puts them on the clipboard as text. Lives on the GUI thread.
class StatisticsWindow : public QWidget
{
    Q_OBJECT

public:
    // The pipeline's statistics and the reader outlive the window.
    StatisticsWindow(const QString& sCamera, PipelineStatistics& pipeline, StreamCounterReader& reader, QWidget* parent);

    // Asks for the stream's counters; the figures show when they arrive.
    void refresh();
    // The text shown for the row of that name; empty for no such row.
    QString shownValue(const QString& sRow) const;

public slots:
    void reset();
    void copyToClipboard();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void onCountersRead(const StreamCounters& counters);
    StatisticsReport::Figures figures() const;
    void showFigures();

    const QString m_sCamera;
    PipelineStatistics& m_Pipeline;
    StreamCounterReader& m_Reader;
    QTimer* m_Timer;
    QVector<QPair<QLabel*, QLabel*> > m_Rows;
    QLabel* m_Problem;
    QwtPlot* m_Plot;
    QwtPlotCurve* m_Intervals;
    // The raw counters at the last reset and at the last read.
    QMap<QString, qint64> m_Baseline;
    QMap<QString, qint64> m_Last;
    QElapsedTimer m_SinceLastRead;
    double m_nBytesPerSecond = -1.0;
};
