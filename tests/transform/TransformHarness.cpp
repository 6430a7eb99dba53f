/*
 * Runs conversions through the public API and reads pixels back from the result. convert describes
 * the source from a pixel format and the destination through describeDestination, by name or by
 * layout and bit depth. It then fills a buffer of the reported BufferSize and transforms into it.
 * pixel and alpha locate bytes in that buffer by the destination's Stride, and destinationCases
 * supplies the destinations the tests iterate over.
 */
#include "TransformHarness.h"

const std::vector<DestinationCase>& destinationCases()
{
    // The named cases leave layout 0 and are described from the string. The unnamed ones are
    // derived from the source image with the given layout and bits.
    static const std::vector<DestinationCase> cases = {
        {"BGRA32", "BGRA32", 0, 8, "BGRA"},
        {"BGR24", "BGR24", 0, 8, "BGR"},
        {"Mono8_REC601", "Mono8_REC601", 0, 8, "Y"},
        {"RGB8", "", LyrPixelLayoutRgb, 8, "RGB"},
        {"RGB16", "", LyrPixelLayoutRgb, 16, "RGB"},
        {"Mono16", "", LyrPixelLayoutMono, 16, "Y"},
    };
    return cases;
}

LyrErrorType TransformHarness::describeDestination(const DestinationCase& destination, const LyrImage& source,
                                                   LyrImage& image)
{
    image.Size = sizeof(LyrImage);
    if (!destination.name.empty())
    {
        return LyrSetImageInfoFromString(destination.name.c_str(), source.Width, source.Height, &image);
    }
    return LyrSetImageInfoFromInputImage(&source, destination.layout, destination.bits, &image);
}

TransformHarness::Result TransformHarness::convert(uint32_t format, uint32_t width, uint32_t height,
                                                   const std::vector<uint8_t>& frame,
                                                   const DestinationCase& destination, uint32_t threads)
{
    Result result;
    LyrImage source{};
    source.Size = sizeof(LyrImage);
    result.code = LyrSetImageInfoFromPixelFormat(format, width, height, &source);
    if (result.code == LyrErrorSuccess)
    {
        result.code = describeDestination(destination, source, result.destination);
    }
    // A failure in either description returns the code with bytes still empty, so callers must
    // check code before reading pixels.
    if (result.code != LyrErrorSuccess)
    {
        return result;
    }
    // The 0xA5 fill makes bytes that the transform leaves untouched recognisable.
    result.bytes.assign(result.destination.BufferSize, 0xA5);
    source.Data = const_cast<uint8_t*>(frame.data());
    result.destination.Data = result.bytes.data();
    // Exactly one parameter, the thread count, is passed; it defaults to 1 in the declaration.
    const LyrTransformParameter parameter{LyrTransformParameterThreadCount, threads};
    result.code = LyrImageTransform(&source, &result.destination, &parameter, 1);
    return result;
}

Rgb TransformHarness::pixel(const Result& result, const DestinationCase& destination, uint32_t x, uint32_t y)
{
    const size_t sampleBytes = destination.bits / 8;
    // The row start comes from Stride, and the pixel offset is x times channels times bytes per
    // sample. For BGRA32 that is 4 bytes per pixel, so x=3 starts at byte 12 of the row.
    const uint8_t* p = result.bytes.data() + size_t(y) * result.destination.Stride + x * destination.bytesPerPixel();
    auto sample = [&](char name) {
        // The channel's position in the byte order sets its offset: in "BGR", 'R' is at index 2.
        // 16-bit samples are read low byte first.
        const size_t index = destination.channels.find(name);
        const uint8_t* s = p + index * sampleBytes;
        return sampleBytes == 1 ? int(s[0]) : int(s[0] | (s[1] << 8));
    };
    if (destination.mono())
    {
        const int v = sample('Y');
        return {v, v, v};
    }
    return {sample('R'), sample('G'), sample('B')};
}

int TransformHarness::alpha(const Result& result, uint32_t x, uint32_t y)
{
    // Assumes 4-byte pixels with alpha as the fourth byte, which fits BGRA32 only.
    return result.bytes[size_t(y) * result.destination.Stride + size_t(x) * 4 + 3];
}
