#pragma once

#include "GvcpPacket.h"

#include <LyrCommon/LyrCommonTypes.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace LyrApi {
namespace aravis {

class GvcpPeer;

// Sends GigE Vision FORCEIP and ACTION commands over UDP and waits for their acknowledge.
// Addresses are IPv4 numbers in host order.
class GvcpSender
{
public:
    struct Target
    {
        uint32_t destination = 0;
        uint16_t port = 3956;
        // The local address to send from (0: any); picks the network a broadcast goes out on.
        uint32_t source = 0;
        bool broadcast = false;
    };

    explicit GvcpSender(std::chrono::milliseconds timeout = std::chrono::milliseconds(500), int attempts = 3);

    // Waits for the device with that MAC address to acknowledge; LyrErrorTimeout when none does.
    LyrErrorType ForceIp(const Target& target, uint64_t mac, uint32_t ip, uint32_t subnetMask, uint32_t gateway) const;
    // The same on each of several networks in turn until the device acknowledges success; the
    // outcome is that of Combine over the networks tried.
    LyrErrorType ForceIp(const std::vector<Target>& targets, uint64_t mac, uint32_t ip, uint32_t subnetMask, uint32_t gateway) const;
    // A broadcast action is not acknowledged (any number of devices may act on it); a unicast
    // one is.
    LyrErrorType Action(const Target& target, uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask, bool scheduled,
                        uint64_t actionTime) const;

    // One 32-bit register of the device; a device that grants nobody else access answers
    // LyrErrorInvalidAccess.
    LyrErrorType ReadRegister(const Target& target, uint32_t address, uint32_t& value) const;

    // The GigE Vision acknowledge status as an error code.
    static LyrErrorType ErrorOfStatus(uint16_t status);
    // The outcome of a command sent on one more network, given the outcome on those before:
    // success anywhere is success; otherwise the first error that is not a timeout (a device that
    // refused, a network that could not send) says more than silence.
    static LyrErrorType Combine(LyrErrorType before, LyrErrorType next);

private:
    static uint16_t NextRequestId();
    // Only answerer's acknowledge counts; its body goes into body when given.
    LyrErrorType Transact(const Target& target, const GvcpPeer& answerer, const std::vector<uint8_t>& packet, uint16_t ackCode,
                          uint16_t requestId, bool waitForAck, std::vector<uint8_t>* body = nullptr) const;
    // Reads datagrams from the socket fd until answerer's acknowledge ackCode of requestId arrives
    // (LyrErrorSuccess, reply filled) or the deadline passes (LyrErrorTimeout).
    static LyrErrorType AwaitReply(int fd, const GvcpPeer& answerer, uint16_t ackCode, uint16_t requestId,
                                   std::chrono::steady_clock::time_point deadline, GvcpPacket::Reply& reply);

    std::chrono::milliseconds m_Timeout;
    int m_Attempts;
};

} // namespace aravis
} // namespace LyrApi
