#pragma once

#include "PixelFormatTable.h"

#include <cstdint>

namespace LyrApi {
namespace sim {

// Turns one row of 16-bit RGB (three samples per pixel) into one row of a camera pixel format:
// mono formats take the luminance, Bayer formats the colour of each pixel's site, YUV formats
// BT.601 luma and chroma (chroma shared by 2 or 4 neighbours).
class PixelPacker
{
public:
    // "row" decides the Bayer row phase; width is a multiple of 8.
    static void PackRow(const PixelFormatTable::Entry& format, const uint16_t* rgb, uint32_t width, uint32_t row,
                        uint8_t* out);

private:
    static void PackSamples(const PixelFormatTable::Entry& format, const uint16_t* samples, uint32_t count, uint8_t* out);
    static void PackYuv(const PixelFormatTable::Entry& format, const uint16_t* rgb, uint32_t width, uint8_t* out);
};

} // namespace sim
} // namespace LyrApi
