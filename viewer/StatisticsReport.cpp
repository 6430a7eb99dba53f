/*
 * Turns one set of stream counters and one pipeline snapshot into fixed name/value text rows, and
 * joins those rows into a plain-text report. The window builds its labels from these rows and
 * later fills them by index, and the clipboard text uses the same rows, so the dock and the copied
 * text always agree in order and wording.
 */
#include "StatisticsReport.h"

#include <QCoreApplication>

namespace
{
// Stands for a figure that is not known: a counter the stream did not offer, no latency sample
// yet, or a negative byte rate.
const QString kNotKnown = QStringLiteral("–");

// Gives these free functions one translation context, "StatisticsReport", since the class is not a
// QObject and has no tr of its own.
QString tr(const char* sText)
{
    return QCoreApplication::translate("StatisticsReport", sText);
}

// A counter that is missing from the map shows the dash instead of 0, so a counter the driver does
// not offer is never read as zero.
QString counter(const QMap<QString, qint64>& counters, const char* sName)
{
    const auto it = counters.find(QLatin1String(sName));
    return it == counters.end() ? kNotKnown : QString::number(it.value());
}

// Two decimals: 29.971 gives "29.97", and 12345678 bytes/s divided by 1e6 gives "12.35" MB/s.
QString rate(double nPerSecond)
{
    return QString::number(nPerSecond, 'f', 2);
}

// One decimal: 3.456 ms gives "3.5".
QString milliseconds(double nMs)
{
    return QString::number(nMs, 'f', 1);
}
} // namespace

QVector<QPair<QString, QString> > StatisticsReport::rows(const Figures& figures)
{
    const PipelineStatistics::Snapshot& pipeline = figures.pipeline;
    // Gives, for example, "2.0 / 3.4 / 5.1"; without any latency sample the row shows the dash.
    const QString sLatency = pipeline.hasLatency ? milliseconds(pipeline.latencyMinMs) + " / " + milliseconds(pipeline.latencyMeanMs)
                                                       + " / " + milliseconds(pipeline.latencyMaxMs)
                                                 : kNotKnown;
    // The order here is the order of the window's label grid and of the copied lines. MB/s uses
    // decimal megabytes (1e6).
    return {
        {tr("Frames delivered"), counter(figures.counters, "StreamDeliveredFrameCount")},
        {tr("Frames incomplete"), counter(figures.counters, "StreamIncompleteFrameCount")},
        {tr("Frames lost (frame ID gaps)"), counter(figures.counters, "StreamLostFrameCount")},
        {tr("Buffer underruns"), counter(figures.counters, "StreamUnderrunCount")},
        {tr("Packet resend requests"), counter(figures.counters, "StreamPacketResendRequestCount")},
        {tr("Packets resent"), counter(figures.counters, "StreamResentPacketCount")},
        {tr("Packets missing"), counter(figures.counters, "StreamMissingPacketCount")},
        {tr("Bytes received"), counter(figures.counters, "StreamReceivedByteCount")},
        {tr("Camera frames/s"), rate(pipeline.cameraFps)},
        {tr("Received frames/s"), rate(pipeline.receivedFps)},
        {tr("Displayed frames/s"), rate(pipeline.displayedFps)},
        {tr("MB/s"), figures.bytesPerSecond < 0.0 ? kNotKnown : rate(figures.bytesPerSecond / 1e6)},
        {tr("Dropped at copy"), QString::number(pipeline.droppedAtCopy)},
        {tr("Dropped at conversion"), QString::number(pipeline.droppedAtConversion)},
        {tr("Dropped at display"), QString::number(pipeline.droppedAtDisplay)},
        {tr("Held back by the display limit"), QString::number(pipeline.heldBackByLimit)},
        {tr("Arrival to display, ms (min / mean / max, last second)"), sLatency},
    };
}

QString StatisticsReport::text(const QString& sCamera, const Figures& figures)
{
    QString sText = tr("Stream statistics of ") + sCamera + "\n";
    for (const auto& row : rows(figures))
    {
        // Each row gives one line such as "Frames delivered: 42", ending with a newline.
        sText += row.first + ": " + row.second + "\n";
    }
    return sText;
}
