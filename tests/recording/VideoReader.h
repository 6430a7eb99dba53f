#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
}

// A recorded file as FFmpeg's own demuxer and decoder read it: every picture converted to one
// packed pixel format (full range), its presentation time, and the container's tags.
struct VideoReader
{
    QString sError;
    QString sCodec;
    int nWidth = 0;
    int nHeight = 0;
    // Of the decoded frames, in microseconds.
    std::vector<std::int64_t> presentationUs;
    std::vector<QByteArray> pictures;
    QMap<QString, QString> tags;
    // The container's stated duration in seconds; 0 when it states none.
    double dDuration = 0;

    // False with sError set when the file does not open or a packet does not decode.
    bool read(const QString& sFileName, AVPixelFormat packedFormat);
};
