#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// The test's own, independent description of every source format, written from the PFNC
// definitions rather than from the library.
struct ReferenceFormat
{
    enum class Kind
    {
        Mono,
        Bayer,
        Rgb8,   // byte offsets of R, G, B (and alpha) in `order`
        Rgb16,
        Yuv411,
        Yuv422,
        Yuv444,
    };
    enum class Packing
    {
        Bytes,     // 8-bit samples
        Words,     // little-endian 16-bit containers
        BitStream, // LSB-first stream (10p, 12p)
        Packed12,  // GigE 12Packed
    };

    std::string name;
    uint32_t code;
    Kind kind;
    unsigned bits;          // significant bits per sample
    Packing packing = Packing::Bytes;
    std::string pattern;    // Bayer 2x2 pattern in reading order, e.g. "RGGB"
    std::string order;      // Rgb8 byte order, e.g. "BGRA"
};

const std::vector<ReferenceFormat>& referenceFormats();

// Test names and failure messages show the format by name.
void PrintTo(const ReferenceFormat& format, std::ostream* out);
