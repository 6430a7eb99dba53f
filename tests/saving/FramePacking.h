#pragma once

#include <LyrCommon/LyrCommonTypes.h>

#include <QByteArray>
#include <QVector>

// Lays out grey or raw samples the way a camera sends them, written apart from the code under
// test so that the tests compare against the camera's layout and not against themselves.
namespace FramePacking
{
// nBits significant bits per sample; samples in row order.
QByteArray bytes(LyrPixelFormatType format, const QVector<quint16>& samples);
// nCount samples of nBits bits that include 0 and the largest value.
QVector<quint16> samples(int nCount, unsigned int nBits);
} // namespace FramePacking
