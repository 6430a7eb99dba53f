/*
 * Writes and reads the chunk part stored behind an image. Write puts the image trailer carrying
 * the image size, then a 16-byte block for each known selector. Parse walks the trailers back from
 * the payload end and keeps the known 8-byte chunks. It succeeds only on reaching the image
 * trailer, whose length must equal exactly the bytes before it.
 */
#include "ChunkLayout.h"

#include <algorithm>
#include <cstring>

namespace LyrApi {
namespace detail {

namespace {

constexpr uint32_t kImageChunkId = 0xA5A50001;
constexpr uint32_t kTrailerSize = 8;
constexpr uint32_t kDataSize = 8;

void PutBigEndian32(uint8_t* out, uint32_t value)
{
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

uint32_t GetBigEndian32(const uint8_t* in)
{
    return (uint32_t(in[0]) << 24) | (uint32_t(in[1]) << 16) | (uint32_t(in[2]) << 8) | uint32_t(in[3]);
}

void PutLittleEndian64(uint8_t* out, uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint64_t GetLittleEndian64(const uint8_t* in)
{
    uint64_t value = 0;
    // Building from the last byte down leaves in[0] in the lowest 8 bits.
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | in[i];
    return value;
}

const ChunkLayout::Definition* FindById(uint32_t id)
{
    const auto& definitions = ChunkLayout::Definitions();
    const auto it = std::find_if(definitions.begin(), definitions.end(),
                                 [&](const ChunkLayout::Definition& definition) { return definition.id == id; });
    return it == definitions.end() ? nullptr : &*it;
}

} // namespace

const std::vector<ChunkLayout::Definition>& ChunkLayout::Definitions()
{
    static const std::vector<Definition> definitions{
        {0x1000, "Width", false},        {0x1001, "Height", false},    {0x1002, "OffsetX", false},
        {0x1003, "OffsetY", false},      {0x1004, "PixelFormat", false}, {0x1005, "ExposureTime", true},
        {0x1006, "Timestamp", false},    {0x1007, "FrameID", false},   {0x1008, "Gain", true},
    };
    return definitions;
}

uint32_t ChunkLayout::Size(size_t chunkCount)
{
    // The image trailer plus 16 bytes per chunk: three chunks add 8 + 3 * 16 = 56 bytes.
    return kTrailerSize + static_cast<uint32_t>(chunkCount) * (kDataSize + kTrailerSize);
}

void ChunkLayout::Write(uint8_t* payload, uint32_t imageSize, const std::vector<Value>& values)
{
    // The caller must provide room for imageSize plus Size(values.size()) bytes.
    uint8_t* out = payload + imageSize;
    PutBigEndian32(out, kImageChunkId);
    PutBigEndian32(out + 4, imageSize);
    out += kTrailerSize;
    for (const Value& value : values)
    {
        const auto& definitions = Definitions();
        const auto it = std::find_if(definitions.begin(), definitions.end(),
                                     [&](const Definition& definition) { return value.selector == definition.selector; });
        // A selector missing from Definitions writes nothing and takes no space.
        if (it == definitions.end())
            continue;
        uint64_t bits = static_cast<uint64_t>(value.integer);
        // The definition, not value.isFloat, decides whether the double's bits or the integer is
        // stored.
        if (it->isFloat)
            std::memcpy(&bits, &value.real, sizeof bits);
        PutLittleEndian64(out, bits);
        PutBigEndian32(out + kDataSize, it->id);
        PutBigEndian32(out + kDataSize + 4, kDataSize);
        out += kDataSize + kTrailerSize;
    }
}

LyrErrorType ChunkLayout::Parse(const uint8_t* payload, uint32_t payloadSize, std::vector<ChunkValue>& values)
{
    std::vector<ChunkValue> found;
    uint32_t end = payloadSize;
    while (end >= kTrailerSize)
    {
        // Example: a 100-byte image with one chunk gives 124 bytes. At end 124 the trailer at 116
        // holds the chunk's ID and length 8, and its data starts at 108. End then drops to 108,
        // where the trailer at 100 is the image trailer with length 100 = 108 - 8.
        const uint32_t id = GetBigEndian32(payload + end - kTrailerSize);
        const uint32_t length = GetBigEndian32(payload + end - 4);
        // A length reaching past the start of the payload is malformed.
        if (length > end - kTrailerSize)
            return LyrErrorParsingChunkData;
        if (id == kImageChunkId)
        {
            if (length != end - kTrailerSize)
                return LyrErrorParsingChunkData;
            // Chunks were found last to first, so reversing restores payload order; values is
            // changed only on success.
            values.assign(found.rbegin(), found.rend());
            return LyrErrorSuccess;
        }
        const Definition* definition = FindById(id);
        // Unknown IDs, and known IDs whose length is not 8, are stepped over using their own
        // length.
        if (definition != nullptr && length == kDataSize)
        {
            ChunkValue value;
            value.name = std::string("Chunk") + definition->selector;
            value.type = definition->isFloat ? ChunkValue::Type::Float : ChunkValue::Type::Integer;
            const uint64_t bits = GetLittleEndian64(payload + end - kTrailerSize - kDataSize);
            if (definition->isFloat)
                std::memcpy(&value.real, &bits, sizeof bits);
            else
                value.integer = static_cast<int64_t>(bits);
            found.push_back(value);
        }
        end -= kTrailerSize + length;
    }
    // Running out of room for a trailer before meeting the image trailer fails.
    return LyrErrorParsingChunkData;
}

} // namespace detail
} // namespace LyrApi
