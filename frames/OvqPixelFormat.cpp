#include "OvqPixelFormat.h"

#include "lyr_transform_exception.h"

#include <LyrCommon/LyrPixelFormats.h>
#include <LyrImageTransform/LyrImageTransform.h>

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
    const unsigned long long bits = static_cast<unsigned long long>(nWidth) * nHeight * LyrPixelFormatBitsPerPixel(format);
    return (bits + 7) / 8;
}
} // namespace Ovq
