#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace LyrApi {
namespace aravis {

// GigE Vision control packets this driver sends itself (the camera library sends neither): the
// 8-byte command header and the FORCEIP and ACTION bodies, every field big-endian.
class GvcpPacket
{
public:
    static constexpr uint16_t kPort = 3956;
    static constexpr uint16_t kForceIpCommand = 0x0004;
    static constexpr uint16_t kForceIpAck = 0x0005;
    static constexpr uint16_t kActionCommand = 0x0100;
    static constexpr uint16_t kActionAck = 0x0101;
    static constexpr uint16_t kReadRegisterCommand = 0x0080;
    static constexpr uint16_t kReadRegisterAck = 0x0081;

    static std::vector<uint8_t> ForceIp(uint16_t requestId, bool acknowledge, uint64_t mac, uint32_t ip, uint32_t subnetMask,
                                        uint32_t gateway);
    // With scheduled set the command carries the action time and its flag.
    static std::vector<uint8_t> Action(uint16_t requestId, bool acknowledge, uint32_t deviceKey, uint32_t groupKey,
                                       uint32_t groupMask, bool scheduled, uint64_t actionTime);

    static std::vector<uint8_t> ReadRegister(uint16_t requestId, uint32_t address);

    struct Ack
    {
        uint16_t status = 0;
        uint16_t code = 0;
        uint16_t length = 0;
        uint16_t id = 0;
    };
    // False when the bytes are too short to hold an acknowledge header.
    static bool ParseAck(const uint8_t* bytes, size_t size, Ack& ack);

    struct Reply
    {
        Ack ack;
        std::vector<uint8_t> body;
    };
    // The acknowledge ackCode of request requestId, its body exactly as long as its length field
    // says (bytes after it are padding). False for any other datagram: another acknowledge or
    // request, or bytes too short for the header or for the body the header announces.
    static bool ParseReply(const uint8_t* bytes, size_t size, uint16_t ackCode, uint16_t requestId, Reply& reply);
    // The register value of a READREG acknowledge body; false when the body holds no value.
    static bool RegisterValue(const std::vector<uint8_t>& body, uint32_t& value);
};

} // namespace aravis
} // namespace LyrApi
