#include "ReceivedFrame.h"

#include <algorithm>
#include <string>

namespace LyrApi {
namespace aravis {

using detail::ChunkValue;
using detail::FrameData;

namespace {

LyrFrameStatusType StatusOf(ArvBufferStatus status)
{
    switch (status)
    {
    case ARV_BUFFER_STATUS_SUCCESS: return LyrFrameStatusComplete;
    case ARV_BUFFER_STATUS_SIZE_MISMATCH: return LyrFrameStatusTooSmall;
    default: return LyrFrameStatusIncomplete;
    }
}

uint32_t BigEndian32(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

void ClearImage(FrameData& data)
{
    data.width = data.height = 0;
    data.offsetX = data.offsetY = 0;
    data.imageSize = 0;
}

bool Fits32(int64_t value)
{
    return value >= 0 && value <= int64_t(UINT32_MAX);
}

} // namespace

bool ReceivedFrame::ImageBytes(uint32_t pixelFormat, uint32_t width, uint32_t height, uint64_t& bytes)
{
    // Packed formats end on a partly used byte.
    uint64_t bits = 0;
    if (__builtin_mul_overflow(uint64_t(width) * height, uint64_t(ARV_PIXEL_FORMAT_BIT_PER_PIXEL(pixelFormat)), &bits))
        return false;
    bytes = bits / 8 + (bits % 8 != 0 ? 1 : 0);
    return true;
}

bool ReceivedFrame::FirstChunkLength(const uint8_t* data, size_t size, uint64_t& length)
{
    if (data == nullptr)
        return false;
    // Every step goes back by at least one trailer, so the walk ends after size / 8 steps.
    size_t end = size;
    while (end >= 8)
    {
        const uint32_t chunkLength = BigEndian32(data + end - 4);
        if (chunkLength > end - 8)
            return false;
        const size_t start = end - 8 - chunkLength;
        if (start == 0)
        {
            length = chunkLength;
            return true;
        }
        end = start;
    }
    return false;
}

ReceivedFrame::Layout ReceivedFrame::FromChunks(const std::vector<ChunkValue>& values)
{
    Layout layout;
    int found = 0;
    for (const ChunkValue& value : values)
    {
        if (value.type != ChunkValue::Type::Integer && value.type != ChunkValue::Type::Enumeration)
            continue;
        uint32_t* field = value.name == "ChunkWidth"         ? &layout.width
                          : value.name == "ChunkHeight"      ? &layout.height
                          : value.name == "ChunkPixelFormat" ? &layout.pixelFormat
                          : value.name == "ChunkOffsetX"     ? &layout.offsetX
                          : value.name == "ChunkOffsetY"     ? &layout.offsetY
                                                             : nullptr;
        if (field == nullptr || !Fits32(value.integer))
            continue;
        *field = static_cast<uint32_t>(value.integer);
        if (field == &layout.width || field == &layout.height || field == &layout.pixelFormat)
            ++found;
    }
    layout.known = found == 3;
    return layout;
}

ReceivedFrame::Verdict ReceivedFrame::Describe(const Buffer& buffer, uint32_t capacity, const Layout& chunkLayout, FrameData& data)
{
    data.status = StatusOf(buffer.status);
    data.frameId = buffer.frameId;
    data.timestamp = buffer.timestamp;
    data.hasChunkData = buffer.hasChunks;
    data.payloadSize = static_cast<uint32_t>(std::min<uint64_t>(buffer.size, UINT32_MAX));
    ClearImage(data);

    const bool inLeader =
        buffer.payloadType == ARV_BUFFER_PAYLOAD_TYPE_IMAGE || buffer.payloadType == ARV_BUFFER_PAYLOAD_TYPE_EXTENDED_CHUNK_DATA;
    const bool inChunk = buffer.payloadType == ARV_BUFFER_PAYLOAD_TYPE_CHUNK_DATA;
    Layout layout = chunkLayout;
    if (inLeader)
    {
        layout = buffer.leader;
        layout.known = true;
    }
    if (!inLeader && !(inChunk && layout.known))
    {
        // Not an image the viewer could show: never passed off as a good frame.
        data.status = LyrFrameStatusIncomplete;
        return Verdict::Delivered;
    }
    // The image layout of a buffer that did not arrive whole may be missing with its leader
    // packet: only a complete buffer is asked for it.
    if (data.status != LyrFrameStatusComplete)
        return Verdict::Delivered;

    uint64_t bytes = 0;
    if (!ImageBytes(layout.pixelFormat, layout.width, layout.height, bytes) || bytes == 0)
    {
        data.status = LyrFrameStatusIncomplete;
        return Verdict::Refused;
    }
    data.width = layout.width;
    data.height = layout.height;
    data.offsetX = layout.offsetX;
    data.offsetY = layout.offsetY;
    data.pixelFormat = static_cast<LyrPixelFormatType>(layout.pixelFormat);
    data.imageSize = static_cast<uint32_t>(std::min<uint64_t>(bytes, UINT32_MAX));
    if (inLeader)
    {
        // The library keeps what fits into a smaller frame and calls it complete: the image the
        // leader announced tells, and it must have arrived whole.
        data.payloadSize = std::max(data.payloadSize, data.imageSize);
        if (bytes > capacity)
            data.status = LyrFrameStatusTooSmall;
        else if (bytes > buffer.size)
            data.status = LyrFrameStatusIncomplete;
        return Verdict::Delivered;
    }
    // The image is the payload's first chunk; a payload whose chunks do not lead to it, or whose
    // first chunk is shorter than the image, did not bring the image.
    uint64_t chunkLength = 0;
    if (!FirstChunkLength(buffer.data, std::min<size_t>(buffer.size, capacity), chunkLength) || bytes > chunkLength)
    {
        ClearImage(data);
        data.status = LyrFrameStatusIncomplete;
    }
    return Verdict::Delivered;
}

} // namespace aravis
} // namespace LyrApi
