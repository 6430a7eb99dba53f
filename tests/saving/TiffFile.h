#pragma once

#include <QString>
#include <QVector>

// A TIFF file as libtiff reads it back: the tags a reader needs and every sample, row by row.
struct TiffFile
{
    bool valid = false;
    quint32 width = 0;
    quint32 height = 0;
    quint16 bitsPerSample = 0;
    quint16 samplesPerPixel = 0;
    quint16 photometric = 0;
    quint16 compression = 0;
    quint16 planar = 0;
    quint16 resolutionUnit = 0;
    float xResolution = 0;
    float yResolution = 0;
    QVector<quint16> samples;

    static TiffFile read(const QString& sFileName);
};
