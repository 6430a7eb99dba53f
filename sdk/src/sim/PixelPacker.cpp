/*
 * Converts one row of 16-bit RGB into a camera pixel format's bytes. PackRow picks the path by
 * family: mono and Bayer rows are reduced to one sample per pixel and handed to PackSamples, YUV
 * rows go to PackYuv, and RGB rows are packed inline. Every path writes sequentially into the
 * caller's buffer, which must hold the row size PixelFormatTable::RowBytes gives for the same
 * format and width. Nothing is kept between calls, so rows can be packed in any order as long as
 * each gets its own row index for the Bayer phase.
 */
#include "PixelPacker.h"

#include <algorithm>
#include <vector>

namespace LyrApi {
namespace sim {

namespace {

using Layout = PixelFormatTable::Layout;
using Phase = PixelFormatTable::Phase;

// The weights sum to 1000, so grey stays unchanged: 65535 in all three channels gives 65535 back.
// The largest product sum (1000 * 65535) still fits in 32 bits.
uint16_t Luma16(const uint16_t* pixel)
{
    return static_cast<uint16_t>((299u * pixel[0] + 587u * pixel[1] + 114u * pixel[2]) / 1000u);
}

// Channel (0 red, 1 green, 2 blue) of a Bayer site.
int BayerChannel(Phase phase, uint32_t x, uint32_t y)
{
    // Each row lists the channel at (even row, even column), (even, odd), (odd, even), (odd, odd).
    static const int kCells[4][4] = {
        {0, 1, 1, 2}, // RG: R G / G B
        {1, 0, 2, 1}, // GR: G R / B G
        {1, 2, 0, 1}, // GB: G B / R G
        {2, 1, 1, 0}, // BG: B G / G R
    };
    // Any phase other than the first three is treated as BG.
    const int index = phase == Phase::RG ? 0 : phase == Phase::GR ? 1 : phase == Phase::GB ? 2 : 3;
    // The row parity picks the upper or lower pair and the column parity picks within it: RG at x
    // = 1, y = 0 gives cell 1, green.
    return kCells[index][(y & 1) * 2 + (x & 1)];
}

uint8_t Clamp8(int value)
{
    // Clamped before narrowing, so an out-of-range YUV result saturates instead of wrapping: -3
    // becomes 0 and 260 becomes 255.
    return static_cast<uint8_t>(std::clamp(value, 0, 255));
}

} // namespace

void PixelPacker::PackSamples(const PixelFormatTable::Entry& format, const uint16_t* samples, uint32_t count, uint8_t* out)
{
    // Number of low bits to drop so that a 16-bit sample keeps only the format's most significant
    // bitsPerSample bits. For example, 10 bits gives a shift of 6.
    const uint32_t shift = 16 - format.bitsPerSample;
    switch (format.packing)
    {
    // Byte packing always keeps the top 8 bits, whatever bitsPerSample says.
    case Layout::Byte:
        for (uint32_t i = 0; i < count; ++i)
            out[i] = static_cast<uint8_t>(samples[i] >> 8);
        break;
    // One sample per two bytes, low byte first.
    case Layout::Word:
        for (uint32_t i = 0; i < count; ++i)
        {
            const uint16_t value = static_cast<uint16_t>(samples[i] >> shift);
            out[2 * i] = static_cast<uint8_t>(value);
            out[2 * i + 1] = static_cast<uint8_t>(value >> 8);
        }
        break;
    // Samples are appended to a bit accumulator starting at the least significant bit, and full
    // bytes are emitted as soon as 8 bits are available. At 10 bits, four samples (40 bits) come
    // out as five bytes. A count that is a multiple of 8 leaves no bits pending at the end.
    case Layout::LsbPacked:
    {
        uint64_t bits = 0;
        uint32_t filled = 0;
        for (uint32_t i = 0; i < count; ++i)
        {
            bits |= uint64_t(samples[i] >> shift) << filled;
            filled += format.bitsPerSample;
            while (filled >= 8)
            {
                *out++ = static_cast<uint8_t>(bits);
                bits >>= 8;
                filled -= 8;
            }
        }
        break;
    }
    // Two 12-bit samples share three bytes. The first byte holds the upper 8 bits of the first
    // sample, the middle byte holds its low nibble in bits 0 to 3 and the second sample's low
    // nibble in bits 4 to 7, and the last byte holds the upper 8 bits of the second sample.
    case Layout::Packed12:
        for (uint32_t i = 0; i + 1 < count; i += 2)
        {
            const uint16_t first = samples[i] >> 4;
            const uint16_t second = samples[i + 1] >> 4;
            *out++ = static_cast<uint8_t>(first >> 4);
            *out++ = static_cast<uint8_t>((first & 0x0F) | ((second & 0x0F) << 4));
            *out++ = static_cast<uint8_t>(second >> 4);
        }
        break;
    default:
        break;
    }
}

void PixelPacker::PackYuv(const PixelFormatTable::Entry& format, const uint16_t* rgb, uint32_t width, uint8_t* out)
{
    // Number of pixels that share one U and V pair: 4 for 4:1:1, 2 for 4:2:2, otherwise 1.
    const uint32_t group = format.packing == Layout::Yuv411 ? 4 : format.packing == Layout::Yuv422 ? 2 : 1;
    for (uint32_t x = 0; x < width; x += group)
    {
        int y[4] = {};
        int u = 0;
        int v = 0;
        for (uint32_t i = 0; i < group; ++i)
        {
            const uint16_t* pixel = rgb + 3 * (x + i);
            const int r = pixel[0] >> 8;
            const int g = pixel[1] >> 8;
            const int b = pixel[2] >> 8;
            // Luma coefficients scaled by 256 (77 + 150 + 29 = 256), so white (255, 255, 255)
            // gives Y = 255.
            y[i] = (77 * r + 150 * g + 29 * b) >> 8;
            // Chroma of each pixel is centred on 128, and the pixels of a group are summed here
            // and divided by the group size below. Grey pixels therefore give U = V = 128.
            u += ((-43 * r - 85 * g + 128 * b) >> 8) + 128;
            v += ((128 * r - 107 * g - 21 * b) >> 8) + 128;
        }
        const uint8_t cu = Clamp8(u / static_cast<int>(group));
        const uint8_t cv = Clamp8(v / static_cast<int>(group));
        switch (format.packing)
        {
        // 4:1:1 byte order is U Y Y V Y Y for each group of four pixels.
        case Layout::Yuv411:
            *out++ = cu;
            *out++ = Clamp8(y[0]);
            *out++ = Clamp8(y[1]);
            *out++ = cv;
            *out++ = Clamp8(y[2]);
            *out++ = Clamp8(y[3]);
            break;
        // 4:2:2 byte order is U Y V Y for each pair of pixels.
        case Layout::Yuv422:
            *out++ = cu;
            *out++ = Clamp8(y[0]);
            *out++ = cv;
            *out++ = Clamp8(y[1]);
            break;
        // Any other YUV packing writes U Y V for every pixel.
        default:
            *out++ = cu;
            *out++ = Clamp8(y[0]);
            *out++ = cv;
            break;
        }
    }
}

// rgb holds width pixels of three 16-bit samples each. The row index only matters for Bayer
// formats, where it selects the even or odd row of the colour pattern.
void PixelPacker::PackRow(const PixelFormatTable::Entry& format, const uint16_t* rgb, uint32_t width, uint32_t row,
                          uint8_t* out)
{
    switch (format.family)
    {
    case PixelFormatTable::Family::Mono:
    case PixelFormatTable::Family::Bayer:
    {
        // Mono takes the luminance of each pixel, and Bayer keeps only the channel its site in the
        // pattern samples. Either way the row becomes one 16-bit value per pixel, which
        // PackSamples then packs to the format's bit depth.
        std::vector<uint16_t> samples(width);
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint16_t* pixel = rgb + 3 * x;
            samples[x] = format.family == PixelFormatTable::Family::Mono ? Luma16(pixel)
                                                                         : pixel[BayerChannel(format.phase, x, row)];
        }
        PackSamples(format, samples.data(), width, out);
        return;
    }
    case PixelFormatTable::Family::Yuv:
        PackYuv(format, rgb, width, out);
        return;
    case PixelFormatTable::Family::Rgb:
        break;
    }
    // Only the RGB family reaches this loop, since the other families return above.
    for (uint32_t x = 0; x < width; ++x)
    {
        const uint16_t* pixel = rgb + 3 * x;
        switch (format.packing)
        {
        case Layout::Rgb8:
            *out++ = pixel[0] >> 8;
            *out++ = pixel[1] >> 8;
            *out++ = pixel[2] >> 8;
            break;
        case Layout::Bgr8:
            *out++ = pixel[2] >> 8;
            *out++ = pixel[1] >> 8;
            *out++ = pixel[0] >> 8;
            break;
        case Layout::Rgba8:
            *out++ = pixel[0] >> 8;
            *out++ = pixel[1] >> 8;
            *out++ = pixel[2] >> 8;
            *out++ = 0xFF;
            break;
        case Layout::Bgra8:
            *out++ = pixel[2] >> 8;
            *out++ = pixel[1] >> 8;
            *out++ = pixel[0] >> 8;
            *out++ = 0xFF;
            break;
        // Any other RGB packing writes each channel as a full 16-bit value, low byte first, which
        // gives 6 bytes per pixel.
        default:
            for (int c = 0; c < 3; ++c)
            {
                *out++ = static_cast<uint8_t>(pixel[c]);
                *out++ = static_cast<uint8_t>(pixel[c] >> 8);
            }
            break;
        }
    }
}

} // namespace sim
} // namespace LyrApi
