// Chunk data as frames carry it behind the image. Any bytes read as a payload are either refused
// or read within them; and chunk values written behind an image of fuzzed size and content read
// back exactly as written, whatever the image bytes look like.

#include "core/ChunkLayout.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>
#include <vector>

using LyrApi::detail::ChunkLayout;
using LyrApi::detail::ChunkValue;

namespace
{

void checkRoundTrip(FuzzedDataProvider& input)
{
    const auto& definitions = ChunkLayout::Definitions();
    std::vector<ChunkLayout::Value> written;
    const size_t count = input.ConsumeIntegralInRange<size_t>(0, 2 * definitions.size());
    for (size_t k = 0; k < count; ++k)
    {
        const auto& definition = definitions[input.ConsumeIntegralInRange<size_t>(0, definitions.size() - 1)];
        ChunkLayout::Value value;
        value.selector = definition.selector;
        value.isFloat = definition.isFloat;
        value.integer = input.ConsumeIntegral<int64_t>();
        value.real = input.ConsumeFloatingPoint<double>();
        written.push_back(value);
    }
    const auto imageSize = input.ConsumeIntegralInRange<uint32_t>(0, 4096);
    std::vector<uint8_t> payload(imageSize + ChunkLayout::Size(written.size()));
    const std::vector<uint8_t> image = input.ConsumeBytes<uint8_t>(imageSize);
    std::copy(image.begin(), image.end(), payload.begin());
    ChunkLayout::Write(payload.data(), imageSize, written);

    std::vector<ChunkValue> read;
    if (ChunkLayout::Parse(payload.data(), static_cast<uint32_t>(payload.size()), read) != LyrErrorSuccess ||
        read.size() != written.size())
    {
        std::abort();
    }
    for (size_t k = 0; k < read.size(); ++k)
    {
        const ChunkLayout::Value& value = written[k];
        const bool same = value.isFloat ? read[k].type == ChunkValue::Type::Float && std::memcmp(&read[k].real, &value.real, sizeof value.real) == 0
                                        : read[k].type == ChunkValue::Type::Integer && read[k].integer == value.integer;
        if (!same || read[k].name != "Chunk" + value.selector)
        {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Exactly the input's bytes, so that a read past the payload is reported.
    const std::vector<uint8_t> payload(data, data + size);
    std::vector<ChunkValue> values;
    ChunkLayout::Parse(payload.data(), static_cast<uint32_t>(payload.size()), values);

    FuzzedDataProvider input(data, size);
    checkRoundTrip(input);
    return 0;
}
