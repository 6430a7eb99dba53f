/*
 * Shared error and pixel format codes for the SDK and the transform library. Both enums have a
 * fixed underlying type, so their size is known and they can be declared ahead.
 * LyrPixelFormatBitsPerPixel reads the memory size of a pixel straight from a format code, with no
 * table needed.
 */
#pragma once

// Types shared by the camera SDK (LyrApi) and the pixel-transform library (LyrImageTransform).
// Plain C++17, no dependencies.

#include <cstdint>

// Every SDK and transform operation returns one of these. 0 is success; errors are negative.
enum LyrErrorType : int32_t
{
    // Code that compares with LyrErrorSuccess, as the saving code does, treats every other value
    // as failure.
    LyrErrorSuccess                 = 0,
    LyrErrorInternalFault           = -1,
    LyrErrorApiNotStarted           = -2,
    LyrErrorNotFound                = -3,
    LyrErrorBadHandle               = -4,
    LyrErrorDeviceNotOpen           = -5,
    LyrErrorInvalidAccess           = -6,
    LyrErrorBadParameter            = -7,
    LyrErrorStructSize              = -8,
    LyrErrorMoreData                = -9,
    LyrErrorWrongType               = -10,
    LyrErrorInvalidValue            = -11,
    LyrErrorTimeout                 = -12,
    LyrErrorOther                   = -13,
    LyrErrorResources               = -14,
    LyrErrorInvalidCall             = -15,
    LyrErrorNoTL                    = -16,
    LyrErrorNotImplemented          = -17,
    LyrErrorNotSupported            = -18,
    LyrErrorIncomplete              = -19,
    LyrErrorIO                      = -20,
    LyrErrorValidValueSetNotPresent = -21,
    LyrErrorGenTLUnspecified        = -22,
    LyrErrorUnspecified             = -23,
    LyrErrorBusy                    = -24,
    LyrErrorNoData                  = -25,
    LyrErrorParsingChunkData        = -26,
    LyrErrorInUse                   = -27,
    LyrErrorUnknown                 = -28,
    LyrErrorXml                     = -29,
    LyrErrorNotAvailable            = -30,
    LyrErrorNotInitialized          = -31,
    LyrErrorInvalidAddress          = -32,
    LyrErrorAlready                 = -33,
    LyrErrorNoChunkData             = -34,
    LyrErrorUserCallbackException   = -35,
    LyrErrorFeaturesUnavailable     = -36,
    LyrErrorTLNotFound              = -37,
    // No enumerator has the value -38, so the values cannot be used as a contiguous index.
    LyrErrorAmbiguous               = -39,
    LyrErrorRetriesExceeded         = -40,
    LyrErrorInsufficientBufferCount = -41,
    LyrErrorActionLate              = -42,
    // The only value above zero; it still differs from LyrErrorSuccess and so counts as a failure.
    LyrErrorCustom                  = 1,
};

// GenICam pixel format naming convention (PFNC) codes. Bits 16..23 hold the bits per pixel,
// bits 24..31 the colour class (0x01 mono/raw, 0x02 colour).
enum LyrPixelFormatType : uint32_t
{
    // The upper two bytes follow the fields described above: 0x01 class, 0x08 bits per pixel.
    LyrPixelFormatMono8               = 0x01080001,
    // Mono10 occupies 16 bits per pixel (field 0x10) although only 10 are significant; the table's
    // bitsPerSample keeps the difference.
    LyrPixelFormatMono10              = 0x01100003,
    // Packed forms carry their true size: 0x0A is 10 bits per pixel.
    LyrPixelFormatMono10p             = 0x010A0046,
    LyrPixelFormatMono12              = 0x01100005,
    LyrPixelFormatMono12Packed        = 0x010C0006,
    LyrPixelFormatMono12p             = 0x010C0047,
    LyrPixelFormatMono14              = 0x01100025,
    LyrPixelFormatMono16              = 0x01100007,

    // Bayer mosaics share class 0x01 with grey formats, so the class byte alone cannot tell them
    // apart.
    LyrPixelFormatBayerGR8            = 0x01080008,
    LyrPixelFormatBayerRG8            = 0x01080009,
    LyrPixelFormatBayerGB8            = 0x0108000A,
    LyrPixelFormatBayerBG8            = 0x0108000B,
    LyrPixelFormatBayerGR10           = 0x0110000C,
    LyrPixelFormatBayerRG10           = 0x0110000D,
    LyrPixelFormatBayerGB10           = 0x0110000E,
    LyrPixelFormatBayerBG10           = 0x0110000F,
    LyrPixelFormatBayerGR12           = 0x01100010,
    LyrPixelFormatBayerRG12           = 0x01100011,
    LyrPixelFormatBayerGB12           = 0x01100012,
    LyrPixelFormatBayerBG12           = 0x01100013,
    LyrPixelFormatBayerGR12Packed     = 0x010C002A,
    LyrPixelFormatBayerRG12Packed     = 0x010C002B,
    LyrPixelFormatBayerGB12Packed     = 0x010C002C,
    LyrPixelFormatBayerBG12Packed     = 0x010C002D,
    LyrPixelFormatBayerGR16           = 0x0110002E,
    LyrPixelFormatBayerRG16           = 0x0110002F,
    LyrPixelFormatBayerGB16           = 0x01100030,
    LyrPixelFormatBayerBG16           = 0x01100031,
    LyrPixelFormatBayerBG10p          = 0x010A0052,
    LyrPixelFormatBayerGB10p          = 0x010A0054,
    LyrPixelFormatBayerGR10p          = 0x010A0056,
    LyrPixelFormatBayerRG10p          = 0x010A0058,
    LyrPixelFormatBayerBG12p          = 0x010C0053,
    LyrPixelFormatBayerGB12p          = 0x010C0055,
    LyrPixelFormatBayerGR12p          = 0x010C0057,
    LyrPixelFormatBayerRG12p          = 0x010C0059,

    // Colour class 0x02 with 0x18, 24 bits per pixel.
    LyrPixelFormatRgb8                = 0x02180014,
    LyrPixelFormatBgr8                = 0x02180015,
    LyrPixelFormatArgb8               = 0x02200016,
    LyrPixelFormatBgra8               = 0x02200017,
    LyrPixelFormatRgb16               = 0x02300033,
    LyrPixelFormatYuv411              = 0x020C001E,
    LyrPixelFormatYuv422              = 0x0210001F,
    LyrPixelFormatYuv444              = 0x02180020,
    LyrPixelFormatYCbCr411_8_CbYYCrYY = 0x020C003C,
    LyrPixelFormatYCbCr422_8_CbYCrY   = 0x02100043,
    LyrPixelFormatYCbCr8_CbYCr        = 0x0218003A,
};

// Bits one pixel occupies in memory, from the PFNC code's bits-per-pixel field.
constexpr uint32_t LyrPixelFormatBitsPerPixel(uint32_t format)
{
    // Example: 0x01100003 shifted right by 16 and masked gives 0x10, that is 16 bits.
    return (format >> 16) & 0xFFu;
}
