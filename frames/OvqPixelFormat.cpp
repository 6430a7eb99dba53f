#include "OvqPixelFormat.h"

#include "lyr_transform_exception.h"

#include <LyrCommon/LyrPixelFormats.h>
#include <LyrImageTransform/LyrImageTransform.h>

#include <climits>

namespace Ovq
{
bool IsRawPixelFormat(LyrPixelFormatType format)
{
    const LyrPixelFormats::Facts* facts = LyrPixelFormats::Find(format);
    return facts != nullptr && facts->family == LyrPixelFormats::Family::Bayer;
}

unsigned int GetUsedBits(LyrPixelFormatType format)
{
    // A 12-bit packed colour code some cameras send without a name of its own in our table.
    constexpr uint32_t kPacked12BitColour = 0x0230001A;
    if (static_cast<uint32_t>(format) == kPacked12BitColour)
    {
        return 12;
    }
    const LyrPixelFormats::Facts* facts = LyrPixelFormats::Find(format);
    if (facts == nullptr)
    {
        throw lyr_transform_exception("GetUsedBits", "unknown pixel format", LyrErrorBadParameter);
    }
    return facts->bitsPerSample;
}

LyrPixelFormatType GetCompatibleMonoPixelFormatForRaw(LyrPixelFormatType format)
{
    if (!IsRawPixelFormat(format))
    {
        throw lyr_transform_exception("GetCompatibleMonoPixelFormatForRaw", "call for non raw format",
                                      LyrErrorBadParameter);
    }
    return LyrPixelFormats::Find(format)->mono;
}

unsigned long long GetRequiredBufferSize(LyrPixelFormatType format, unsigned int nWidth, unsigned int nHeight)
{
    // What the conversion reads: it takes the grouped YUV formats in whole groups, so their last
    // pixels need the group's chroma bytes as well.
    LyrImage image{};
    image.Size = sizeof(LyrImage);
    if (LyrSetImageInfoFromPixelFormat(format, nWidth, nHeight, &image) == LyrErrorSuccess)
    {
        return image.BufferSize;
    }
    // A camera announces any geometry: a size that does not fit saturates, so that no buffer is
    // ever taken for big enough. Whole groups of eight pixels first, so that the bits of the
    // largest 8-bit image need not fit in 64 bits.
    const unsigned long long nPixels = static_cast<unsigned long long>(nWidth) * nHeight;
    const unsigned long long nBitsPerPixel = LyrPixelFormatBitsPerPixel(format);
    unsigned long long nBytes = 0;
    if (__builtin_mul_overflow(nPixels / 8, nBitsPerPixel, &nBytes)
        || __builtin_add_overflow(nBytes, (nPixels % 8 * nBitsPerPixel + 7) / 8, &nBytes))
    {
        return ULLONG_MAX;
    }
    return nBytes;
}
} // namespace Ovq
