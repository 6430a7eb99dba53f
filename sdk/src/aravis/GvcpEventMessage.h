#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace LyrApi {
namespace aravis {

// What a GigE Vision device sends on the message channel: EVENT (one or more events without
// data) and EVENTDATA (one event and its data), each under the command header. Pure functions:
// the message channel receives, these decide.
class GvcpEventMessage
{
public:
    static constexpr uint16_t kEventCommand = 0x00C0;
    static constexpr uint16_t kEventAck = 0x00C1;
    static constexpr uint16_t kEventDataCommand = 0x00C2;
    static constexpr uint16_t kEventDataAck = 0x00C3;

    struct Event
    {
        uint16_t id = 0;
        uint16_t streamChannel = 0;
        uint64_t blockId = 0;
        uint64_t timestamp = 0;
        // What the description's event port reads: the event's own header (16 bytes, or 24
        // with extended IDs) followed by its data, so that register addresses count from the
        // start of the header.
        std::vector<uint8_t> bytes;
    };

    struct Message
    {
        uint16_t requestId = 0;
        bool acknowledge = false;
        uint16_t ackCode = 0;
        std::vector<Event> events;
    };

    // False for anything but a well-formed EVENT or EVENTDATA command: another key or command,
    // a body shorter than its length field says, an EVENT body that is not a whole number of
    // items, an EVENTDATA body shorter than its header. Bytes after the announced length are
    // padding.
    static bool Parse(const uint8_t* bytes, size_t size, Message& message);
    // The acknowledge the device waits for (no body, the request's ID).
    static std::vector<uint8_t> Ack(const Message& message);
};

} // namespace aravis
} // namespace LyrApi
