#include "PixelFormatInfo.h"

#include <LyrImageTransform/LyrImageTransform.h>

#include <iterator>

namespace LyrTransform
{
namespace
{

struct SampleGeometry
{
    uint32_t bitsPerPixel;
    uint32_t groupPixels;
    uint32_t groupBytes;
};

constexpr SampleGeometry kSampleGeometry[SamplePackingCount] = {
    {8, 1, 1}, {16, 1, 2}, {10, 4, 5}, {12, 2, 3}, {12, 2, 3}};

constexpr SampleGeometry kColourGeometry[ColourPackingCount] = {
    {24, 1, 3}, {24, 1, 3}, {32, 1, 4}, {32, 1, 4}, {48, 1, 6}, {12, 4, 6}, {16, 2, 4}, {24, 1, 3}};

constexpr PixelFormatInfo mono(uint32_t code, SamplePacking packing, uint32_t bits)
{
    const SampleGeometry& g = kSampleGeometry[packing];
    return {code, FormatFamily::Mono, packing, LyrPixelLayoutMono, g.bitsPerPixel, bits, 1,
            g.groupPixels, g.groupBytes, false, false, false, OutputLayoutMono};
}

constexpr PixelFormatInfo monoDestination(uint32_t code, SamplePacking packing, uint32_t bits)
{
    PixelFormatInfo info = mono(code, packing, bits);
    info.isDestination = true;
    return info;
}

constexpr PixelFormatInfo bayer(uint32_t code, SamplePacking packing, uint32_t bits, bool redFirstRow,
                                bool greenFirstColumn)
{
    const SampleGeometry& g = kSampleGeometry[packing];
    return {code, FormatFamily::Bayer, packing, LyrPixelLayoutRaw, g.bitsPerPixel, bits, 1,
            g.groupPixels, g.groupBytes, redFirstRow, greenFirstColumn, false, OutputLayoutMono};
}

// The four phases of one Bayer depth, in the PFNC order GR, RG, GB, BG.
#define LYR_BAYER_FAMILY(gr, rg, gb, bg, packing, bits)                                            \
    bayer(gr, packing, bits, true, true), bayer(rg, packing, bits, true, false),                   \
        bayer(gb, packing, bits, false, true), bayer(bg, packing, bits, false, false)

constexpr PixelFormatInfo colour(uint32_t code, ColourPacking packing, uint32_t layout, uint32_t bits,
                                 uint32_t channels)
{
    const SampleGeometry& g = kColourGeometry[packing];
    return {code, FormatFamily::Colour, packing, layout, g.bitsPerPixel, bits, channels,
            g.groupPixels, g.groupBytes, false, false, false, OutputLayoutMono};
}

constexpr PixelFormatInfo colourDestination(uint32_t code, ColourPacking packing, uint32_t layout,
                                            uint32_t bits, uint32_t channels, OutputLayout output)
{
    PixelFormatInfo info = colour(code, packing, layout, bits, channels);
    info.isDestination = true;
    info.output = output;
    return info;
}

constexpr PixelFormatInfo kFormats[] = {
    monoDestination(LyrPixelFormatMono8, SamplePackingU8, 8),
    mono(LyrPixelFormatMono10, SamplePackingU16, 10),
    mono(LyrPixelFormatMono10p, SamplePackingP10, 10),
    mono(LyrPixelFormatMono12, SamplePackingU16, 12),
    mono(LyrPixelFormatMono12p, SamplePackingP12, 12),
    mono(LyrPixelFormatMono12Packed, SamplePackingP12Packed, 12),
    mono(LyrPixelFormatMono14, SamplePackingU16, 14),
    monoDestination(LyrPixelFormatMono16, SamplePackingU16, 16),

    LYR_BAYER_FAMILY(LyrPixelFormatBayerGR8, LyrPixelFormatBayerRG8, LyrPixelFormatBayerGB8,
                     LyrPixelFormatBayerBG8, SamplePackingU8, 8),
    LYR_BAYER_FAMILY(LyrPixelFormatBayerGR10, LyrPixelFormatBayerRG10, LyrPixelFormatBayerGB10,
                     LyrPixelFormatBayerBG10, SamplePackingU16, 10),
    LYR_BAYER_FAMILY(LyrPixelFormatBayerGR10p, LyrPixelFormatBayerRG10p, LyrPixelFormatBayerGB10p,
                     LyrPixelFormatBayerBG10p, SamplePackingP10, 10),
    LYR_BAYER_FAMILY(LyrPixelFormatBayerGR12, LyrPixelFormatBayerRG12, LyrPixelFormatBayerGB12,
                     LyrPixelFormatBayerBG12, SamplePackingU16, 12),
    LYR_BAYER_FAMILY(LyrPixelFormatBayerGR12p, LyrPixelFormatBayerRG12p, LyrPixelFormatBayerGB12p,
                     LyrPixelFormatBayerBG12p, SamplePackingP12, 12),
    LYR_BAYER_FAMILY(LyrPixelFormatBayerGR12Packed, LyrPixelFormatBayerRG12Packed,
                     LyrPixelFormatBayerGB12Packed, LyrPixelFormatBayerBG12Packed,
                     SamplePackingP12Packed, 12),
    LYR_BAYER_FAMILY(LyrPixelFormatBayerGR16, LyrPixelFormatBayerRG16, LyrPixelFormatBayerGB16,
                     LyrPixelFormatBayerBG16, SamplePackingU16, 16),

    colourDestination(LyrPixelFormatRgb8, ColourPackingRgb8, LyrPixelLayoutRgb, 8, 3, OutputLayoutRgb),
    colourDestination(LyrPixelFormatBgr8, ColourPackingBgr8, LyrPixelLayoutBgr, 8, 3, OutputLayoutBgr),
    // PFNC lays this code out as R, G, B, A although the viewer names it ARGB8.
    colour(LyrPixelFormatArgb8, ColourPackingRgba8, LyrPixelLayoutRgba, 8, 4),
    colourDestination(LyrPixelFormatBgra8, ColourPackingBgra8, LyrPixelLayoutBgra, 8, 4,
                      OutputLayoutBgra),
    colourDestination(LyrPixelFormatRgb16, ColourPackingRgb16, LyrPixelLayoutRgb, 16, 3,
                      OutputLayoutRgb),
    colour(LyrPixelFormatYuv411, ColourPackingYuv411, LyrPixelLayoutYuv411, 8, 3),
    colour(LyrPixelFormatYCbCr411_8_CbYYCrYY, ColourPackingYuv411, LyrPixelLayoutYuv411, 8, 3),
    colour(LyrPixelFormatYuv422, ColourPackingYuv422, LyrPixelLayoutYuv422, 8, 3),
    colour(LyrPixelFormatYCbCr422_8_CbYCrY, ColourPackingYuv422, LyrPixelLayoutYuv422, 8, 3),
    colour(LyrPixelFormatYuv444, ColourPackingYuv444, LyrPixelLayoutYuv444, 8, 3),
    colour(LyrPixelFormatYCbCr8_CbYCr, ColourPackingYuv444, LyrPixelLayoutYuv444, 8, 3),
};

#undef LYR_BAYER_FAMILY

} // namespace

uint32_t PixelFormatInfo::tightStride(uint32_t width) const
{
    if (width % groupPixels != 0)
    {
        return 0;
    }
    const uint64_t bytes = uint64_t(width / groupPixels) * groupBytes;
    return bytes > UINT32_MAX ? 0 : uint32_t(bytes);
}

uint64_t PixelFormatInfo::bufferSize(uint32_t width, uint32_t height) const
{
    const uint32_t stride = tightStride(width);
    if (stride != 0)
    {
        return uint64_t(stride) * height;
    }
    const uint64_t pixels = uint64_t(width) * height;
    if (family == FormatFamily::Colour)
    {
        // Grouped YUV keeps whole groups: the last pixels still need their chroma bytes.
        return (pixels + groupPixels - 1) / groupPixels * groupBytes;
    }
    return (pixels * bitsPerPixel + 7) / 8;
}

bool PixelFormatInfo::acceptsStride(uint32_t width, uint32_t stride, bool asDestination) const
{
    if (stride == 0)
    {
        return !asDestination;
    }
    const uint32_t tight = tightStride(width);
    return tight != 0 && stride >= tight;
}

const PixelFormatInfo* findPixelFormat(uint32_t code)
{
    for (const PixelFormatInfo& info : kFormats)
    {
        if (info.code == code)
        {
            return &info;
        }
    }
    return nullptr;
}

const PixelFormatInfo* findDestinationFormat(uint32_t pixelLayout, uint32_t bitsPerSample)
{
    for (const PixelFormatInfo& info : kFormats)
    {
        if (info.isDestination && info.pixelLayout == pixelLayout && info.bitsPerSample == bitsPerSample)
        {
            return &info;
        }
    }
    return nullptr;
}

} // namespace LyrTransform
