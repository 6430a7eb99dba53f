#pragma once

#include <cstdint>

namespace LyrApi {
namespace aravis {

// Where the acknowledge of a command may come from. Any host on the network can send to the port
// a command went out from, so a datagram from anywhere else is not the addressed device's answer
// (a forged "success" or "held exclusively" would otherwise be believed). Addresses in host order.
class GvcpPeer
{
public:
    // A command sent to one device: the device answers from the address and port it went to.
    static GvcpPeer Unicast(uint32_t address, uint16_t port);
    // FORCEIP goes out as a broadcast and its acknowledge carries no body, so nothing in it names
    // the device with the MAC address; the device answers once it has applied the command, from
    // the address it was given. The address 0 makes the device find an address of its own, so
    // then only the port can be checked.
    static GvcpPeer ForcedAddress(uint32_t newAddress, uint16_t port);

    bool Accepts(uint32_t address, uint16_t port) const;

private:
    GvcpPeer(uint32_t address, uint16_t port, bool anyAddress);

    uint32_t m_Address;
    uint16_t m_Port;
    bool m_AnyAddress;
};

} // namespace aravis
} // namespace LyrApi
