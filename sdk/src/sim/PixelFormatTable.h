#pragma once

#include <LyrCommon/LyrPixelFormats.h>

#include <cstdint>
#include <string>

namespace LyrApi {
namespace sim {

// The pixel formats the simulated devices can send, in the order their PixelFormat feature lists
// them, and how many bytes a row takes.
class PixelFormatTable
{
public:
    using Family = LyrPixelFormats::Family;
    using Layout = LyrPixelFormats::Packing;
    using Phase = LyrPixelFormats::BayerPhase;
    using Entry = LyrPixelFormats::Facts;

    static const decltype(LyrPixelFormats::kTable)& Entries();
    static const Entry* Find(LyrPixelFormatType code);
    static const Entry* Find(const std::string& name);
    // Bytes of one row; widths are multiples of 8, so every layout fills whole bytes.
    static uint32_t RowBytes(LyrPixelFormatType code, uint32_t width);
};

} // namespace sim
} // namespace LyrApi
