#pragma once

#include "BaseFrame.h"

#include <QString>

// How one unconverted grey or Bayer frame is stored in a TIFF file: samples of 8 or 16 bits, one
// per pixel (grey, or a raw mosaic) or three (a mosaic demosaiced to RGB). Samples of fewer
// significant bits are scaled up to the full 16-bit range.
struct TiffFrameLayout
{
    LyrPixelFormatType format = LyrPixelFormatType(0);
    unsigned int width = 0;
    unsigned int height = 0;
    // Significant bits of one sample as the camera sends it.
    unsigned int usedBits = 0;
    // 8 or 16.
    unsigned int bitsPerSample = 0;
    // 1 or 3.
    unsigned int samplesPerPixel = 0;
    // The samples are not one byte or one 16-bit word each in the frame.
    bool packed = false;

    bool isGrey() const { return samplesPerPixel == 1; }
    unsigned int bytesPerSample() const { return bitsPerSample / 8; }
    unsigned long long rowBytes() const
    {
        return static_cast<unsigned long long>(width) * samplesPerPixel * bytesPerSample();
    }

    // False with the reason for a format that is neither grey nor a Bayer mosaic, an empty
    // geometry, or a record whose bytes are fewer than its geometry needs.
    static bool describe(const BaseFrame& frame, TiffFrameLayout& layout, QString& sProblem);
};
