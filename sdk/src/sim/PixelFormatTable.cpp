/*
 * Forwards pixel-format lookups to the shared LyrPixelFormats table, and turns a format and width
 * into the byte length of one row.
 */
#include "PixelFormatTable.h"

namespace LyrApi {
namespace sim {

const decltype(LyrPixelFormats::kTable)& PixelFormatTable::Entries()
{
    return LyrPixelFormats::kTable;
}

const PixelFormatTable::Entry* PixelFormatTable::Find(LyrPixelFormatType code)
{
    return LyrPixelFormats::Find(code);
}

const PixelFormatTable::Entry* PixelFormatTable::Find(const std::string& name)
{
    return LyrPixelFormats::Find(std::string_view(name));
}

uint32_t PixelFormatTable::RowBytes(LyrPixelFormatType code, uint32_t width)
{
    // Widened to 64 bits before multiplying, then rounded up to whole bytes: width 10 at 12 bits
    // per pixel gives (120 + 7) / 8 = 15.
    return static_cast<uint32_t>((uint64_t(width) * LyrPixelFormatBitsPerPixel(code) + 7) / 8);
}

} // namespace sim
} // namespace LyrApi
