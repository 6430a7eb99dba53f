/*
 * Renders a test picture, whose channels are treated as 16-bit, into the bytes of a camera frame
 * for each format kind. Mono and Bayer pixels each become one sample with the format's significant
 * bits, and packSamples then packs them. RGB pixels are written channel by channel, and 8-bit
 * channels take their top byte. YUV pixels are encoded with the double-precision BT.601 helpers,
 * and each pixel's Y, U and V are kept beside the bytes so that the expectations can use exactly
 * what was stored.
 */
#include "ReferenceEncoder.h"

#include "Bt601.h"

namespace
{

// Little-endian, low byte first: 0x0ABC is written as 0xBC, 0x0A.
void putWord(std::vector<uint8_t>& bytes, int value)
{
    bytes.push_back(uint8_t(value & 0xFF));
    bytes.push_back(uint8_t(value >> 8));
}

int channel(const Rgb& pixel, char name)
{
    // Any name other than 'R' or 'G' gives blue, so callers must handle alpha before calling this.
    return name == 'R' ? pixel.r : (name == 'G' ? pixel.g : pixel.b);
}

ReferenceEncoder::Yuv yuvOf(double r, double g, double b)
{
    return {Bt601::clampTo(Bt601::luma(r, g, b), 255), Bt601::clampTo(Bt601::cb(r, g, b), 255),
            Bt601::clampTo(Bt601::cr(r, g, b), 255)};
}

// Chroma groups of `groupPixels` pixels: the chroma is the mean over the pixels present, and a
// group cut short by the end of the frame is padded with zero luma.
ReferenceEncoder::Frame encodeYuvGroups(const TestPicture& picture, size_t groupPixels)
{
    ReferenceEncoder::Frame frame;
    const size_t count = picture.pixels.size();
    for (size_t first = 0; first < count; first += groupPixels)
    {
        // The last group may be short. With 7 pixels in groups of 4, the second group starts at 4
        // and holds 3 pixels.
        const size_t present = first + groupPixels <= count ? groupPixels : count - first;
        double r = 0, g = 0, b = 0;
        // The vector is sized to the whole group and zeroed, so the bytes of absent pixels carry
        // luma 0.
        std::vector<int> lumas(groupPixels, 0);
        for (size_t k = 0; k < present; ++k)
        {
            const Rgb& p = picture.pixels[first + k];
            r += p.r >> 8;
            g += p.g >> 8;
            b += p.b >> 8;
            lumas[k] = yuvOf(p.r >> 8, p.g >> 8, p.b >> 8).y;
        }
        // The chroma is converted once from the mean 8-bit colour, not averaged from each pixel's
        // own chroma.
        const ReferenceEncoder::Yuv mean = yuvOf(r / double(present), g / double(present), b / double(present));
        for (size_t k = 0; k < present; ++k)
        {
            // Only pixels that are present get an entry, so yuv holds one entry per pixel,
            // indexable as y * width + x.
            frame.yuv.push_back({lumas[k], mean.u, mean.v});
        }
        if (groupPixels == 2)
        {
            // The 4:2:2 group is written as U Y0 V Y1, and the 4:1:1 group below as U Y0 Y1 V Y2
            // Y3.
            frame.bytes.insert(frame.bytes.end(), {uint8_t(mean.u), uint8_t(lumas[0]), uint8_t(mean.v),
                                                   uint8_t(lumas[1])});
        }
        else
        {
            frame.bytes.insert(frame.bytes.end(), {uint8_t(mean.u), uint8_t(lumas[0]), uint8_t(lumas[1]),
                                                   uint8_t(mean.v), uint8_t(lumas[2]), uint8_t(lumas[3])});
        }
    }
    return frame;
}

} // namespace

char ReferenceEncoder::bayerChannel(const ReferenceFormat& format, uint32_t x, uint32_t y)
{
    // The pattern is read row-major over the 2x2 cell, so "RGGB" at (1, 1) uses index 3 and gives
    // 'B'.
    return format.pattern[(y % 2) * 2 + x % 2];
}

int ReferenceEncoder::sampleAt(const ReferenceFormat& format, const TestPicture& picture, uint32_t x, uint32_t y)
{
    const Rgb& p = picture.at(x, y);
    // For example, a 12-bit format keeps the top 12 bits of the 16-bit value, a shift of 4.
    const int value16 = format.kind == ReferenceFormat::Kind::Bayer
                            ? channel(p, bayerChannel(format, x, y))
                            : Bt601::clampTo(Bt601::luma(p.r, p.g, p.b), 65535);
    return value16 >> (16 - format.bits);
}

std::vector<uint8_t> ReferenceEncoder::packSamples(const ReferenceFormat& format, const std::vector<int>& samples)
{
    std::vector<uint8_t> bytes;
    switch (format.packing)
    {
    case ReferenceFormat::Packing::Bytes:
        // Each int is narrowed to a byte, which holds exactly because 8-bit samples already fit.
        bytes.assign(samples.begin(), samples.end());
        break;
    case ReferenceFormat::Packing::Words:
        for (int s : samples)
        {
            putWord(bytes, s);
        }
        break;
    case ReferenceFormat::Packing::BitStream:
        // The byte count rounds up to whole bytes: 3 samples of 10 bits take 30 bits, so 4 bytes.
        // Bit k of sample i lands at stream bit i * bits + k, least significant first.
        bytes.assign((samples.size() * format.bits + 7) / 8, 0);
        for (size_t i = 0; i < samples.size(); ++i)
        {
            for (unsigned k = 0; k < format.bits; ++k)
            {
                const size_t bit = i * format.bits + k;
                bytes[bit / 8] |= uint8_t(((samples[i] >> k) & 1) << (bit % 8));
            }
        }
        break;
    case ReferenceFormat::Packing::Packed12:
        // Pairs: high 8 bits of the first, both low nibbles (first pixel's low), high 8 bits of the
        // second. A last unpaired pixel needs only its first two bytes.
        for (size_t i = 0; i < samples.size(); i += 2)
        {
            const int a = samples[i];
            // An unpaired last sample pairs with 0, so the shared byte's high nibble is zero:
            // 0x456 alone becomes 0x45, 0x06.
            const int b = i + 1 < samples.size() ? samples[i + 1] : 0;
            bytes.push_back(uint8_t(a >> 4));
            bytes.push_back(uint8_t((a & 0x0F) | ((b & 0x0F) << 4)));
            if (i + 1 < samples.size())
            {
                bytes.push_back(uint8_t(b >> 4));
            }
        }
        break;
    }
    return bytes;
}

ReferenceEncoder::Frame ReferenceEncoder::encode(const ReferenceFormat& format, const TestPicture& picture)
{
    Frame frame;
    switch (format.kind)
    {
    case ReferenceFormat::Kind::Mono:
    case ReferenceFormat::Kind::Bayer:
    {
        std::vector<int> samples;
        for (uint32_t y = 0; y < picture.height; ++y)
        {
            for (uint32_t x = 0; x < picture.width; ++x)
            {
                // Samples are collected row by row, the order packSamples streams them in, so a
                // row of a packed format may start inside a byte.
                samples.push_back(sampleAt(format, picture, x, y));
            }
        }
        frame.bytes = packSamples(format, samples);
        break;
    }
    case ReferenceFormat::Kind::Rgb8:
        for (const Rgb& p : picture.pixels)
        {
            for (char c : format.order)
            {
                // An 'A' in the order string writes an opaque 255; every other letter writes that
                // channel's top byte.
                frame.bytes.push_back(c == 'A' ? uint8_t(255) : uint8_t(channel(p, c) >> 8));
            }
        }
        break;
    case ReferenceFormat::Kind::Rgb16:
        for (const Rgb& p : picture.pixels)
        {
            // Rgb16 always writes R, G, B words, whatever the format's order field holds.
            putWord(frame.bytes, p.r);
            putWord(frame.bytes, p.g);
            putWord(frame.bytes, p.b);
        }
        break;
    case ReferenceFormat::Kind::Yuv444:
        for (const Rgb& p : picture.pixels)
        {
            const Yuv yuv = yuvOf(p.r >> 8, p.g >> 8, p.b >> 8);
            frame.yuv.push_back(yuv);
            // Each pixel is written as U, Y, V.
            frame.bytes.insert(frame.bytes.end(), {uint8_t(yuv.u), uint8_t(yuv.y), uint8_t(yuv.v)});
        }
        break;
    case ReferenceFormat::Kind::Yuv422:
        frame = encodeYuvGroups(picture, 2);
        break;
    case ReferenceFormat::Kind::Yuv411:
        frame = encodeYuvGroups(picture, 4);
        break;
    }
    frame.bytes = std::vector<uint8_t>(frame.bytes); // capacity == size, for the sanitizer
    return frame;
}
