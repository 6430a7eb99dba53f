#pragma once

#include "core/FrameCore.h"

#include <arv.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace LyrApi {
namespace aravis {

// Decides what a buffer the camera library filled becomes in a frame's record: its status, image
// layout and sizes. Everything it reads comes from the camera (leader, trailer, payload) and is
// trusted for nothing: a geometry whose size in bits does not fit in 64 bits is refused, an image never
// counts as complete beyond the bytes that arrived or beyond the frame's buffer. Pure, so that
// it is tested and fuzzed without a device.
class ReceivedFrame
{
public:
    // An image's geometry. For a payload that carries the image as a chunk (payload type
    // 0x0004) it comes from the frame's own chunk features, else from the device's format at
    // acquisition start.
    struct Layout
    {
        bool known = false;
        uint32_t pixelFormat = 0;
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t offsetX = 0;
        uint32_t offsetY = 0;
    };

    // What the library reports about one filled buffer.
    struct Buffer
    {
        ArvBufferStatus status = ARV_BUFFER_STATUS_UNKNOWN;
        // Any value, not only those the library names: load it as the integer it is.
        int32_t payloadType = ARV_BUFFER_PAYLOAD_TYPE_UNKNOWN;
        // The leader's image fields, as the 32-bit words they are on the wire.
        Layout leader;
        uint64_t frameId = 0;
        uint64_t timestamp = 0;
        // The bytes that arrived; they lie in the frame's buffer.
        const uint8_t* data = nullptr;
        size_t size = 0;
        bool hasChunks = false;
    };

    enum class Verdict
    {
        Delivered,
        // The geometry announces an image of no size, or one whose size in bits does not fit in
        // 64 bits; the record holds no image and is incomplete.
        Refused,
    };

    // Fills everything in data but the frame's chunk values; capacity is the frame buffer's size.
    static Verdict Describe(const Buffer& buffer, uint32_t capacity, const Layout& chunkLayout, detail::FrameData& data);

    // Bytes of an image of this geometry; false when its bits do not fit in 64 bits.
    static bool ImageBytes(uint32_t pixelFormat, uint32_t width, uint32_t height, uint64_t& bytes);

    // The data length of the first chunk of a chunk payload ([data][ID][length] from the end
    // backwards, lengths big-endian); false when the trailers do not lead exactly to its start.
    static bool FirstChunkLength(const uint8_t* data, size_t size, uint64_t& length);

    // The layout the chunk features ChunkWidth, ChunkHeight, ChunkPixelFormat, ChunkOffsetX and
    // ChunkOffsetY of a frame give; unknown without width, height and pixel format.
    static Layout FromChunks(const std::vector<detail::ChunkValue>& values);
};

} // namespace aravis
} // namespace LyrApi
