#pragma once

// What the SDK, the transform library and the viewer know about each camera pixel format. One
// table, so that names, sizes, Bayer phases and grey equivalents cannot drift apart between the
// simulation that produces frames and the code that converts, measures and names them.
// Plain C++17, no dependencies; everything is usable at compile time.

#include <LyrCommon/LyrCommonTypes.h>

#include <cstdint>
#include <string_view>

namespace LyrPixelFormats
{
enum class Family : uint8_t
{
    Mono,
    Bayer,
    Rgb,
    Yuv
};

// How the pixels of a row lie in memory.
enum class Packing : uint8_t
{
    Byte,      // one byte per sample
    Word,      // two bytes per sample, little-endian, value in the low bits
    LsbPacked, // the "p" formats: samples as one little-endian bit stream
    Packed12,  // two 12-bit samples in three bytes, the shared byte in the middle
    Rgb8,
    Bgr8,
    Rgba8,
    Bgra8,
    Rgb16,
    Yuv411, // U Y Y V Y Y
    Yuv422, // U Y V Y
    Yuv444, // U Y V
};

// Colour of the top-left 2 x 2 cell of a Bayer mosaic, row by row.
enum class BayerPhase : uint8_t
{
    None,
    RG,
    GR,
    GB,
    BG
};

struct Facts
{
    const char* name;
    LyrPixelFormatType code;
    Family family;
    Packing packing;
    uint32_t bitsPerPixel;  // memory one pixel occupies, as the code's bits-per-pixel field says
    uint32_t bitsPerSample; // significant bits of one sample
    BayerPhase phase;       // None unless the family is Bayer
    // The grey format with the same packing and depth: the format itself for grey formats, the
    // one a Bayer mosaic is shown as without colour interpolation, 0 for colour formats.
    LyrPixelFormatType mono;
};

namespace detail
{
constexpr LyrPixelFormatType kNoMono = LyrPixelFormatType(0);

constexpr Facts grey(const char* name, LyrPixelFormatType code, Packing packing, uint32_t bits)
{
    return {name, code, Family::Mono, packing, LyrPixelFormatBitsPerPixel(code), bits, BayerPhase::None, code};
}

constexpr Facts bayer(const char* name, LyrPixelFormatType code, Packing packing, uint32_t bits, BayerPhase phase,
                      LyrPixelFormatType mono)
{
    return {name, code, Family::Bayer, packing, LyrPixelFormatBitsPerPixel(code), bits, phase, mono};
}

constexpr Facts colour(const char* name, LyrPixelFormatType code, Family family, Packing packing, uint32_t bits)
{
    return {name, code, family, packing, LyrPixelFormatBitsPerPixel(code), bits, BayerPhase::None, kNoMono};
}
} // namespace detail

inline constexpr Facts kTable[] = {
    detail::grey("Mono8", LyrPixelFormatMono8, Packing::Byte, 8),
    detail::grey("Mono10", LyrPixelFormatMono10, Packing::Word, 10),
    detail::grey("Mono10p", LyrPixelFormatMono10p, Packing::LsbPacked, 10),
    detail::grey("Mono12", LyrPixelFormatMono12, Packing::Word, 12),
    detail::grey("Mono12Packed", LyrPixelFormatMono12Packed, Packing::Packed12, 12),
    detail::grey("Mono12p", LyrPixelFormatMono12p, Packing::LsbPacked, 12),
    detail::grey("Mono14", LyrPixelFormatMono14, Packing::Word, 14),
    detail::grey("Mono16", LyrPixelFormatMono16, Packing::Word, 16),

    detail::bayer("BayerGR8", LyrPixelFormatBayerGR8, Packing::Byte, 8, BayerPhase::GR, LyrPixelFormatMono8),
    detail::bayer("BayerRG8", LyrPixelFormatBayerRG8, Packing::Byte, 8, BayerPhase::RG, LyrPixelFormatMono8),
    detail::bayer("BayerGB8", LyrPixelFormatBayerGB8, Packing::Byte, 8, BayerPhase::GB, LyrPixelFormatMono8),
    detail::bayer("BayerBG8", LyrPixelFormatBayerBG8, Packing::Byte, 8, BayerPhase::BG, LyrPixelFormatMono8),
    detail::bayer("BayerGR10", LyrPixelFormatBayerGR10, Packing::Word, 10, BayerPhase::GR, LyrPixelFormatMono10),
    detail::bayer("BayerRG10", LyrPixelFormatBayerRG10, Packing::Word, 10, BayerPhase::RG, LyrPixelFormatMono10),
    detail::bayer("BayerGB10", LyrPixelFormatBayerGB10, Packing::Word, 10, BayerPhase::GB, LyrPixelFormatMono10),
    detail::bayer("BayerBG10", LyrPixelFormatBayerBG10, Packing::Word, 10, BayerPhase::BG, LyrPixelFormatMono10),
    detail::bayer("BayerGR10p", LyrPixelFormatBayerGR10p, Packing::LsbPacked, 10, BayerPhase::GR, LyrPixelFormatMono10p),
    detail::bayer("BayerRG10p", LyrPixelFormatBayerRG10p, Packing::LsbPacked, 10, BayerPhase::RG, LyrPixelFormatMono10p),
    detail::bayer("BayerGB10p", LyrPixelFormatBayerGB10p, Packing::LsbPacked, 10, BayerPhase::GB, LyrPixelFormatMono10p),
    detail::bayer("BayerBG10p", LyrPixelFormatBayerBG10p, Packing::LsbPacked, 10, BayerPhase::BG, LyrPixelFormatMono10p),
    detail::bayer("BayerGR12", LyrPixelFormatBayerGR12, Packing::Word, 12, BayerPhase::GR, LyrPixelFormatMono12),
    detail::bayer("BayerRG12", LyrPixelFormatBayerRG12, Packing::Word, 12, BayerPhase::RG, LyrPixelFormatMono12),
    detail::bayer("BayerGB12", LyrPixelFormatBayerGB12, Packing::Word, 12, BayerPhase::GB, LyrPixelFormatMono12),
    detail::bayer("BayerBG12", LyrPixelFormatBayerBG12, Packing::Word, 12, BayerPhase::BG, LyrPixelFormatMono12),
    detail::bayer("BayerGR12p", LyrPixelFormatBayerGR12p, Packing::LsbPacked, 12, BayerPhase::GR, LyrPixelFormatMono12p),
    detail::bayer("BayerRG12p", LyrPixelFormatBayerRG12p, Packing::LsbPacked, 12, BayerPhase::RG, LyrPixelFormatMono12p),
    detail::bayer("BayerGB12p", LyrPixelFormatBayerGB12p, Packing::LsbPacked, 12, BayerPhase::GB, LyrPixelFormatMono12p),
    detail::bayer("BayerBG12p", LyrPixelFormatBayerBG12p, Packing::LsbPacked, 12, BayerPhase::BG, LyrPixelFormatMono12p),
    detail::bayer("BayerGR12Packed", LyrPixelFormatBayerGR12Packed, Packing::Packed12, 12, BayerPhase::GR,
                  LyrPixelFormatMono12Packed),
    detail::bayer("BayerRG12Packed", LyrPixelFormatBayerRG12Packed, Packing::Packed12, 12, BayerPhase::RG,
                  LyrPixelFormatMono12Packed),
    detail::bayer("BayerGB12Packed", LyrPixelFormatBayerGB12Packed, Packing::Packed12, 12, BayerPhase::GB,
                  LyrPixelFormatMono12Packed),
    detail::bayer("BayerBG12Packed", LyrPixelFormatBayerBG12Packed, Packing::Packed12, 12, BayerPhase::BG,
                  LyrPixelFormatMono12Packed),
    detail::bayer("BayerGR16", LyrPixelFormatBayerGR16, Packing::Word, 16, BayerPhase::GR, LyrPixelFormatMono16),
    detail::bayer("BayerRG16", LyrPixelFormatBayerRG16, Packing::Word, 16, BayerPhase::RG, LyrPixelFormatMono16),
    detail::bayer("BayerGB16", LyrPixelFormatBayerGB16, Packing::Word, 16, BayerPhase::GB, LyrPixelFormatMono16),
    detail::bayer("BayerBG16", LyrPixelFormatBayerBG16, Packing::Word, 16, BayerPhase::BG, LyrPixelFormatMono16),

    detail::colour("RGB8", LyrPixelFormatRgb8, Family::Rgb, Packing::Rgb8, 8),
    detail::colour("BGR8", LyrPixelFormatBgr8, Family::Rgb, Packing::Bgr8, 8),
    // The code's layout is R, G, B, A although its name says ARGB.
    detail::colour("ARGB8", LyrPixelFormatArgb8, Family::Rgb, Packing::Rgba8, 8),
    detail::colour("BGRA8", LyrPixelFormatBgra8, Family::Rgb, Packing::Bgra8, 8),
    detail::colour("RGB16", LyrPixelFormatRgb16, Family::Rgb, Packing::Rgb16, 16),
    detail::colour("YUV411", LyrPixelFormatYuv411, Family::Yuv, Packing::Yuv411, 8),
    detail::colour("YUV422", LyrPixelFormatYuv422, Family::Yuv, Packing::Yuv422, 8),
    detail::colour("YUV444", LyrPixelFormatYuv444, Family::Yuv, Packing::Yuv444, 8),
    detail::colour("YCbCr411_8_CbYYCrYY", LyrPixelFormatYCbCr411_8_CbYYCrYY, Family::Yuv, Packing::Yuv411, 8),
    detail::colour("YCbCr422_8_CbYCrY", LyrPixelFormatYCbCr422_8_CbYCrY, Family::Yuv, Packing::Yuv422, 8),
    detail::colour("YCbCr8_CbYCr", LyrPixelFormatYCbCr8_CbYCr, Family::Yuv, Packing::Yuv444, 8),
};

// Null for a code or name the table does not hold.
constexpr const Facts* Find(uint32_t code)
{
    for (const Facts& facts : kTable)
    {
        if (facts.code == code)
        {
            return &facts;
        }
    }
    return nullptr;
}

constexpr const Facts* Find(std::string_view name)
{
    for (const Facts& facts : kTable)
    {
        if (name == facts.name)
        {
            return &facts;
        }
    }
    return nullptr;
}
} // namespace LyrPixelFormats
