/*
 * Runs one system instance: starts and stops the driver together with the notifier and timer, and
 * keeps the lists of transport layers, interfaces and cameras the driver reports. Each list is
 * guarded by m_Mutex; notifications and camera closes run after that lock is released. A device
 * seen through several interfaces gets one camera entry per interface, each with an extended ID
 * built from transport layer, interface and device IDs. A static pointer records the running
 * instance, set during Startup and cleared first in Teardown.
 */
#include "SystemCore.h"

#include "AddressText.h"
#include "ApiAccess.h"
#include "CameraCore.h"
#include "DeviceBackend.h"
#include "ModuleCore.h"

#include <LyrApi/Camera.h>
#include <LyrApi/Interface.h>
#include <LyrApi/TransportLayer.h>

#include <algorithm>
#include <atomic>
#include <utility>

namespace LyrApi {
namespace detail {

namespace {

// Holds the running instance, or null; read from any thread without a lock through Running.
std::atomic<SystemCore*> s_Running{nullptr};

} // namespace

SystemCore::SystemCore(std::shared_ptr<Driver> driver)
    : m_pDriver(std::move(driver))
    , m_Changes(m_Notifier, m_Timer)
    , m_CameraList(m_Notifier)
{
}

SystemCore::~SystemCore()
{
    Shutdown();
}

SystemCore* SystemCore::Running()
{
    // Acquire pairs with the release stores in Startup and Teardown.
    return s_Running.load(std::memory_order_acquire);
}

LyrErrorType SystemCore::Check(const char* operation)
{
    if (!IsRunning())
        return LyrErrorApiNotStarted;
    return m_Faults.Check(operation, "System");
}

LyrErrorType SystemCore::Startup()
{
    std::lock_guard<std::mutex> lock(m_LifecycleMutex);
    // A second Startup on a running system succeeds without restarting anything.
    if (IsRunning())
        return LyrErrorSuccess;
    m_Notifier.Start();
    m_Timer.Start();
    // The instance is published before the driver starts, so Running returns it to code the driver
    // runs during Start.
    s_Running.store(this, std::memory_order_release);
    const LyrErrorType error = m_pDriver->Start(*this);
    if (error != LyrErrorSuccess)
    {
        // A failed driver start undoes everything, including the running mark, and its error is
        // returned.
        Teardown();
        return error;
    }
    // Polling for feature changes starts only after the driver started successfully.
    m_Changes.StartPolling();
    return LyrErrorSuccess;
}

LyrErrorType SystemCore::Shutdown()
{
    // Teardown stops the notifier, so a Shutdown from the notifier's own thread is refused with
    // LyrErrorInvalidCall.
    if (m_Notifier.IsCurrentThread())
        return LyrErrorInvalidCall;
    std::lock_guard<std::mutex> lock(m_LifecycleMutex);
    if (IsRunning())
        Teardown();
    return LyrErrorSuccess;
}

void SystemCore::Teardown()
{
    // Cleared first so Running returns null while cameras and driver are torn down.
    s_Running.store(nullptr, std::memory_order_release);
    std::vector<CameraEntry> cameras;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Cameras are copied out so ForceClose runs without m_Mutex held.
        cameras = m_Cameras;
    }
    for (const CameraEntry& entry : cameras)
        entry.core->ForceClose();
    // The driver stops after every camera is closed and before the timer and notifier stop.
    m_pDriver->Stop();
    m_Timer.Stop();
    m_Notifier.Stop();
    m_Changes.Clear();
    m_CameraList.Clear();
    m_Faults.Clear();
    m_Delays.Clear();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Cameras.clear();
    m_Interfaces.clear();
    m_TransportLayers.clear();
}

TransportLayerPtrVector SystemCore::TransportLayers() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    TransportLayerPtrVector result;
    for (const TransportLayerEntry& entry : m_TransportLayers)
        result.push_back(entry.module);
    return result;
}

InterfacePtrVector SystemCore::Interfaces() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    InterfacePtrVector result;
    for (const InterfaceEntry& entry : m_Interfaces)
        result.push_back(entry.module);
    return result;
}

InterfacePtrVector SystemCore::InterfacesOf(const std::string& transportLayerId) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    InterfacePtrVector result;
    for (const InterfaceEntry& entry : m_Interfaces)
        if (entry.transportLayerId == transportLayerId)
            result.push_back(entry.module);
    return result;
}

CameraPtrVector SystemCore::Cameras() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    CameraPtrVector result;
    for (const CameraEntry& entry : m_Cameras)
        result.push_back(entry.camera);
    return result;
}

CameraPtrVector SystemCore::CamerasOfTransportLayer(const std::string& transportLayerId) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    CameraPtrVector result;
    for (const CameraEntry& entry : m_Cameras)
        if (entry.transportLayerId == transportLayerId)
            result.push_back(entry.camera);
    return result;
}

CameraPtrVector SystemCore::CamerasOfInterface(const std::string& interfaceId) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    CameraPtrVector result;
    // Matches the camera's parent ID, which AddDevice sets to the interface it was found through.
    for (const CameraEntry& entry : m_Cameras)
        if (entry.core->Info().parentId == interfaceId)
            result.push_back(entry.camera);
    return result;
}

TransportLayerPtr SystemCore::TransportLayerById(const std::string& id) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const TransportLayerEntry& entry : m_TransportLayers)
        if (entry.id == id)
            return entry.module;
    return nullptr;
}

InterfacePtr SystemCore::InterfaceById(const std::string& id) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const InterfaceEntry& entry : m_Interfaces)
        if (entry.id == id)
            return entry.module;
    return nullptr;
}

CameraPtr SystemCore::FindCamera(const std::string& idIpOrMac) const
{
    uint32_t ip = 0;
    uint64_t mac = 0;
    // Text that parses as IPv4 is never tried as a MAC address.
    const bool isIp = AddressText::ParseIPv4(idIpOrMac, ip);
    const bool isMac = !isIp && AddressText::ParseMac(idIpOrMac, mac);
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const CameraEntry& entry : m_Cameras)
    {
        // Plain device IDs and extended IDs match first; with one device on two interfaces, a
        // plain ID returns the first camera entry.
        if (entry.core->Info().id == idIpOrMac || entry.core->ExtendedId() == idIpOrMac)
            return entry.camera;
        uint32_t deviceIp = 0;
        uint64_t deviceMac = 0;
        // Address matching is skipped for text that is neither address form, and for devices whose
        // NetworkAddress returns false.
        if ((isIp || isMac) && entry.core->Device().NetworkAddress(deviceIp, deviceMac)
            && ((isIp && deviceIp == ip) || (isMac && deviceMac == mac)))
            return entry.camera;
    }
    return nullptr;
}

void SystemCore::AddTransportLayer(const std::shared_ptr<ModuleCore>& transportLayer)
{
    auto module = ApiAccess::Create<TransportLayer>(transportLayer);
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_TransportLayers.push_back({module, transportLayer->Info().id});
}

void SystemCore::AddInterface(const std::shared_ptr<ModuleCore>& interfaceModule)
{
    auto module = ApiAccess::Create<Interface>(interfaceModule);
    const ModuleInfo& info = interfaceModule->Info();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Interfaces.push_back({module, info.id, info.parentId, info.type});
}

void SystemCore::AddDevice(const std::shared_ptr<DeviceBackend>& device, const std::vector<std::string>& interfaceIds)
{
    CameraPtrVector added;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const DeviceIdentity& identity = device->Identity();
        for (const std::string& interfaceId : interfaceIds)
        {
            const auto iface = std::find_if(m_Interfaces.begin(), m_Interfaces.end(),
                                            [&](const InterfaceEntry& entry) { return entry.id == interfaceId; });
            // Interface IDs not registered yet are skipped, so the device gets no camera on that
            // interface.
            if (iface == m_Interfaces.end())
                continue;
            // A missing transport layer leaves the camera with an empty transport layer pointer
            // rather than refusing it.
            const auto tl = std::find_if(m_TransportLayers.begin(), m_TransportLayers.end(),
                                         [&](const TransportLayerEntry& entry) { return entry.id == iface->transportLayerId; });
            ModuleInfo info;
            info.id = identity.id;
            info.name = identity.name;
            info.model = identity.model;
            info.vendor = identity.vendor;
            info.version = identity.firmwareVersion;
            info.serialNumber = identity.serialNumber;
            info.parentId = interfaceId;
            info.type = iface->type;
            // Example: transport layer "TL", interface "IF1" and device "D7" give "TL::IF1::D7",
            // used both as extended ID and as path.
            const std::string extendedId = iface->transportLayerId + "::" + interfaceId + "::" + identity.id;
            info.path = extendedId;
            auto core = std::make_shared<CameraCore>(info, extendedId, device,
                                                     tl == m_TransportLayers.end() ? TransportLayerPtr() : tl->module,
                                                     iface->module);
            auto camera = ApiAccess::Create<Camera>(core);
            m_Cameras.push_back({camera, core, iface->transportLayerId});
            added.push_back(camera);
        }
    }
    // Plug-in notifications are sent after the lock is released, one per camera entry added.
    for (const CameraPtr& camera : added)
        m_CameraList.Notify(camera, UpdateTriggerPluggedIn);
}

void SystemCore::RemoveDevice(const std::string& deviceId)
{
    std::vector<CameraEntry> removed;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Stable partition keeps the remaining cameras in their order and moves every entry of
        // this device, one per interface, to the end.
        auto it = std::stable_partition(m_Cameras.begin(), m_Cameras.end(),
                                        [&](const CameraEntry& entry) { return entry.core->Info().id != deviceId; });
        removed.assign(it, m_Cameras.end());
        m_Cameras.erase(it, m_Cameras.end());
    }
    for (const CameraEntry& entry : removed)
    {
        // Each removed camera is force-closed before its unplug notification goes out.
        entry.core->ForceClose();
        m_CameraList.Notify(entry.camera, UpdateTriggerPluggedOut);
    }
}

void SystemCore::DeviceChanged(const std::string& deviceId)
{
    CameraPtrVector changed;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const CameraEntry& entry : m_Cameras)
            if (entry.core->Info().id == deviceId)
                changed.push_back(entry.camera);
    }
    for (const CameraPtr& camera : changed)
        m_CameraList.Notify(camera, UpdateTriggerOpenStateChanged);
}

void SystemCore::Schedule(Clock::time_point when, std::function<void()> task)
{
    m_Timer.Schedule(when, std::move(task));
}

void SystemCore::FeatureRaised(const FeatureNode& node)
{
    m_Changes.Raised(node);
}

void SystemCore::FeaturesChanged()
{
    m_Changes.DeviceChanged();
}

void SystemCore::RemoveAll()
{
    std::vector<std::string> deviceIds;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Device IDs are collected once each, since RemoveDevice already removes all interface
        // entries of a device.
        for (const CameraEntry& entry : m_Cameras)
            if (std::find(deviceIds.begin(), deviceIds.end(), entry.core->Info().id) == deviceIds.end())
                deviceIds.push_back(entry.core->Info().id);
    }
    for (const std::string& id : deviceIds)
        RemoveDevice(id);
    // Interfaces and transport layers are dropped only after all cameras, which refer to them, are
    // removed.
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Interfaces.clear();
    m_TransportLayers.clear();
}

} // namespace detail
} // namespace LyrApi
