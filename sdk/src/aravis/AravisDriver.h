#pragma once

#include "AravisSystem.h"

#include "core/Driver.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace LyrApi {
namespace aravis {

class AravisDevice;
class AravisInterface;
class AravisTransportLayer;

// Real GigE Vision and USB3 Vision cameras through the camera library: a transport layer per
// technology the library offers, the devices of its discovery, and a thread that searches again
// at the transport layer's interval and reports devices that came or went.
class AravisDriver : public detail::Driver
{
public:
    AravisDriver();
    ~AravisDriver() override;

    // Searches once before it returns, so that the devices present are listed at once.
    LyrErrorType Start(detail::DriverHost& host) override;
    void Stop() override;

    // Asks the discovery thread to search now instead of at the end of its interval.
    void DiscoverNow();
    // An open device stopped answering: the discovery thread removes it (the camera list says
    // "removed"), and lists it anew once it answers a search again. From any thread.
    void DeviceLost(const std::string& deviceId);

private:
    struct Known
    {
        std::shared_ptr<AravisDevice> device;
        std::string interfaceId;
        // Searches in a row that did not find the device.
        int misses = 0;
    };

    void Run();
    void Update(const std::vector<DiscoveredDevice>& found);
    void RemoveLost();
    std::string InterfaceFor(const DiscoveredDevice& device) const;
    // In the order of their identifiers.
    std::vector<std::shared_ptr<AravisDevice>> DevicesOn(const std::string& interfaceId) const;
    std::chrono::milliseconds Interval() const;

    // A device that did not answer this many searches in a row counts as gone; one lost answer
    // must not close an open camera.
    static constexpr int kMissesUntilGone = 2;

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_Stopping = false;
    bool m_DiscoverNow = false;
    std::vector<std::string> m_Lost;
    detail::DriverHost* m_pHost = nullptr;
    std::vector<std::shared_ptr<AravisTransportLayer>> m_TransportLayers;
    std::vector<std::shared_ptr<AravisInterface>> m_Interfaces;
    std::map<std::string, Known> m_Devices;
    std::thread m_Thread;
};

} // namespace aravis
} // namespace LyrApi
