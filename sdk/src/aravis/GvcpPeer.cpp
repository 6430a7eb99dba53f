/*
 * Implements GvcpPeer's check of where an acknowledge came from: either a fixed address and port,
 * or any address on the port.
 */
#include "GvcpPeer.h"

namespace LyrApi {
namespace aravis {

GvcpPeer::GvcpPeer(uint32_t address, uint16_t port, bool anyAddress)
    : m_Address(address)
    , m_Port(port)
    , m_AnyAddress(anyAddress)
{
}

GvcpPeer GvcpPeer::Unicast(uint32_t address, uint16_t port)
{
    return GvcpPeer(address, port, false);
}

GvcpPeer GvcpPeer::ForcedAddress(uint32_t newAddress, uint16_t port)
{
    return GvcpPeer(newAddress, port, newAddress == 0);
}

// The port must always match; the address must match only when a specific one was fixed.
bool GvcpPeer::Accepts(uint32_t address, uint16_t port) const
{
    return port == m_Port && (m_AnyAddress || address == m_Address);
}

} // namespace aravis
} // namespace LyrApi
