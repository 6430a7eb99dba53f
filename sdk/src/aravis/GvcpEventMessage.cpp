/*
 * Parses the EVENT and EVENTDATA commands a device sends on the message channel and builds their
 * acknowledge. Parse validates the 8-byte command header, then splits the body into events of 16
 * bytes, or 24 with extended IDs. Ack only echoes the ackCode and requestId that Parse stored.
 */
#include "GvcpEventMessage.h"

namespace LyrApi {
namespace aravis {

namespace {

constexpr uint8_t kKey = 0x42;
constexpr uint8_t kFlagAcknowledge = 0x01;
// Set by devices that use 64-bit block IDs (enabled by the host on GigE Vision 2 devices).
constexpr uint8_t kFlagExtendedIds = 0x10;
constexpr size_t kHeaderSize = 8;
constexpr size_t kItemSize = 16;
constexpr size_t kExtendedItemSize = 24;

uint64_t BigEndian(const uint8_t* bytes, int size)
{
    uint64_t value = 0;
    for (int k = 0; k < size; ++k)
        value = (value << 8) | bytes[k];
    return value;
}

// size is how many raw bytes to keep: one item for EVENT, the whole body for EVENTDATA. Extended
// IDs widen the block ID to 8 bytes at offset 8, which pushes the timestamp to offset 16.
GvcpEventMessage::Event Item(const uint8_t* item, bool extended, size_t size)
{
    GvcpEventMessage::Event event;
    event.id = static_cast<uint16_t>(BigEndian(item + 2, 2));
    event.streamChannel = static_cast<uint16_t>(BigEndian(item + 4, 2));
    if (extended)
    {
        event.blockId = BigEndian(item + 8, 8);
        event.timestamp = BigEndian(item + 16, 8);
    }
    else
    {
        event.blockId = BigEndian(item + 6, 2);
        event.timestamp = BigEndian(item + 8, 8);
    }
    event.bytes.assign(item, item + size);
    return event;
}

} // namespace

bool GvcpEventMessage::Parse(const uint8_t* bytes, size_t size, Message& message)
{
    if (bytes == nullptr || size < kHeaderSize || bytes[0] != kKey)
        return false;
    const uint8_t flags = bytes[1];
    const auto command = static_cast<uint16_t>(BigEndian(bytes + 2, 2));
    const size_t length = static_cast<size_t>(BigEndian(bytes + 4, 2));
    // size is at least 8 here, so the subtraction cannot wrap. A longer datagram is treated as
    // padding; a shorter one is rejected.
    if ((command != kEventCommand && command != kEventDataCommand) || size - kHeaderSize < length)
        return false;
    const bool extended = (flags & kFlagExtendedIds) != 0;
    const size_t itemSize = extended ? kExtendedItemSize : kItemSize;
    const uint8_t* body = bytes + kHeaderSize;
    Message parsed;
    parsed.requestId = static_cast<uint16_t>(BigEndian(bytes + 6, 2));
    parsed.acknowledge = (flags & kFlagAcknowledge) != 0;
    parsed.ackCode = command == kEventCommand ? kEventAck : kEventDataAck;
    if (command == kEventCommand)
    {
        // For example, a 48-byte body without extended IDs gives three events, while a 40-byte or
        // empty body is rejected.
        if (length == 0 || length % itemSize != 0)
            return false;
        for (size_t offset = 0; offset < length; offset += itemSize)
            parsed.events.push_back(Item(body + offset, extended, itemSize));
    }
    else
    {
        if (length < itemSize)
            return false;
        parsed.events.push_back(Item(body, extended, length));
    }
    // message is written only on success, so a rejected datagram leaves it unchanged.
    message = std::move(parsed);
    return true;
}

std::vector<uint8_t> GvcpEventMessage::Ack(const Message& message)
{
    return {0x00,
            0x00,
            static_cast<uint8_t>(message.ackCode >> 8),
            static_cast<uint8_t>(message.ackCode),
            0x00,
            0x00,
            static_cast<uint8_t>(message.requestId >> 8),
            static_cast<uint8_t>(message.requestId)};
}

} // namespace aravis
} // namespace LyrApi
