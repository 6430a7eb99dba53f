#pragma once

#include <cstdint>

namespace LyrTransform
{

// How one-sample-per-pixel formats (mono and Bayer) store their samples.
enum SamplePacking : uint8_t
{
    SamplePackingU8,        // one byte
    SamplePackingU16,       // little-endian 16-bit container, significant bits low
    SamplePackingP10,       // LSB-first bit stream, 4 pixels in 5 bytes
    SamplePackingP12,       // LSB-first bit stream, 2 pixels in 3 bytes
    SamplePackingP12Packed, // 2 pixels in 3 bytes: high 8 bits of each, low nibbles shared
    SamplePackingCount
};

// How colour formats store their pixels.
enum ColourPacking : uint8_t
{
    ColourPackingRgb8,
    ColourPackingBgr8,
    ColourPackingRgba8,
    ColourPackingBgra8,
    ColourPackingRgb16,
    ColourPackingYuv411,
    ColourPackingYuv422,
    ColourPackingYuv444,
    ColourPackingCount
};

// Channel order of a destination row.
enum OutputLayout : uint8_t
{
    OutputLayoutMono,
    OutputLayoutRgb,
    OutputLayoutBgr,
    OutputLayoutBgra,
    OutputLayoutCount
};

} // namespace LyrTransform
