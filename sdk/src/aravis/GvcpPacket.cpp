/*
 * Builds the GVCP commands the driver sends itself and parses their acknowledges. Each builder
 * starts from Command, which allocates the 8-byte header plus a zero-filled body. It then writes
 * fields at offsets counted from the packet start (8 plus the body offset), every value
 * big-endian. ParseReply matches an acknowledge to its request, and RegisterValue reads the first
 * 4 bytes of a READREG reply body.
 */
#include "GvcpPacket.h"

namespace LyrApi {
namespace aravis {

namespace {

constexpr uint8_t kKey = 0x42;
constexpr uint8_t kFlagAcknowledge = 0x01;
constexpr uint8_t kFlagScheduledAction = 0x80;

// Writes the low size bytes of value at offset, most significant first. For example, value 0x1234
// with size 2 puts 0x12 then 0x34. The vector must already be long enough.
void PutBigEndian(std::vector<uint8_t>& bytes, size_t offset, uint64_t value, int size)
{
    for (int k = 0; k < size; ++k)
        bytes[offset + static_cast<size_t>(k)] = static_cast<uint8_t>(value >> (8 * (size - 1 - k)));
}

uint16_t GetBigEndian16(const uint8_t* bytes)
{
    return static_cast<uint16_t>((bytes[0] << 8) | bytes[1]);
}

std::vector<uint8_t> Command(uint8_t flags, uint16_t command, uint16_t requestId, uint16_t bodyLength)
{
    // The body is zero-filled, so every byte a builder does not write, such as the gaps between
    // FORCEIP fields, goes out as 0.
    std::vector<uint8_t> bytes(8u + bodyLength, 0);
    bytes[0] = kKey;
    bytes[1] = flags;
    PutBigEndian(bytes, 2, command, 2);
    PutBigEndian(bytes, 4, bodyLength, 2);
    PutBigEndian(bytes, 6, requestId, 2);
    return bytes;
}

} // namespace

std::vector<uint8_t> GvcpPacket::ForceIp(uint16_t requestId, bool acknowledge, uint64_t mac, uint32_t ip, uint32_t subnetMask,
                                         uint32_t gateway)
{
    std::vector<uint8_t> bytes = Command(acknowledge ? kFlagAcknowledge : 0, kForceIpCommand, requestId, 56);
    PutBigEndian(bytes, 8 + 2, mac, 6);
    PutBigEndian(bytes, 8 + 20, ip, 4);
    PutBigEndian(bytes, 8 + 36, subnetMask, 4);
    PutBigEndian(bytes, 8 + 52, gateway, 4);
    return bytes;
}

std::vector<uint8_t> GvcpPacket::Action(uint16_t requestId, bool acknowledge, uint32_t deviceKey, uint32_t groupKey,
                                        uint32_t groupMask, bool scheduled, uint64_t actionTime)
{
    const uint8_t flags = static_cast<uint8_t>((acknowledge ? kFlagAcknowledge : 0) | (scheduled ? kFlagScheduledAction : 0));
    // The scheduled form appends an 8-byte action time after the three keys, growing the body from
    // 12 to 20 bytes.
    std::vector<uint8_t> bytes = Command(flags, kActionCommand, requestId, scheduled ? 20 : 12);
    PutBigEndian(bytes, 8, deviceKey, 4);
    PutBigEndian(bytes, 8 + 4, groupKey, 4);
    PutBigEndian(bytes, 8 + 8, groupMask, 4);
    if (scheduled)
        PutBigEndian(bytes, 8 + 12, actionTime, 8);
    return bytes;
}

std::vector<uint8_t> GvcpPacket::ReadRegister(uint16_t requestId, uint32_t address)
{
    // A read always asks for an acknowledge, since the value comes back in it.
    std::vector<uint8_t> bytes = Command(kFlagAcknowledge, kReadRegisterCommand, requestId, 4);
    PutBigEndian(bytes, 8, address, 4);
    return bytes;
}

bool GvcpPacket::ParseAck(const uint8_t* bytes, size_t size, Ack& ack)
{
    if (bytes == nullptr || size < 8)
        return false;
    ack.status = GetBigEndian16(bytes);
    ack.code = GetBigEndian16(bytes + 2);
    ack.length = GetBigEndian16(bytes + 4);
    ack.id = GetBigEndian16(bytes + 6);
    return true;
}

bool GvcpPacket::ParseReply(const uint8_t* bytes, size_t size, uint16_t ackCode, uint16_t requestId, Reply& reply)
{
    Ack ack;
    // size - 8 cannot wrap because ParseAck has already checked that size is at least 8. The
    // length check keeps the body copy inside the received bytes.
    if (!ParseAck(bytes, size, ack) || ack.code != ackCode || ack.id != requestId || size - 8 < ack.length)
        return false;
    reply.ack = ack;
    reply.body.assign(bytes + 8, bytes + 8 + ack.length);
    return true;
}

bool GvcpPacket::RegisterValue(const std::vector<uint8_t>& body, uint32_t& value)
{
    if (body.size() < 4)
        return false;
    value = (uint32_t(body[0]) << 24) | (uint32_t(body[1]) << 16) | (uint32_t(body[2]) << 8) | uint32_t(body[3]);
    return true;
}

} // namespace aravis
} // namespace LyrApi
