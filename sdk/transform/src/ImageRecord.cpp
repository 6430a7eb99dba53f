/*
 * Fills image records from a pixel-format entry and checks caller-supplied records. Validation
 * rebuilds the record that describe would produce for the same format and size and compares the
 * two field by field. BufferSize may be larger than the rebuilt value, and Stride is left to the
 * format's own rule.
 */
#include "ImageRecord.h"

namespace LyrTransform
{
namespace
{

// Far beyond any sensor, and small enough that no size computation overflows.
constexpr uint64_t kMaxPixels = uint64_t(1) << 40;

} // namespace

bool ImageRecord::describe(const PixelFormatInfo& format, uint32_t width, uint32_t height, LyrImage& image)
{
    // All checks come before the first write, so a refused record keeps its contents.
    if (width == 0 || height == 0 || uint64_t(width) * height > kMaxPixels)
    {
        return false;
    }
    const uint32_t stride = format.tightStride(width);
    // A zero tight stride is allowed for sources, whose rows then continue the stream, but refused
    // for destinations.
    if (stride == 0 && format.isDestination)
    {
        return false;
    }
    image.PixelFormat = format.code;
    image.Width = width;
    image.Height = height;
    image.Stride = stride;
    image.PixelLayout = format.pixelLayout;
    image.BitsPerPixel = format.bitsPerPixel;
    image.BitsPerSample = format.bitsPerSample;
    image.ChannelCount = format.channelCount;
    image.Reserved = 0;
    image.BufferSize = format.bufferSize(width, height);
    image.Data = nullptr;
    return true;
}

const PixelFormatInfo* ImageRecord::validate(const LyrImage* image, bool asDestination)
{
    // The record must be complete: the exact Size, a Data pointer and a zero Reserved field.
    if (image == nullptr || image->Size != sizeof(LyrImage) || image->Data == nullptr || image->Reserved != 0)
    {
        return nullptr;
    }
    const PixelFormatInfo* format = findPixelFormat(image->PixelFormat);
    if (format == nullptr || (asDestination && !format->isDestination))
    {
        return nullptr;
    }
    LyrImage expected{};
    if (!describe(*format, image->Width, image->Height, expected))
    {
        return nullptr;
    }
    // BufferSize is what the caller says the buffer holds: less than the geometry needs would
    // have the conversion read or write past it.
    const bool consistent = image->BufferSize >= expected.BufferSize &&
                            image->PixelLayout == expected.PixelLayout &&
                            image->BitsPerPixel == expected.BitsPerPixel &&
                            image->BitsPerSample == expected.BitsPerSample &&
                            image->ChannelCount == expected.ChannelCount &&
                            format->acceptsStride(image->Width, image->Stride, asDestination);
    return consistent ? format : nullptr;
}

uint64_t ImageRecord::extent(const LyrImage& image, const PixelFormatInfo& format)
{
    if (image.Stride == 0)
    {
        return format.bufferSize(image.Width, image.Height);
    }
    // Assumes Height of at least 1, which validate ensures. The last row needs only its tight
    // bytes; for example, Stride 4096, Height 3 and tight stride 3840 give 4096 × 2 + 3840 =
    // 12032.
    return uint64_t(image.Stride) * (image.Height - 1) + format.tightStride(image.Width);
}

} // namespace LyrTransform
