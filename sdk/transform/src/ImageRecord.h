#pragma once

#include "PixelFormatInfo.h"

#include <LyrImageTransform/LyrImageTransform.h>

namespace LyrTransform
{

// Fills and checks the 56-byte image description records.
class ImageRecord
{
public:
    // Fills every field but Size from the format and size; Data becomes null. Returns false, and
    // leaves the record untouched, for an empty or unaddressably large image.
    static bool describe(const PixelFormatInfo& format, uint32_t width, uint32_t height, LyrImage& image);

    // The format of a record that the library could have filled (with a caller-raised Stride and a
    // Data pointer), or null. A destination must also name a destination format.
    static const PixelFormatInfo* validate(const LyrImage* image, bool asDestination);

    // Bytes from the first to past the last byte the image occupies.
    static uint64_t extent(const LyrImage& image, const PixelFormatInfo& format);
};

} // namespace LyrTransform
