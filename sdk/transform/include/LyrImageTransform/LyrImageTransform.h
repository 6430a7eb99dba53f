#pragma once

// Pixel-format conversion of camera frames into displayable or storable images.
//
// Usage: describe the source with LyrSetImageInfoFromPixelFormat, the destination with
// LyrSetImageInfoFromString or LyrSetImageInfoFromInputImage (set each record's Size to
// sizeof(LyrImage) first), set both Data pointers, then call LyrImageTransform. Every function
// returns LyrErrorSuccess, or LyrErrorBadParameter for any argument it cannot use, and then writes
// nothing; LyrImageTransform returns LyrErrorResources when it cannot get its few line buffers.
// The functions keep no state and may be called from any number of threads at once.
//
// Memory layouts are those of the GenICam pixel format naming convention: multi-byte samples are
// little-endian; the packed formats (…10p, …12p, …12Packed) and the grouped YUV formats form one
// continuous stream over the whole image unless the caller gives the source a row pitch (Stride).
// YUV and YCbCr sources use full-range BT.601.
//
// Results: 8-bit outputs of deeper sources hold the most significant 8 bits; 16-bit outputs keep
// the source's significant bits in the low bits. Bayer sources are demosaiced bilinearly for colour
// outputs; mono outputs of a Bayer source carry the raw mosaic as grey. Colour sources reach mono
// outputs as BT.601 luma. BGRA outputs are opaque.

#include <LyrCommon/LyrCommonTypes.h>

#include <cstddef>
#include <cstdint>

// The shared library exports only the functions marked so; everything else is compiled hidden.
#define LYRIMAGETRANSFORM_EXPORT __attribute__((visibility("default")))

// How the samples of one pixel are arranged, as stored in LyrImage::PixelLayout.
enum LyrPixelLayout : uint32_t
{
    LyrPixelLayoutMono   = 0, // one grey sample per pixel
    LyrPixelLayoutRaw    = 1, // one sample per pixel of a Bayer mosaic
    LyrPixelLayoutRgba   = 2, // R, G, B, A
    LyrPixelLayoutBgra   = 3, // B, G, R, A
    LyrPixelLayoutRgb    = 4, // R, G, B
    LyrPixelLayoutBgr    = 5, // B, G, R
    LyrPixelLayoutYuv411 = 6, // U, Y, Y, V, Y, Y per four pixels
    LyrPixelLayoutYuv422 = 7, // U, Y, V, Y per two pixels
    LyrPixelLayoutYuv444 = 8, // U, Y, V per pixel
};

// The image description record. The caller sets Size, the Set* functions fill every other field
// and leave Data null; the caller then sets Data. The caller may raise Stride to describe padded
// rows (for example a QImage whose rows are 32-bit aligned) and BufferSize to declare a larger
// buffer; all other fields must stay as filled. A record whose BufferSize is less than its
// geometry needs is refused.
struct LyrImage
{
    uint32_t Size;          // sizeof(LyrImage), 56
    uint32_t PixelFormat;   // PFNC code of the memory format
    uint32_t Width;         // pixels, at least 1
    uint32_t Height;        // rows, at least 1
    uint32_t Stride;        // bytes from one row start to the next; 0: rows continue the stream
    uint32_t PixelLayout;   // LyrPixelLayout
    uint32_t BitsPerPixel;  // bits one pixel occupies in memory, all channels together
    uint32_t BitsPerSample; // significant bits of one channel
    uint32_t ChannelCount;  // 1 mono or raw, 3 colour, 4 colour with alpha
    uint32_t Reserved;      // 0
    uint64_t BufferSize;    // bytes the image occupies with the Stride filled in by the library
    void*    Data;          // first byte of the pixels
};
static_assert(sizeof(LyrImage) == 56, "the image description record is 56 bytes on every platform");

// Options of LyrImageTransform, passed as an array of {Type, Value} pairs.
enum LyrTransformParameterType : uint32_t
{
    // Value: number of threads that convert bands of rows; 0 and 1 mean the calling thread only.
    LyrTransformParameterThreadCount = 1,
};

struct LyrTransformParameter
{
    uint32_t Type;  // LyrTransformParameterType
    uint32_t Value;
};

// Describes a camera frame of the given PFNC pixel format (any source format the library converts).
LYRIMAGETRANSFORM_EXPORT LyrErrorType LyrSetImageInfoFromPixelFormat(uint32_t pixelFormat, uint32_t width, uint32_t height,
                                            LyrImage* image);

// Describes a destination by name: "BGRA32" (B, G, R, A bytes, alpha opaque), "BGR24" or
// "Mono8_REC601" (BT.601 luma of colour sources).
LYRIMAGETRANSFORM_EXPORT LyrErrorType LyrSetImageInfoFromString(const char* name, uint32_t width, uint32_t height,
                                       LyrImage* image);

// Describes a destination of the input's size with the given layout and bits per sample:
// LyrPixelLayoutMono or LyrPixelLayoutRgb with 8 or 16 bits, LyrPixelLayoutBgr or
// LyrPixelLayoutBgra with 8 bits.
LYRIMAGETRANSFORM_EXPORT LyrErrorType LyrSetImageInfoFromInputImage(const LyrImage* input, uint32_t layout,
                                           uint32_t bitsPerSample, LyrImage* output);

// Converts source into destination. Both must be described by the functions above, have the same
// width and height and non-null Data; the source buffer must hold BufferSize bytes (or Stride ×
// Height with a raised Stride). parameters may be null when parameterCount is 0.
LYRIMAGETRANSFORM_EXPORT LyrErrorType LyrImageTransform(const LyrImage* source, const LyrImage* destination,
                               const LyrTransformParameter* parameters, uint32_t parameterCount);
