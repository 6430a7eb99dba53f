// LyrImageTransform with fuzzed source and destination records: every pixel format, any width and
// height, rows padded or not, records whose fields no longer match what the library filled in,
// buffers shorter and longer than the geometry needs, any thread count. Every buffer is a heap
// block of exactly the size the record declares (plus fuzzed slack), so a read or write past
// what the caller said it holds is reported. A conversion that succeeds must give the same
// pixels on one thread as on many.

#include "PixelFill.h"
#include "PixelFormatChoice.h"

#include <LyrImageTransform/LyrImageTransform.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

// Larger buffers only slow the run down; the code paths are the same.
constexpr uint64_t kMaxBufferBytes = uint64_t(4) << 20;

void describeDestination(FuzzedDataProvider& input, const LyrImage& source, LyrImage& destination)
{
    static const char* const kNames[] = {"BGRA32", "BGR24", "Mono8_REC601", "RGB8"};
    destination.Size = sizeof(LyrImage);
    if (input.ConsumeBool())
    {
        const char* name = kNames[input.ConsumeIntegralInRange<size_t>(0, std::size(kNames) - 1)];
        LyrSetImageInfoFromString(name, source.Width, source.Height, &destination);
    }
    else
    {
        const uint32_t layout = input.ConsumeIntegralInRange<uint32_t>(0, 9);
        const uint32_t bits = input.ConsumeBool() ? 8 : (input.ConsumeBool() ? 16 : input.ConsumeIntegral<uint32_t>());
        LyrSetImageInfoFromInputImage(&source, layout, bits, &destination);
    }
}

// What a caller might do to a record after the library filled it in.
void alter(FuzzedDataProvider& input, LyrImage& image)
{
    switch (input.ConsumeIntegralInRange<int>(0, 5))
    {
    case 1:
        image.Stride += input.ConsumeIntegralInRange<uint32_t>(0, 64);
        break;
    case 2:
        image.Stride = input.ConsumeIntegral<uint32_t>();
        break;
    case 3:
        image.BufferSize += input.ConsumeIntegralInRange<int64_t>(-64, 64);
        break;
    case 4:
        image.BufferSize = input.ConsumeIntegral<uint64_t>();
        break;
    case 5:
    {
        uint32_t* fields[] = {&image.Size, &image.PixelFormat, &image.Width, &image.Height, &image.PixelLayout,
                              &image.BitsPerPixel, &image.BitsPerSample, &image.ChannelCount, &image.Reserved};
        *fields[input.ConsumeIntegralInRange<size_t>(0, std::size(fields) - 1)] = input.ConsumeIntegral<uint32_t>();
        break;
    }
    default:
        break;
    }
}

// The bytes the caller must provide for a record: BufferSize, or Stride x Height with a raised
// Stride.
uint64_t declaredBytes(const LyrImage& image)
{
    return std::max<uint64_t>(image.BufferSize, uint64_t(image.Stride) * image.Height);
}

std::vector<LyrTransformParameter> chooseParameters(FuzzedDataProvider& input)
{
    std::vector<LyrTransformParameter> parameters(input.ConsumeIntegralInRange<size_t>(0, 2));
    for (LyrTransformParameter& parameter : parameters)
    {
        parameter.Type = input.ConsumeIntegralInRange<uint32_t>(0, 8) != 0 ? LyrTransformParameterThreadCount
                                                                             : input.ConsumeIntegral<uint32_t>();
        parameter.Value = input.ConsumeBool() ? input.ConsumeIntegralInRange<uint32_t>(0, 8) : input.ConsumeIntegral<uint32_t>();
    }
    return parameters;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    LyrImage source{};
    source.Size = sizeof(LyrImage);
    const uint32_t format = choosePixelFormat(input);
    const uint32_t width = chooseDimension(input, 256);
    const uint32_t height = chooseDimension(input, 256);
    LyrSetImageInfoFromPixelFormat(format, width, height, &source);
    LyrImage destination{};
    describeDestination(input, source, destination);
    alter(input, source);
    alter(input, destination);
    const std::vector<LyrTransformParameter> parameters = chooseParameters(input);

    if (declaredBytes(source) > kMaxBufferBytes || declaredBytes(destination) > kMaxBufferBytes)
    {
        return 0;
    }
    const uint64_t sourceBytes = declaredBytes(source) + input.ConsumeIntegralInRange<uint32_t>(0, 64);
    const uint64_t destinationBytes = declaredBytes(destination) + input.ConsumeIntegralInRange<uint32_t>(0, 64);
    const std::unique_ptr<uint8_t[]> sourceBuffer(new uint8_t[sourceBytes]);
    fillWithPattern(input.ConsumeRemainingBytes<uint8_t>(), sourceBuffer.get(), sourceBytes);
    const std::unique_ptr<uint8_t[]> converted(new uint8_t[destinationBytes]);
    std::memset(converted.get(), 0xA5, destinationBytes);
    source.Data = sourceBuffer.get();
    destination.Data = converted.get();

    const auto count = static_cast<uint32_t>(parameters.size());
    if (LyrImageTransform(&source, &destination, count != 0 ? parameters.data() : nullptr, count) != LyrErrorSuccess)
    {
        return 0;
    }
    const std::unique_ptr<uint8_t[]> reference(new uint8_t[destinationBytes]);
    std::memset(reference.get(), 0xA5, destinationBytes);
    destination.Data = reference.get();
    if (LyrImageTransform(&source, &destination, nullptr, 0) != LyrErrorSuccess ||
        std::memcmp(converted.get(), reference.get(), destinationBytes) != 0)
    {
        std::abort();
    }
    return 0;
}
