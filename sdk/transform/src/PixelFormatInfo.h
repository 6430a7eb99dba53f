#pragma once

#include "PixelPacking.h"

#include <cstddef>
#include <cstdint>

namespace LyrTransform
{

enum class FormatFamily : uint8_t
{
    Mono,
    Bayer,
    Colour
};

// What the library knows about one PFNC pixel format: its memory layout and, for destinations,
// which output rows it takes.
struct PixelFormatInfo
{
    uint32_t code;
    FormatFamily family;
    uint8_t packing;        // SamplePacking for mono and Bayer, ColourPacking for colour
    uint32_t pixelLayout;   // LyrPixelLayout
    uint32_t bitsPerPixel;  // memory
    uint32_t bitsPerSample; // significant
    uint32_t channelCount;
    uint32_t groupPixels;   // pixels that share one group of bytes
    uint32_t groupBytes;
    bool redFirstRow;       // Bayer: row 0 holds red (else blue)
    bool greenFirstColumn;  // Bayer: column 0 of row 0 is green
    bool isDestination;
    OutputLayout output;    // destinations only

    // Row pitch when rows end on group boundaries; 0 when rows continue the packed stream.
    uint32_t tightStride(uint32_t width) const;
    // Bytes an image of that size occupies with the tight stride.
    uint64_t bufferSize(uint32_t width, uint32_t height) const;
    // Whether a caller-given pitch can address this format's rows; a destination needs a pitch.
    bool acceptsStride(uint32_t width, uint32_t stride, bool asDestination) const;
};

// Looks a PFNC code up; null for formats the library does not convert.
const PixelFormatInfo* findPixelFormat(uint32_t code);

// Finds the destination format of a layout and sample depth; null when there is none.
const PixelFormatInfo* findDestinationFormat(uint32_t pixelLayout, uint32_t bitsPerSample);

} // namespace LyrTransform
