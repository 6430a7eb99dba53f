#pragma once

#include <LyrCommon/LyrCommonTypes.h>

#include <cstdint>
#include <string>
#include <vector>

namespace LyrApi {
namespace sim {

// How the simulated devices lay out each pixel format they can send.
class PixelFormatTable
{
public:
    enum class Family { Mono, Bayer, Rgb, Yuv };
    enum class Layout
    {
        Byte,         // one byte per sample
        Word,         // two bytes per sample, little-endian, value in the low bits
        LsbPacked,    // PFNC "p": samples as one little-endian bit stream
        Packed12,     // two 12-bit samples in three bytes, the shared byte in the middle
        Rgb8,
        Bgr8,
        Rgba8,
        Bgra8,
        Rgb16,
        Yuv411,       // U Y Y V Y Y
        Yuv422,       // U Y V Y
        Yuv444,       // U Y V
    };
    // Bayer phase: colour of the top-left 2 x 2 cell, row by row.
    enum class Phase { None, RG, GR, GB, BG };

    struct Entry
    {
        const char* name;
        LyrPixelFormatType code;
        Family family;
        Layout layout;
        uint32_t bits; // significant bits per sample
        Phase phase;
    };

    static const std::vector<Entry>& Entries();
    static const Entry* Find(LyrPixelFormatType code);
    static const Entry* Find(const std::string& name);
    // Bytes of one row; widths are multiples of 8, so every layout fills whole bytes.
    static uint32_t RowBytes(LyrPixelFormatType code, uint32_t width);
};

} // namespace sim
} // namespace LyrApi
