#pragma once

#include "PixelPacking.h"

#include <cstddef>
#include <cstdint>

namespace LyrTransform
{

// Row kernels of one sample type: uint8_t lines feed 8-bit destinations, uint16_t lines 16-bit
// ones. Sources are addressed as (base, first pixel, pixel count) so that packed streams whose
// rows start inside a byte group decode the same way as padded rows. Demosaic and mono lines are
// padded: index -1 and index width are readable.
template <typename T>
struct SampleKernels
{
    using DecodeSamples = void (*)(const uint8_t* base, size_t first, size_t count, unsigned bits, T* out);
    using DecodeColour = void (*)(const uint8_t* base, size_t first, size_t count, T* r, T* g, T* b);
    // k receives the row's own non-green colour, o the other one.
    using Demosaic = void (*)(const T* above, const T* row, const T* below, size_t width, T* k, T* g,
                              T* o);
    using WriteMono = void (*)(const T* grey, size_t width, uint8_t* out);
    using WritePlanar = void (*)(const T* r, const T* g, const T* b, size_t width, uint8_t* out);

    DecodeSamples decodeSamples[SamplePackingCount];
    DecodeColour decodeColour[ColourPackingCount];
    Demosaic demosaic[2]; // index 1: green on even columns
    WriteMono writeMono[OutputLayoutCount];
    WritePlanar writePlanar[OutputLayoutCount];
};

// Whole source rows straight into BGRA rows, the display path: no line leaves the first-level cache.
struct BgraKernels
{
    using Samples = void (*)(const uint8_t* base, size_t first, size_t count, unsigned bits, uint8_t* out);
    using Colour = void (*)(const uint8_t* base, size_t first, size_t count, uint8_t* out);
    using Demosaic = void (*)(const uint8_t* above, const uint8_t* row, const uint8_t* below, size_t width,
                              bool redRow, uint8_t* out);

    Samples samples[SamplePackingCount];
    Colour colour[ColourPackingCount];
    Demosaic demosaic[2]; // padded lines; index 1: green on even columns
    Demosaic demosaicUnpadded[2]; // rows read in place, such as the rows of an 8-bit Bayer frame
    // The same, written past the caches where a kernel can; the caller fences after its last row.
    Demosaic demosaicUnpaddedStreamed[2];
};

struct KernelTable
{
    SampleKernels<uint8_t> u8;
    SampleKernels<uint16_t> u16;
    BgraKernels bgra;
};

// Kernels built for the baseline x86-64 instruction set and for AVX2.
const KernelTable& baselineKernels();
const KernelTable& avx2Kernels();

// The fastest table this processor runs, chosen once.
const KernelTable& activeKernels();

} // namespace LyrTransform
