/*
 * Builds one PixelFormatInfo at compile time for each entry of LyrPixelFormats::kTable and answers
 * lookups over that array. Mono and Bayer entries take their group geometry from the sample
 * packing, and colour entries take theirs from the colour packing. Only the six codes listed as
 * destinations get isDestination and, for colour, their output order. The stride and size methods
 * derive row pitch and buffer size from the group geometry, and the lookups return the first match
 * in table order.
 */
#include "PixelFormatInfo.h"

#include <LyrCommon/LyrPixelFormats.h>
#include <LyrImageTransform/LyrImageTransform.h>

#include <array>
#include <iterator>
#include <utility>

namespace LyrTransform
{
namespace
{

using LyrPixelFormats::BayerPhase;
using LyrPixelFormats::Facts;
using LyrPixelFormats::Family;
using LyrPixelFormats::Packing;

struct SampleGeometry
{
    uint32_t groupPixels;
    uint32_t groupBytes;
};

// Indexed by SamplePacking, so the order must follow that enum: pixels and bytes per group, e.g.
// P10 packs 4 pixels in 5 bytes and both 12-bit forms pack 2 in 3.
constexpr SampleGeometry kSampleGeometry[SamplePackingCount] = {{1, 1}, {1, 2}, {4, 5}, {2, 3}, {2, 3}};

// Indexed by ColourPacking in enum order; e.g. Yuv411 shares 6 bytes among 4 pixels and Yuv422
// shares 4 bytes among 2.
constexpr SampleGeometry kColourGeometry[ColourPackingCount] = {
    {1, 3}, {1, 3}, {1, 4}, {1, 4}, {1, 6}, {4, 6}, {2, 4}, {1, 3}};

constexpr SamplePacking samplePacking(const Facts& facts)
{
    switch (facts.packing)
    {
    case Packing::Byte:
        return SamplePackingU8;
    case Packing::Word:
        return SamplePackingU16;
    case Packing::LsbPacked:
        // LsbPacked at any depth other than 10 maps to P12, and every packing not listed falls to
        // P12Packed.
        return facts.bitsPerSample == 10 ? SamplePackingP10 : SamplePackingP12;
    default:
        return SamplePackingP12Packed;
    }
}

struct ColourDescription
{
    ColourPacking packing;
    uint32_t pixelLayout;
    uint32_t channelCount;
    OutputLayout output;
};

// Any packing not matched here is described as Yuv444.
constexpr ColourDescription colourDescription(Packing packing)
{
    switch (packing)
    {
    case Packing::Rgb8:
        return {ColourPackingRgb8, LyrPixelLayoutRgb, 3, OutputLayoutRgb};
    case Packing::Bgr8:
        return {ColourPackingBgr8, LyrPixelLayoutBgr, 3, OutputLayoutBgr};
    case Packing::Rgba8:
        return {ColourPackingRgba8, LyrPixelLayoutRgba, 4, OutputLayoutMono};
    case Packing::Bgra8:
        return {ColourPackingBgra8, LyrPixelLayoutBgra, 4, OutputLayoutBgra};
    case Packing::Rgb16:
        return {ColourPackingRgb16, LyrPixelLayoutRgb, 3, OutputLayoutRgb};
    case Packing::Yuv411:
        return {ColourPackingYuv411, LyrPixelLayoutYuv411, 3, OutputLayoutMono};
    case Packing::Yuv422:
        return {ColourPackingYuv422, LyrPixelLayoutYuv422, 3, OutputLayoutMono};
    default:
        return {ColourPackingYuv444, LyrPixelLayoutYuv444, 3, OutputLayoutMono};
    }
}

// The formats the library writes as well as reads.
constexpr bool isDestination(uint32_t code)
{
    for (const uint32_t destination : {LyrPixelFormatMono8, LyrPixelFormatMono16, LyrPixelFormatRgb8,
                                       LyrPixelFormatBgr8, LyrPixelFormatBgra8, LyrPixelFormatRgb16})
    {
        if (destination == code)
        {
            return true;
        }
    }
    return false;
}

constexpr PixelFormatInfo describe(const Facts& facts)
{
    const bool destination = isDestination(facts.code);
    if (facts.family == Family::Mono || facts.family == Family::Bayer)
    {
        const SamplePacking packing = samplePacking(facts);
        const SampleGeometry& g = kSampleGeometry[packing];
        const bool bayer = facts.family == Family::Bayer;
        // Bayer phase flags: redFirstRow holds for RG and GR, greenFirstColumn for GR and GB, and
        // a mono entry has both false.
        return {facts.code,
                bayer ? FormatFamily::Bayer : FormatFamily::Mono,
                packing,
                bayer ? uint32_t(LyrPixelLayoutRaw) : uint32_t(LyrPixelLayoutMono),
                facts.bitsPerPixel,
                facts.bitsPerSample,
                1,
                g.groupPixels,
                g.groupBytes,
                facts.phase == BayerPhase::RG || facts.phase == BayerPhase::GR,
                facts.phase == BayerPhase::GR || facts.phase == BayerPhase::GB,
                destination,
                OutputLayoutMono};
    }
    const ColourDescription colour = colourDescription(facts.packing);
    const SampleGeometry& g = kColourGeometry[colour.packing];
    // A colour format outside the destination list keeps OutputLayoutMono as its output.
    return {facts.code,
            FormatFamily::Colour,
            colour.packing,
            colour.pixelLayout,
            facts.bitsPerPixel,
            facts.bitsPerSample,
            colour.channelCount,
            g.groupPixels,
            g.groupBytes,
            false,
            false,
            destination,
            destination ? colour.output : OutputLayoutMono};
}

// Expands the index pack so every kTable entry is described in one constexpr initialiser, keeping
// kFormats in table order.
template <std::size_t... I>
constexpr std::array<PixelFormatInfo, sizeof...(I)> describeAll(std::index_sequence<I...>)
{
    return {describe(LyrPixelFormats::kTable[I])...};
}

constexpr auto kFormats = describeAll(std::make_index_sequence<std::size(LyrPixelFormats::kTable)>());


} // namespace

// Returns 0 when the width is not a whole number of groups (width 6 in P10's 4-pixel groups) or
// the pitch exceeds 32 bits; width 8 in P10 gives 2 groups of 5, so 10 bytes. Width 0 also gives
// 0.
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
    // Without a tight stride, rows run on in one packed stream, so the size comes from the total
    // pixel count; e.g. Yuv411 at 6 by 1 needs (6 + 3) / 4 = 2 groups, so 12 bytes.
    if (family == FormatFamily::Colour)
    {
        // Grouped YUV keeps whole groups: the last pixels still need their chroma bytes.
        return (pixels + groupPixels - 1) / groupPixels * groupBytes;
    }
    // Bit-stream formats round the total bits up: 12 pixels at 10 bits take (120 + 7) / 8 = 15
    // bytes.
    return (pixels * bitsPerPixel + 7) / 8;
}

bool PixelFormatInfo::acceptsStride(uint32_t width, uint32_t stride, bool asDestination) const
{
    // Stride 0 means the packed stream, which a source may use but a destination may not.
    if (stride == 0)
    {
        return !asDestination;
    }
    const uint32_t tight = tightStride(width);
    // A given pitch needs whole groups per row and room for at least one tight row.
    return tight != 0 && stride >= tight;
}

// Returns a pointer into the static kFormats array, so it stays valid for the program's life.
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

// LyrPixelLayoutRgb matches both Rgb8 and Rgb16, so bitsPerSample decides between them; without a
// destination match the result is null.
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
