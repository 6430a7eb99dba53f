/*
 * Keeps the SDK's list of real cameras in step with the camera library's discovery. Start builds
 * one transport layer per library interface and one interface per host network (a single USB
 * interface for USB3 Vision), registers them with the host, searches once and starts Run on a
 * thread of its own. Run sleeps on m_Wake until the shortest discovery interval ends, DiscoverNow
 * is called or DeviceLost queues an identifier; it then either removes lost devices or calls
 * Update with a fresh search. Update and RemoveLost change m_Devices under m_Mutex but call the
 * host and the devices only after releasing it. Stop wakes and joins the thread before retiring
 * everything.
 */
#include "AravisDriver.h"

#include "AravisDevice.h"
#include "AravisInterface.h"
#include "AravisTransportLayer.h"
#include "HostNetwork.h"

#include "core/AddressText.h"
#include "core/ModuleCore.h"

#include <algorithm>
#include <cstdio>

namespace LyrApi {
namespace aravis {

AravisDriver::AravisDriver() = default;

AravisDriver::~AravisDriver()
{
    // The discovery thread must be joined before the members it uses are destroyed; without a
    // Start, m_Thread is not joinable and only the empty lists are retired.
    Stop();
}

LyrErrorType AravisDriver::Start(detail::DriverHost& host)
{
    const std::vector<std::string> libraryInterfaces = AravisSystem::InterfaceIds();
    std::vector<std::shared_ptr<AravisTransportLayer>> transportLayers;
    std::vector<std::shared_ptr<AravisInterface>> interfaces;
    const auto discoverNow = [this] { DiscoverNow(); };
    const auto devices = [this](const std::string& interfaceId) { return DevicesOn(interfaceId); };
    for (const std::string& libraryInterface : libraryInterfaces)
    {
        const bool gigE = libraryInterface == AravisSystem::kGigEVision;
        const LyrTransportLayerType type = gigE ? LyrTransportLayerTypeGEV : LyrTransportLayerTypeU3V;
        // GigE Vision gets an interface per host network; USB3 Vision gets one interface on a
        // default-constructed HostNetwork, and its transport layer is given no networks.
        const std::vector<HostNetwork> networks = gigE ? HostNetwork::List() : std::vector<HostNetwork>{HostNetwork{}};
        auto transportLayer = std::make_shared<AravisTransportLayer>(type, gigE ? networks : std::vector<HostNetwork>{}, discoverNow);
        transportLayers.push_back(transportLayer);
        for (const HostNetwork& network : networks)
            interfaces.push_back(std::make_shared<AravisInterface>(type, transportLayer->Id(), network, discoverNow, devices));
    }
    {
        // Everything is built before the lock is taken, so Interval, DevicesOn and InterfaceFor
        // only ever see complete lists.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_pHost = &host;
        m_Stopping = false;
        m_DiscoverNow = false;
        m_TransportLayers = transportLayers;
        m_Interfaces = interfaces;
    }
    for (const auto& transportLayer : transportLayers)
    {
        // Each interface is added right after its parent, matched by parentId, so the host learns
        // of a transport layer before its interfaces.
        host.AddTransportLayer(transportLayer->Module());
        for (const auto& iface : interfaces)
            if (iface->Module()->Info().parentId == transportLayer->Id())
                host.AddInterface(iface->Module());
    }
    // No thread is started and no search runs; Stop then has nothing to join.
    if (transportLayers.empty())
    {
        std::fprintf(stderr, "LyrApi: the camera library offers neither GigE Vision nor USB3 Vision; no real cameras\n");
        return LyrErrorSuccess;
    }
    // Runs before the thread exists, so this first Update cannot overlap one from Run.
    Update(AravisSystem::Discover());
    m_Thread = std::thread([this] { Run(); });
    return LyrErrorSuccess;
}

void AravisDriver::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Set under the lock so the wait predicate in Run cannot miss it between its check and its
        // sleep.
        m_Stopping = true;
    }
    m_Wake.notify_all();
    // Joined before the lists are taken, so no Update or RemoveLost can add a device after the
    // swaps below.
    if (m_Thread.joinable())
        m_Thread.join();
    detail::DriverHost* host = nullptr;
    std::map<std::string, Known> devices;
    std::vector<std::shared_ptr<AravisTransportLayer>> transportLayers;
    std::vector<std::shared_ptr<AravisInterface>> interfaces;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        host = m_pHost;
        m_pHost = nullptr;
        devices.swap(m_Devices);
        transportLayers.swap(m_TransportLayers);
        interfaces.swap(m_Interfaces);
    }
    // Devices are retired first, then interfaces, then transport layers, so children go before
    // their parents.
    for (auto& [id, known] : devices)
    {
        if (host != nullptr)
            host->RemoveDevice(id);
        known.device->Retire();
    }
    for (const auto& iface : interfaces)
        iface->Retire();
    for (const auto& transportLayer : transportLayers)
        transportLayer->Retire();
    // Closing a retired device hands its release to another thread (see RemoveLost); Stop returns
    // only once those are done.
    AravisSystem::WaitForReleases();
}

void AravisDriver::DeviceLost(const std::string& deviceId)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Only queues the identifier: this runs on a thread of the driver or the library, and the
        // host is called from the discovery thread instead.
        m_Lost.push_back(deviceId);
    }
    m_Wake.notify_all();
}

void AravisDriver::RemoveLost()
{
    std::vector<std::shared_ptr<AravisDevice>> lost;
    detail::DriverHost* host = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        host = m_pHost;
        for (const std::string& id : m_Lost)
        {
            const auto it = m_Devices.find(id);
            // An identifier reported twice, or for a device Update already removed, finds no entry
            // and is dropped.
            if (it == m_Devices.end())
                continue;
            lost.push_back(it->second.device);
            m_Devices.erase(it);
        }
        m_Lost.clear();
    }
    // The device retired itself when it was found lost, so nothing waits on it here: the close
    // that removing makes sends it nothing more and hands its release to a thread of its own.
    for (const auto& device : lost)
    {
        if (host != nullptr)
            host->RemoveDevice(device->Identity().id);
        device->Retire();
    }
}

void AravisDriver::DiscoverNow()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_DiscoverNow = true;
    }
    m_Wake.notify_all();
}

std::chrono::milliseconds AravisDriver::Interval() const
{
    std::vector<std::shared_ptr<AravisTransportLayer>> transportLayers;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Copied under the lock so DiscoveryInterval is called without m_Mutex held.
        transportLayers = m_TransportLayers;
    }
    // One hour is the longest wait; each transport layer can only shorten it, e.g. layers of 5 s
    // and 10 s give 5 s.
    std::chrono::milliseconds interval = std::chrono::hours(1);
    for (const auto& transportLayer : transportLayers)
        interval = std::min(interval, transportLayer->DiscoveryInterval());
    return interval;
}

void AravisDriver::Run()
{
    for (;;)
    {
        // Read again each round, so a changed discovery interval takes effect at the next wait.
        const std::chrono::milliseconds interval = Interval();
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            // The predicate covers spurious wakes and a notify sent before the wait began; a
            // timeout with the predicate false falls through to a search.
            m_Wake.wait_for(lock, interval, [this] { return m_Stopping || m_DiscoverNow || !m_Lost.empty(); });
            if (m_Stopping)
                return;
            // Lost devices go first; m_DiscoverNow is left set, so after continue the wait returns
            // at once and the asked-for search still runs.
            if (!m_Lost.empty())
            {
                lock.unlock();
                RemoveLost();
                continue;
            }
            // Cleared before the search, so a DiscoverNow that arrives during it causes one more.
            m_DiscoverNow = false;
        }
        Update(AravisSystem::Discover());
    }
}

std::string AravisDriver::InterfaceFor(const DiscoveredDevice& device) const
{
    const bool gigE = device.protocol == AravisSystem::kGigEVision;
    const std::string transportLayerId = AravisTransportLayer::IdOf(gigE ? LyrTransportLayerTypeGEV : LyrTransportLayerTypeU3V);
    uint32_t ip = 0;
    const bool hasIp = detail::AddressText::ParseIPv4(device.address, ip);
    std::string fallback;
    for (const auto& iface : m_Interfaces)
    {
        if (iface->Module()->Info().parentId != transportLayerId)
            continue;
        if (!gigE || (hasIp && iface->Network().Contains(ip)))
            return iface->Id();
        if (fallback.empty())
            fallback = iface->Id();
    }
    // A device on a foreign subnet answers the broadcast of some network all the same.
    return fallback;
}

std::vector<std::shared_ptr<AravisDevice>> AravisDriver::DevicesOn(const std::string& interfaceId) const
{
    std::vector<std::shared_ptr<AravisDevice>> devices;
    std::lock_guard<std::mutex> lock(m_Mutex);
    // m_Devices is a map keyed by identifier, which gives the order the interfaces' DeviceSelector
    // indices count in.
    for (const auto& entry : m_Devices)
        if (entry.second.interfaceId == interfaceId)
            devices.push_back(entry.second.device);
    return devices;
}

void AravisDriver::Update(const std::vector<DiscoveredDevice>& found)
{
    std::vector<std::pair<std::shared_ptr<AravisDevice>, std::string>> added;
    std::vector<std::shared_ptr<AravisDevice>> removed;
    std::vector<std::shared_ptr<AravisDevice>> present;
    detail::DriverHost* host = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Null before Start and after Stop; the search result is then dropped.
        if (m_pHost == nullptr)
            return;
        host = m_pHost;
        for (auto it = m_Devices.begin(); it != m_Devices.end();)
        {
            const auto now = std::find_if(found.begin(), found.end(), [&](const DiscoveredDevice& device) { return device.id == it->first; });
            // A device with a new address (forced IP, DHCP) is listed anew.
            const bool moved = now != found.end() && now->address != it->second.device->Found().address;
            // A find resets the count; with kMissesUntilGone at 2, a device missing one search
            // stays listed and one missing two in a row is removed.
            it->second.misses = now == found.end() ? it->second.misses + 1 : 0;
            // A moved device is erased here, so the loop below lists it again in this same call
            // with a new AravisDevice for its new address.
            if (moved || it->second.misses >= kMissesUntilGone)
            {
                removed.push_back(it->second.device);
                it = m_Devices.erase(it);
                continue;
            }
            // A device that missed this search is not asked for its access, since it did not
            // answer.
            if (it->second.misses == 0)
                present.push_back(it->second.device);
            ++it;
        }
        for (const DiscoveredDevice& device : found)
        {
            if (m_Devices.count(device.id) != 0)
                continue;
            const std::string interfaceId = InterfaceFor(device);
            if (interfaceId.empty())
                continue;
            const LyrTransportLayerType type = device.protocol == AravisSystem::kGigEVision ? LyrTransportLayerTypeGEV : LyrTransportLayerTypeU3V;
            const std::string id = device.id;
            // The lost callback captures the identifier, not the device, and calls DeviceLost,
            // which takes m_Mutex.
            auto backend = std::make_shared<AravisDevice>(device, type, m_pHost, [this, id] { DeviceLost(id); });
            // Built under the lock, before the device reaches m_Devices or the host.
            backend->Build();
            m_Devices[device.id] = Known{backend, interfaceId, 0};
            added.emplace_back(backend, interfaceId);
        }
    }
    // Outside the lock: removing closes an open camera, which waits for its delivery thread;
    // asking devices for their access takes a network round trip each.
    for (const auto& device : removed)
    {
        // Removals come before additions, so a moved device's identifier is free again when it is
        // added anew.
        host->RemoveDevice(device->Identity().id);
        device->Retire();
    }
    for (const auto& device : present)
        if (device->RefreshAccess())
            host->DeviceChanged(device->Identity().id);
    for (const auto& [device, interfaceId] : added)
    {
        // The result does not matter for a new device: the host receives its access with
        // AddDevice.
        device->RefreshAccess();
        host->AddDevice(device, {interfaceId});
    }
}

} // namespace aravis
} // namespace LyrApi
