#pragma once

#include <arv.h>

#include <string>
#include <vector>

namespace LyrApi {
namespace aravis {

// A device as the camera library's discovery lists it.
struct DiscoveredDevice
{
    std::string id;
    // The MAC address of a network device ("00:11:22:33:44:55"), else a bus position.
    std::string physicalId;
    // The IPv4 address of a network device; empty for others.
    std::string address;
    std::string vendor;
    std::string model;
    std::string serialNumber;
    // "GigEVision" or "USB3Vision".
    std::string protocol;
};

// The camera library's process-wide device list, which is not safe to use from two threads at
// once: every use goes through here, one at a time.
class AravisSystem
{
public:
    static constexpr const char* kGigEVision = "GigEVision";
    static constexpr const char* kUSB3Vision = "USB3Vision";

    // The real-camera interfaces the library offers (its fake interface left out).
    static std::vector<std::string> InterfaceIds();
    static std::vector<DiscoveredDevice> Discover();
    // A new reference, or null with the error set.
    static ArvDevice* Open(const std::string& deviceId, GError** error);
    // Drops the reference to a device or stream of a device that stopped answering, on a thread
    // of its own: the library's release gives up control, ends the heartbeat or closes the
    // stream channel, and would wait through its retries.
    static void ReleaseLater(gpointer object);
    // Returns once every device handed to ReleaseLater is released.
    static void WaitForReleases();
    static void Shutdown();
};

} // namespace aravis
} // namespace LyrApi
