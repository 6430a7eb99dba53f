#pragma once

#include "PipelineStatistics.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

// The figures of the statistics dock as rows of a name and a value, the same for the dock and for
// the text that "Copy" puts on the clipboard.
class StatisticsReport
{
public:
    struct Figures
    {
        // The stream's counters since the last reset; a counter the stream does not offer is absent.
        QMap<QString, qint64> counters;
        PipelineStatistics::Snapshot pipeline;
        // Received bytes per second over the last read; negative while not known.
        double bytesPerSecond = -1.0;
    };

    static QVector<QPair<QString, QString> > rows(const Figures& figures);
    // One "name: value" line per row under a heading that names the camera.
    static QString text(const QString& sCamera, const Figures& figures);
};
