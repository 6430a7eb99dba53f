// What a filled buffer becomes in a frame's record, from fields a camera chose: leaders whose
// image size wraps are refused, only what arrived counts as complete, and a payload that carries
// its image as a chunk is an image.
#include "aravis/ReceivedFrame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using LyrApi::aravis::ReceivedFrame;
using LyrApi::detail::ChunkValue;
using LyrApi::detail::FrameData;
using LyrApi::LyrFrameStatusType;
using LyrApi::LyrFrameStatusComplete;
using LyrApi::LyrFrameStatusIncomplete;
using LyrApi::LyrFrameStatusTooSmall;

namespace {

constexpr uint32_t kMono8 = 0x01080001;
constexpr uint32_t kMono16 = 0x01100007;
constexpr uint32_t kRgb16 = 0x02300033;
constexpr uint32_t kMono12p = 0x010C0047;

void AppendBigEndian(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// A chunk payload: each chunk's data followed by its ID and length. An ID of 0xFFFFFFF0 gives a
// chunk that announces that length and holds no data.
std::vector<uint8_t> Chunks(const std::vector<std::pair<uint32_t, uint32_t>>& idsAndLengths)
{
    std::vector<uint8_t> bytes;
    for (const auto& [id, length] : idsAndLengths)
    {
        if (id != 0xFFFFFFF0)
            bytes.insert(bytes.end(), length, 0x5A);
        AppendBigEndian(bytes, id);
        AppendBigEndian(bytes, length);
    }
    return bytes;
}

struct DescribeCase
{
    std::string name;
    ArvBufferStatus status;
    ArvBufferPayloadType type;
    uint32_t pixelFormat, width, height;
    std::vector<uint8_t> payload;
    uint32_t capacity;
    ReceivedFrame::Layout chunkLayout;
    ReceivedFrame::Verdict verdict;
    LyrFrameStatusType frameStatus;
    uint32_t imageSize; // 0: no image in the record
};

std::ostream& operator<<(std::ostream& out, const DescribeCase& c)
{
    return out << c.name;
}

const ReceivedFrame::Layout kNoLayout{};
const ReceivedFrame::Layout kMono8Layout{true, kMono8, 16, 8, 2, 4};

class ReceivedFrameDescribeTest : public ::testing::TestWithParam<DescribeCase>
{
};

TEST_P(ReceivedFrameDescribeTest, RecordSaysWhatArrived)
{
    const DescribeCase& c = GetParam();
    ReceivedFrame::Buffer buffer;
    buffer.status = c.status;
    buffer.payloadType = c.type;
    buffer.leader = {false, c.pixelFormat, c.width, c.height, 3, 5};
    buffer.frameId = 42;
    buffer.timestamp = 1234;
    buffer.data = c.payload.data();
    buffer.size = c.payload.size();
    buffer.hasChunks = c.type != ARV_BUFFER_PAYLOAD_TYPE_IMAGE;
    FrameData data;
    // A record reused from an earlier frame must not keep that frame's image.
    data.width = data.height = data.imageSize = 99;

    EXPECT_EQ(ReceivedFrame::Describe(buffer, c.capacity, c.chunkLayout, data), c.verdict);
    EXPECT_EQ(data.status, c.frameStatus);
    EXPECT_EQ(data.imageSize, c.imageSize);
    EXPECT_EQ(data.frameId, 42u);
    EXPECT_EQ(data.timestamp, 1234u);
    EXPECT_EQ(data.hasChunkData, buffer.hasChunks);
    if (c.imageSize == 0)
    {
        EXPECT_EQ(data.width, 0u);
        EXPECT_EQ(data.height, 0u);
        return;
    }
    const bool inChunk = c.type == ARV_BUFFER_PAYLOAD_TYPE_CHUNK_DATA;
    EXPECT_EQ(data.width, inChunk ? c.chunkLayout.width : c.width);
    EXPECT_EQ(data.height, inChunk ? c.chunkLayout.height : c.height);
    EXPECT_EQ(data.offsetX, inChunk ? c.chunkLayout.offsetX : 3u);
    EXPECT_EQ(static_cast<uint32_t>(data.pixelFormat), inChunk ? c.chunkLayout.pixelFormat : c.pixelFormat);
    EXPECT_GE(data.payloadSize, inChunk ? c.payload.size() : c.imageSize);
}

const auto ok = ARV_BUFFER_STATUS_SUCCESS;
const auto image = ARV_BUFFER_PAYLOAD_TYPE_IMAGE;
const auto inChunk = ARV_BUFFER_PAYLOAD_TYPE_CHUNK_DATA;
using V = ReceivedFrame::Verdict;

INSTANTIATE_TEST_SUITE_P(
    Buffers, ReceivedFrameDescribeTest,
    ::testing::Values(
        DescribeCase{"Mono8Image", ok, image, kMono8, 16, 8, std::vector<uint8_t>(128), 128, kNoLayout, V::Delivered,
                     LyrFrameStatusComplete, 128},
        DescribeCase{"PackedImageEndsOnPartByte", ok, image, kMono12p, 3, 1, std::vector<uint8_t>(5), 64, kNoLayout, V::Delivered,
                     LyrFrameStatusComplete, 5},
        // 2^30 x 2^30 x 16 bits is 2^64: the product wrapped to 0 and passed as a complete frame.
        DescribeCase{"SizeWrapsTo0", ok, image, kMono16, 1u << 30, 1u << 30, std::vector<uint8_t>(64), 64, kNoLayout, V::Refused,
                     LyrFrameStatusIncomplete, 0},
        DescribeCase{"LargestGeometry", ok, image, kRgb16, UINT32_MAX, UINT32_MAX, std::vector<uint8_t>(64), 64, kNoLayout,
                     V::Refused, LyrFrameStatusIncomplete, 0},
        DescribeCase{"NoPixels", ok, image, kMono8, 0, 480, std::vector<uint8_t>(64), 64, kNoLayout, V::Refused,
                     LyrFrameStatusIncomplete, 0},
        DescribeCase{"NoBitsPerPixel", ok, image, 0x01000001, 16, 8, std::vector<uint8_t>(64), 64, kNoLayout, V::Refused,
                     LyrFrameStatusIncomplete, 0},
        DescribeCase{"LargerThanTheFrame", ok, image, kMono16, 1u << 20, 1u << 13, std::vector<uint8_t>(64), 64, kNoLayout,
                     V::Delivered, LyrFrameStatusTooSmall, UINT32_MAX},
        DescribeCase{"FewerBytesThanTheLeaderAnnounced", ok, image, kMono8, 16, 8, std::vector<uint8_t>(100), 128, kNoLayout,
                     V::Delivered, LyrFrameStatusIncomplete, 128},
        DescribeCase{"MissingPackets", ARV_BUFFER_STATUS_MISSING_PACKETS, image, kMono8, 16, 8, std::vector<uint8_t>(128), 128,
                     kNoLayout, V::Delivered, LyrFrameStatusIncomplete, 0},
        DescribeCase{"ImageInFirstChunk", ok, inChunk, 0, 0, 0, Chunks({{0xA5A5, 128}, {0x1001, 8}}), 256, kMono8Layout,
                     V::Delivered, LyrFrameStatusComplete, 128},
        DescribeCase{"ImageChunkShorterThanImage", ok, inChunk, 0, 0, 0, Chunks({{0xA5A5, 100}, {0x1001, 8}}), 256, kMono8Layout,
                     V::Delivered, LyrFrameStatusIncomplete, 0},
        DescribeCase{"ChunkLengthPastTheStart", ok, inChunk, 0, 0, 0, Chunks({{0xA5A5, 128}, {0xFFFFFFF0, 0xFFFFFFF0}}), 512,
                     kMono8Layout, V::Delivered, LyrFrameStatusIncomplete, 0},
        DescribeCase{"ChunksWithoutLayout", ok, inChunk, 0, 0, 0, Chunks({{0xA5A5, 128}}), 256, kNoLayout, V::Delivered,
                     LyrFrameStatusIncomplete, 0},
        DescribeCase{"ChunkLayoutThatWraps", ok, inChunk, 0, 0, 0, Chunks({{0xA5A5, 128}}), 256,
                     ReceivedFrame::Layout{true, kMono16, 1u << 30, 1u << 30, 0, 0}, V::Refused, LyrFrameStatusIncomplete, 0},
        DescribeCase{"NotAnImage", ok, ARV_BUFFER_PAYLOAD_TYPE_JPEG, kMono8, 16, 8, std::vector<uint8_t>(128), 128, kMono8Layout,
                     V::Delivered, LyrFrameStatusIncomplete, 0}),
    [](const auto& info) { return info.param.name; });

TEST(ReceivedFrameTest, FirstChunkIsFoundFromTheEnd)
{
    uint64_t length = 0;
    const std::vector<uint8_t> three = Chunks({{1, 40}, {2, 0}, {3, 8}});
    ASSERT_TRUE(ReceivedFrame::FirstChunkLength(three.data(), three.size(), length));
    EXPECT_EQ(length, 40u);

    std::vector<uint8_t> padded = three;
    padded.insert(padded.begin(), 4, 0);
    EXPECT_FALSE(ReceivedFrame::FirstChunkLength(padded.data(), padded.size(), length));
    EXPECT_FALSE(ReceivedFrame::FirstChunkLength(three.data(), 7, length));
    EXPECT_FALSE(ReceivedFrame::FirstChunkLength(nullptr, 64, length));
}

TEST(ReceivedFrameTest, LayoutFromChunkFeatures)
{
    auto value = [](const char* name, ChunkValue::Type type, int64_t integer) {
        ChunkValue chunk;
        chunk.name = name;
        chunk.type = type;
        chunk.integer = integer;
        return chunk;
    };
    std::vector<ChunkValue> values{value("ChunkWidth", ChunkValue::Type::Integer, 640),
                                   value("ChunkOffsetX", ChunkValue::Type::Integer, 8),
                                   value("ChunkPixelFormat", ChunkValue::Type::Enumeration, kMono8),
                                   value("ChunkExposureTime", ChunkValue::Type::Float, 0)};
    EXPECT_FALSE(ReceivedFrame::FromChunks(values).known);
    values.push_back(value("ChunkHeight", ChunkValue::Type::Integer, 480));
    const ReceivedFrame::Layout layout = ReceivedFrame::FromChunks(values);
    EXPECT_TRUE(layout.known);
    EXPECT_EQ(layout.width, 640u);
    EXPECT_EQ(layout.height, 480u);
    EXPECT_EQ(layout.pixelFormat, kMono8);
    EXPECT_EQ(layout.offsetX, 8u);
    EXPECT_EQ(layout.offsetY, 0u);
    // A value that no 32-bit field holds describes nothing.
    values.back().integer = -1;
    EXPECT_FALSE(ReceivedFrame::FromChunks(values).known);
}

} // namespace
