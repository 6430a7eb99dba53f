#pragma once

#include <LyrCommon/LyrCommonTypes.h>

// Pixel-format knowledge the display and histogram paths need beyond what the transform library
// offers. The throwing functions throw Ovq::lyr_transform_exception with code -7.
namespace Ovq
{
// The Bayer formats that can be shown as grey when colour interpolation is off.
bool IsRawPixelFormat(LyrPixelFormatType format);

// Significant bits per channel; throws for a code it does not know.
unsigned int GetUsedBits(LyrPixelFormatType format);

// The grey format with the same bit layout as a raw Bayer format; throws for a non-raw code.
LyrPixelFormatType GetCompatibleMonoPixelFormatForRaw(LyrPixelFormatType format);

// Bytes an image of this format and size occupies, as the transform library reads it (for a code
// the library does not convert: from the code's bits-per-pixel field). Packed formats run on
// across rows, so only the image's last byte may be partly used; grouped YUV formats end on a
// whole group. A size beyond 64 bits saturates to ULLONG_MAX.
unsigned long long GetRequiredBufferSize(LyrPixelFormatType format, unsigned int nWidth, unsigned int nHeight);
} // namespace Ovq
