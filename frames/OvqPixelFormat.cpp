#include "OvqPixelFormat.h"

#include "lyr_transform_exception.h"

namespace Ovq
{
namespace
{
// The 12-bit grey format that packs two pixels into three bytes with the 12p layout.
bool Is12pLayout(LyrPixelFormatType format)
{
    switch (format)
    {
    case LyrPixelFormatBayerBG12p:
    case LyrPixelFormatBayerGB12p:
    case LyrPixelFormatBayerGR12p:
    case LyrPixelFormatBayerRG12p:
        return true;
    default:
        return false;
    }
}
} // namespace

bool IsRawPixelFormat(LyrPixelFormatType format)
{
    switch (format)
    {
    case LyrPixelFormatBayerGR8:
    case LyrPixelFormatBayerRG8:
    case LyrPixelFormatBayerGB8:
    case LyrPixelFormatBayerBG8:
    case LyrPixelFormatBayerBG10p:
    case LyrPixelFormatBayerGB10p:
    case LyrPixelFormatBayerGR10p:
    case LyrPixelFormatBayerRG10p:
    case LyrPixelFormatBayerGR12Packed:
    case LyrPixelFormatBayerRG12Packed:
    case LyrPixelFormatBayerGB12Packed:
    case LyrPixelFormatBayerBG12Packed:
    case LyrPixelFormatBayerBG12p:
    case LyrPixelFormatBayerGB12p:
    case LyrPixelFormatBayerGR12p:
    case LyrPixelFormatBayerRG12p:
    case LyrPixelFormatBayerGR10:
    case LyrPixelFormatBayerRG10:
    case LyrPixelFormatBayerGB10:
    case LyrPixelFormatBayerBG10:
    case LyrPixelFormatBayerGR12:
    case LyrPixelFormatBayerRG12:
    case LyrPixelFormatBayerGB12:
    case LyrPixelFormatBayerBG12:
    case LyrPixelFormatBayerGR16:
    case LyrPixelFormatBayerRG16:
    case LyrPixelFormatBayerGB16:
    case LyrPixelFormatBayerBG16:
        return true;
    default:
        return false;
    }
}

unsigned int GetUsedBits(LyrPixelFormatType format)
{
    // A 12-bit packed colour code some cameras send without a name of its own in our table.
    constexpr uint32_t kPacked12BitColour = 0x0230001A;
    if (static_cast<uint32_t>(format) == kPacked12BitColour)
    {
        return 12;
    }
    switch (format)
    {
    case LyrPixelFormatMono8:
    case LyrPixelFormatBayerGR8:
    case LyrPixelFormatBayerRG8:
    case LyrPixelFormatBayerGB8:
    case LyrPixelFormatBayerBG8:
    case LyrPixelFormatYuv411:
    case LyrPixelFormatYuv422:
    case LyrPixelFormatRgb8:
    case LyrPixelFormatBgr8:
    case LyrPixelFormatYuv444:
    case LyrPixelFormatArgb8:
    case LyrPixelFormatBgra8:
        return 8;
    case LyrPixelFormatMono10p:
    case LyrPixelFormatBayerBG10p:
    case LyrPixelFormatBayerGB10p:
    case LyrPixelFormatBayerGR10p:
    case LyrPixelFormatBayerRG10p:
    case LyrPixelFormatMono10:
    case LyrPixelFormatBayerGR10:
    case LyrPixelFormatBayerRG10:
    case LyrPixelFormatBayerGB10:
    case LyrPixelFormatBayerBG10:
        return 10;
    case LyrPixelFormatMono12Packed:
    case LyrPixelFormatBayerGR12Packed:
    case LyrPixelFormatBayerRG12Packed:
    case LyrPixelFormatBayerGB12Packed:
    case LyrPixelFormatBayerBG12Packed:
    case LyrPixelFormatMono12p:
    case LyrPixelFormatBayerBG12p:
    case LyrPixelFormatBayerGB12p:
    case LyrPixelFormatBayerGR12p:
    case LyrPixelFormatBayerRG12p:
    case LyrPixelFormatMono12:
    case LyrPixelFormatBayerGR12:
    case LyrPixelFormatBayerRG12:
    case LyrPixelFormatBayerGB12:
    case LyrPixelFormatBayerBG12:
        return 12;
    case LyrPixelFormatMono14:
        return 14;
    case LyrPixelFormatMono16:
    case LyrPixelFormatBayerGR16:
    case LyrPixelFormatBayerRG16:
    case LyrPixelFormatBayerGB16:
    case LyrPixelFormatBayerBG16:
    case LyrPixelFormatRgb16:
        return 16;
    default:
        throw lyr_transform_exception("GetUsedBits", "unknown pixel format", LyrErrorBadParameter);
    }
}

LyrPixelFormatType GetCompatibleMonoPixelFormatForRaw(LyrPixelFormatType format)
{
    if (!IsRawPixelFormat(format))
    {
        throw lyr_transform_exception("GetCompatibleMonoPixelFormatForRaw", "call for non raw format",
                                      LyrErrorBadParameter);
    }
    switch (LyrPixelFormatBitsPerPixel(format))
    {
    case 8:
        return LyrPixelFormatMono8;
    case 10:
        return LyrPixelFormatMono10p;
    case 12:
        // 12p and 12Packed order the nibbles of a pixel pair differently.
        return Is12pLayout(format) ? LyrPixelFormatMono12p : LyrPixelFormatMono12Packed;
    default:
        switch (GetUsedBits(format))
        {
        case 10:
            return LyrPixelFormatMono10;
        case 12:
            return LyrPixelFormatMono12;
        case 14:
            return LyrPixelFormatMono14;
        default:
            return LyrPixelFormatMono16;
        }
    }
}

unsigned long long GetRequiredBufferSize(LyrPixelFormatType format, unsigned int nWidth, unsigned int nHeight)
{
    const unsigned long long bits = static_cast<unsigned long long>(nWidth) * nHeight * LyrPixelFormatBitsPerPixel(format);
    return (bits + 7) / 8;
}
} // namespace Ovq
