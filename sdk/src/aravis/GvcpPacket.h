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
};

} // namespace aravis
} // namespace LyrApi
