/*
 * Lists the host's IPv4 interfaces through getifaddrs, keeping each address and netmask in host
 * order.
 */
#include "HostNetwork.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace LyrApi {
namespace aravis {

std::vector<HostNetwork> HostNetwork::List()
{
    std::vector<HostNetwork> networks;
    ifaddrs* addresses = nullptr;
    // A failure to enumerate yields an empty list rather than an error.
    if (getifaddrs(&addresses) != 0)
        return networks;
    for (const ifaddrs* entry = addresses; entry != nullptr; entry = entry->ifa_next)
    {
        // Skips non-IPv4 entries, interfaces that are down, and entries with no address or
        // netmask. An interface with several IPv4 addresses appears once per address.
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET || entry->ifa_netmask == nullptr
            || !(entry->ifa_flags & IFF_UP))
            continue;
        HostNetwork network;
        network.name = entry->ifa_name;
        network.address = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr);
        network.subnetMask = ntohl(reinterpret_cast<const sockaddr_in*>(entry->ifa_netmask)->sin_addr.s_addr);
        networks.push_back(network);
    }
    freeifaddrs(addresses);
    return networks;
}

} // namespace aravis
} // namespace LyrApi
