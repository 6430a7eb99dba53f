#pragma once

#include "ReferenceEncoder.h"

// What a conversion of a reference frame must give at a pixel, and how far it may stray.
struct ExpectedPixel
{
    Rgb colour;
    int grey;
    int tolerance;
};

class ExpectedImage
{
public:
    // Tolerances: exact for mono and RGB sources and for mono outputs of Bayer sources (the raw
    // mosaic); 2 levels for YUV against double-precision BT.601; for demosaiced Bayer 4 levels of
    // an 8-bit output (a border pixel may take its neighbour's value of the ramp, plus rounding),
    // scaled to the sample depth for 16-bit outputs. Luma of colour sources adds 1.
    static ExpectedPixel at(const ReferenceFormat& format, const TestPicture& picture,
                            const ReferenceEncoder::Frame& frame, uint32_t x, uint32_t y,
                            unsigned destinationBits, bool monoDestination);
};
