// What the driver makes of a filled buffer, from leader and trailer fields a camera chose and the
// bytes that arrived: status, geometry and sizes of the frame's record (ReceivedFrame, which the
// delivery thread uses). A record that says complete never claims an image larger than the
// frame's buffer or than what arrived (the chunk that carries it, for a chunk payload), nor one
// whose size wrapped; a refused one holds no image.

#include "aravis/ReceivedFrame.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using LyrApi::aravis::ReceivedFrame;
using LyrApi::detail::ChunkValue;
using LyrApi::detail::FrameData;

namespace
{

void check(bool condition)
{
    if (!condition)
    {
        std::abort();
    }
}

ReceivedFrame::Layout layout(FuzzedDataProvider& input)
{
    ReceivedFrame::Layout chosen;
    chosen.known = input.ConsumeBool();
    chosen.pixelFormat = input.ConsumeIntegral<uint32_t>();
    chosen.width = input.ConsumeIntegral<uint32_t>();
    chosen.height = input.ConsumeIntegral<uint32_t>();
    chosen.offsetX = input.ConsumeIntegral<uint32_t>();
    chosen.offsetY = input.ConsumeIntegral<uint32_t>();
    return chosen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    ReceivedFrame::Buffer buffer;
    buffer.status = static_cast<ArvBufferStatus>(input.ConsumeIntegralInRange<int>(ARV_BUFFER_STATUS_UNKNOWN, ARV_BUFFER_STATUS_ABORTED));
    buffer.payloadType = input.ConsumeIntegral<uint16_t>();
    buffer.leader = layout(input);
    buffer.frameId = input.ConsumeIntegral<uint64_t>();
    buffer.timestamp = input.ConsumeIntegral<uint64_t>();
    buffer.hasChunks = input.ConsumeBool();
    const uint32_t capacity = input.ConsumeIntegral<uint32_t>();
    ReceivedFrame::Layout chunkLayout = layout(input);

    // Chunk features that describe the image, from values of any size.
    std::vector<ChunkValue> values;
    for (const char* name : {"ChunkWidth", "ChunkHeight", "ChunkPixelFormat", "ChunkOffsetX"})
    {
        if (input.ConsumeBool())
        {
            ChunkValue value;
            value.name = name;
            value.type = input.ConsumeBool() ? ChunkValue::Type::Integer : ChunkValue::Type::Enumeration;
            value.integer = input.ConsumeIntegral<int64_t>();
            values.push_back(value);
        }
    }
    const ReceivedFrame::Layout fromChunks = ReceivedFrame::FromChunks(values);
    if (fromChunks.known)
    {
        chunkLayout = fromChunks;
    }

    // The payload the library kept: never more than the frame's buffer.
    const std::vector<uint8_t> payload = input.ConsumeRemainingBytes<uint8_t>();
    buffer.data = payload.data();
    buffer.size = std::min<size_t>(payload.size(), capacity);

    FrameData record;
    const ReceivedFrame::Verdict verdict = ReceivedFrame::Describe(buffer, capacity, chunkLayout, record);
    check(record.frameId == buffer.frameId && record.timestamp == buffer.timestamp);
    if (verdict == ReceivedFrame::Verdict::Refused)
    {
        check(record.status == LyrApi::LyrFrameStatusIncomplete && record.width == 0 && record.height == 0 && record.imageSize == 0);
        return 0;
    }
    if (record.status != LyrApi::LyrFrameStatusComplete)
    {
        return 0;
    }
    uint64_t bytes = 0;
    check(ReceivedFrame::ImageBytes(record.pixelFormat, record.width, record.height, bytes));
    check(bytes > 0 && bytes <= capacity && bytes <= buffer.size && record.imageSize == bytes);
    if (buffer.payloadType == ARV_BUFFER_PAYLOAD_TYPE_CHUNK_DATA)
    {
        uint64_t first = 0;
        check(ReceivedFrame::FirstChunkLength(buffer.data, buffer.size, first) && bytes <= first && first <= buffer.size);
    }
    return 0;
}
