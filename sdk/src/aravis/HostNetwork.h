#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace LyrApi {
namespace aravis {

// The IPv4 networks this machine is on, for placing network devices under the interface they
// are reached through and for sending broadcasts out of the right one. Addresses in host order.
struct HostNetwork
{
    std::string name;
    uint32_t address = 0;
    uint32_t subnetMask = 0;

    uint32_t Broadcast() const { return address | ~subnetMask; }
    bool Contains(uint32_t ip) const { return (ip & subnetMask) == (address & subnetMask); }

    // The interfaces that are up and have an IPv4 address, in the system's order.
    static std::vector<HostNetwork> List();
};

} // namespace aravis
} // namespace LyrApi
