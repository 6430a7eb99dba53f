#pragma once

#include <net/if.h>

#include <cstring>

// True when the only network interface is the loopback: then nothing a test sends leaves this
// machine. The tests refuse to run anywhere else.
inline bool LoopbackOnly()
{
    struct if_nameindex* interfaces = if_nameindex();
    if (interfaces == nullptr)
        return false;
    bool onlyLoopback = true;
    for (const struct if_nameindex* entry = interfaces; entry->if_index != 0; ++entry)
        onlyLoopback = onlyLoopback && std::strcmp(entry->if_name, "lo") == 0;
    if_freenameindex(interfaces);
    return onlyLoopback;
}
