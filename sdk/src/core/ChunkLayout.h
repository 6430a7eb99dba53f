#pragma once

#include "ChunkValue.h"

#include <LyrCommon/LyrCommonTypes.h>

#include <cstdint>
#include <string>
#include <vector>

namespace LyrApi {
namespace detail {

// The layout of chunk data behind the image in a payload, as the devices send it: the image,
// then per chunk its 8 data bytes (little-endian integer or IEEE double) followed by a trailer
// of chunk ID and data length (4 bytes each, big-endian), the image itself closed by such a
// trailer too. A reader walks the trailers backwards from the end of the payload.
class ChunkLayout
{
public:
    struct Definition
    {
        uint32_t id;
        const char* selector; // the ChunkSelector entry; the feature is "Chunk" + selector
        bool isFloat;
    };

    struct Value
    {
        std::string selector;
        bool isFloat = false;
        int64_t integer = 0;
        double real = 0.0;
    };

    static const std::vector<Definition>& Definitions();
    // Bytes the chunk part adds to the image for this many chunks.
    static uint32_t Size(size_t chunkCount);
    // Writes the chunk part right behind an image of imageSize bytes.
    static void Write(uint8_t* payload, uint32_t imageSize, const std::vector<Value>& values);
    // Reads the chunks of a payload of payloadSize bytes as the values of their features.
    static LyrErrorType Parse(const uint8_t* payload, uint32_t payloadSize, std::vector<ChunkValue>& values);
};

} // namespace detail
} // namespace LyrApi
