/*
 * Builds, once, the table of every source format the tests cover. Each entry carries its library
 * code, kind, significant bits and packing, plus a 2x2 pattern for Bayer formats or a byte order
 * for byte-wise RGB. The parameterised suites take this table as their values and print each entry
 * by its name.
 */
#include "ReferenceFormats.h"

#include <LyrCommon/LyrCommonTypes.h>

namespace
{

using Kind = ReferenceFormat::Kind;
using Packing = ReferenceFormat::Packing;

void addBayerDepth(std::vector<ReferenceFormat>& formats, const std::string& suffix, unsigned bits,
                   Packing packing, uint32_t gr, uint32_t rg, uint32_t gb, uint32_t bg)
{
    // Each depth adds its four phases in the order GR, RG, GB, BG. The pattern string is read in
    // reading order by bayerChannel, so the pattern alone decides which channel each pixel
    // samples.
    formats.push_back({"BayerGR" + suffix, gr, Kind::Bayer, bits, packing, "GRBG", ""});
    formats.push_back({"BayerRG" + suffix, rg, Kind::Bayer, bits, packing, "RGGB", ""});
    formats.push_back({"BayerGB" + suffix, gb, Kind::Bayer, bits, packing, "GBRG", ""});
    formats.push_back({"BayerBG" + suffix, bg, Kind::Bayer, bits, packing, "BGGR", ""});
}

std::vector<ReferenceFormat> buildFormats()
{
    // Sixteen-bit RGB needs no order, since the encoder always writes R, G, B words. Each YUV kind
    // appears under two library codes, and both are encoded identically, so the test demands the
    // same layout from both names.
    std::vector<ReferenceFormat> f = {
        {"Mono8", LyrPixelFormatMono8, Kind::Mono, 8, Packing::Bytes, "", ""},
        {"Mono10", LyrPixelFormatMono10, Kind::Mono, 10, Packing::Words, "", ""},
        {"Mono10p", LyrPixelFormatMono10p, Kind::Mono, 10, Packing::BitStream, "", ""},
        {"Mono12", LyrPixelFormatMono12, Kind::Mono, 12, Packing::Words, "", ""},
        {"Mono12p", LyrPixelFormatMono12p, Kind::Mono, 12, Packing::BitStream, "", ""},
        {"Mono12Packed", LyrPixelFormatMono12Packed, Kind::Mono, 12, Packing::Packed12, "", ""},
        {"Mono14", LyrPixelFormatMono14, Kind::Mono, 14, Packing::Words, "", ""},
        {"Mono16", LyrPixelFormatMono16, Kind::Mono, 16, Packing::Words, "", ""},
        {"RGB8", LyrPixelFormatRgb8, Kind::Rgb8, 8, Packing::Bytes, "", "RGB"},
        {"BGR8", LyrPixelFormatBgr8, Kind::Rgb8, 8, Packing::Bytes, "", "BGR"},
        {"ARGB8", LyrPixelFormatArgb8, Kind::Rgb8, 8, Packing::Bytes, "", "RGBA"},
        {"BGRA8", LyrPixelFormatBgra8, Kind::Rgb8, 8, Packing::Bytes, "", "BGRA"},
        {"RGB16", LyrPixelFormatRgb16, Kind::Rgb16, 16, Packing::Words, "", ""},
        {"YUV411", LyrPixelFormatYuv411, Kind::Yuv411, 8, Packing::Bytes, "", ""},
        {"YCbCr411_8_CbYYCrYY", LyrPixelFormatYCbCr411_8_CbYYCrYY, Kind::Yuv411, 8, Packing::Bytes, "", ""},
        {"YUV422", LyrPixelFormatYuv422, Kind::Yuv422, 8, Packing::Bytes, "", ""},
        {"YCbCr422_8_CbYCrY", LyrPixelFormatYCbCr422_8_CbYCrY, Kind::Yuv422, 8, Packing::Bytes, "", ""},
        {"YUV444", LyrPixelFormatYuv444, Kind::Yuv444, 8, Packing::Bytes, "", ""},
        {"YCbCr8_CbYCr", LyrPixelFormatYCbCr8_CbYCr, Kind::Yuv444, 8, Packing::Bytes, "", ""},
    };
    // The 28 Bayer entries, seven depths by four phases, follow the 19 entries above, for 47
    // formats in all.
    addBayerDepth(f, "8", 8, Packing::Bytes, LyrPixelFormatBayerGR8, LyrPixelFormatBayerRG8,
                  LyrPixelFormatBayerGB8, LyrPixelFormatBayerBG8);
    addBayerDepth(f, "10", 10, Packing::Words, LyrPixelFormatBayerGR10, LyrPixelFormatBayerRG10,
                  LyrPixelFormatBayerGB10, LyrPixelFormatBayerBG10);
    addBayerDepth(f, "10p", 10, Packing::BitStream, LyrPixelFormatBayerGR10p, LyrPixelFormatBayerRG10p,
                  LyrPixelFormatBayerGB10p, LyrPixelFormatBayerBG10p);
    addBayerDepth(f, "12", 12, Packing::Words, LyrPixelFormatBayerGR12, LyrPixelFormatBayerRG12,
                  LyrPixelFormatBayerGB12, LyrPixelFormatBayerBG12);
    addBayerDepth(f, "12p", 12, Packing::BitStream, LyrPixelFormatBayerGR12p, LyrPixelFormatBayerRG12p,
                  LyrPixelFormatBayerGB12p, LyrPixelFormatBayerBG12p);
    addBayerDepth(f, "12Packed", 12, Packing::Packed12, LyrPixelFormatBayerGR12Packed,
                  LyrPixelFormatBayerRG12Packed, LyrPixelFormatBayerGB12Packed, LyrPixelFormatBayerBG12Packed);
    addBayerDepth(f, "16", 16, Packing::Words, LyrPixelFormatBayerGR16, LyrPixelFormatBayerRG16,
                  LyrPixelFormatBayerGB16, LyrPixelFormatBayerBG16);
    return f;
}

} // namespace

const std::vector<ReferenceFormat>& referenceFormats()
{
    // A function-local static is built on the first call only, so every call returns the same
    // vector.
    static const std::vector<ReferenceFormat> formats = buildFormats();
    return formats;
}

// gtest finds this overload and prints a parameter by its name instead of dumping its bytes.
void PrintTo(const ReferenceFormat& format, std::ostream* out)
{
    *out << format.name;
}
