#pragma once

#include "PixelFormatInfo.h"

#include <LyrImageTransform/LyrImageTransform.h>

#include <cstddef>
#include <cstdint>

namespace LyrTransform
{

// One checked conversion: what to read, what to write and which path the rows take.
struct TransformJob
{
    enum class Route : uint8_t
    {
        Samples,  // one sample per pixel, written as grey
        Demosaic, // Bayer mosaic to colour
        Colour,   // colour or YUV pixels
    };

    const PixelFormatInfo* source = nullptr;
    const PixelFormatInfo* destination = nullptr;
    Route route = Route::Samples;
    uint32_t width = 0;
    uint32_t height = 0;
    const uint8_t* sourceData = nullptr;
    uint32_t sourceStride = 0; // 0: rows continue the packed stream
    uint8_t* destinationData = nullptr;
    uint32_t destinationStride = 0;
    bool sixteenBit = false; // the destination's samples, and so the line type
    // The destination is far larger than the caches, so kernels that can write it past them.
    bool streamed = false;

    // Checks a source and destination record pair and fills the job from it. False when either
    // record is not one the library could have filled, the sizes differ or the buffers overlap.
    static bool fromRecords(const LyrImage* source, const LyrImage* destination, TransformJob& job);
};

} // namespace LyrTransform
