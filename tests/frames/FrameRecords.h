#pragma once

#include "tFrameInfo.h"

#include <QByteArray>

#include <initializer_list>

// Hand-made frame records for tests that need no camera.
namespace FrameRecords
{
// Bytes written as numbers, for example bytes({0x12, 0x63, 255}).
QByteArray bytes(std::initializer_list<int> values);
// A record of the given geometry holding exactly the given bytes (Size() is their count).
tFrameInfo make(LyrPixelFormatType format, unsigned int nWidth, unsigned int nHeight, const QByteArray& bytes,
                bool bUseColorInterpolation = true);
// A record whose nSize bytes all hold nValue.
tFrameInfo filled(LyrPixelFormatType format, unsigned int nWidth, unsigned int nHeight, unsigned int nSize,
                  unsigned char nValue = 0, bool bUseColorInterpolation = true);
} // namespace FrameRecords
