/*
 * Predicts, for one pixel, the colour, the luma and the tolerance that a conversion of a reference
 * frame must meet. Mono and Bayer samples come from the encoder's own sampling. RGB values come
 * from the picture at the destination depth. YUV values come from the Y, U and V the encoder
 * actually stored.
 */
#include "ExpectedImage.h"

#include "Bt601.h"

namespace
{

// 8-bit outputs keep the most significant bits; 16-bit outputs keep the sample as it is.
int toDestination(int sample, unsigned sourceBits, unsigned destinationBits)
{
    // Example: a 12-bit sample 0xABC becomes 0xAB in an 8-bit output, while a 10-bit sample
    // reaches a 16-bit output unscaled.
    return destinationBits == 8 && sourceBits > 8 ? sample >> (sourceBits - 8) : sample;
}

Rgb shifted(const Rgb& p, unsigned shift)
{
    return {p.r >> shift, p.g >> shift, p.b >> shift};
}

} // namespace

ExpectedPixel ExpectedImage::at(const ReferenceFormat& format, const TestPicture& picture,
                                const ReferenceEncoder::Frame& frame, uint32_t x, uint32_t y,
                                unsigned destinationBits, bool monoDestination)
{
    // These cases give the stored sample itself as grey on all three channels, with zero
    // tolerance.
    const bool raw = format.kind == ReferenceFormat::Kind::Mono ||
                     (format.kind == ReferenceFormat::Kind::Bayer && monoDestination);
    if (raw)
    {
        const int v = toDestination(ReferenceEncoder::sampleAt(format, picture, x, y), format.bits, destinationBits);
        return {{v, v, v}, v, 0};
    }

    Rgb colour{};
    int tolerance = 0;
    const Rgb& p = picture.at(x, y);
    switch (format.kind)
    {
    case ReferenceFormat::Kind::Bayer:
    {
        const unsigned depth = destinationBits == 8 ? 8 : format.bits;
        colour = shifted(p, 16 - depth);
        // For a 12-bit Bayer source into a 16-bit output, depth is 12, the shift is 4 and the
        // tolerance is (700 >> 4) + 3 = 46.
        tolerance = destinationBits == 8 ? 4 : (700 >> (16 - depth)) + 3;
        break;
    }
    case ReferenceFormat::Kind::Rgb16:
        colour = destinationBits == 8 ? shifted(p, 8) : p;
        break;
    case ReferenceFormat::Kind::Yuv411:
    case ReferenceFormat::Kind::Yuv422:
    case ReferenceFormat::Kind::Yuv444:
    {
        // Predicting from the stored values rather than the picture keeps chroma averaging and
        // 8-bit rounding out of the tolerance.
        const ReferenceEncoder::Yuv& e = frame.yuv[size_t(y) * picture.width + x];
        colour = {Bt601::red(e.y, e.u, e.v), Bt601::green(e.y, e.u, e.v), Bt601::blue(e.y, e.u, e.v)};
        tolerance = 2;
        break;
    }
    default:
        // Rgb8 sources land here and keep only each channel's top byte, whatever the destination
        // depth, with zero tolerance.
        colour = shifted(p, 8);
        break;
    }
    const int maximum = destinationBits == 8 ? 255 : 65535;
    const int grey = Bt601::clampTo(Bt601::luma(colour.r, colour.g, colour.b), maximum);
    return {colour, grey, monoDestination ? tolerance + 1 : tolerance};
}
