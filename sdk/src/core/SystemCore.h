#pragma once

#include "CameraListNotifier.h"
#include "Driver.h"
#include "DeviceDelays.h"
#include "FaultInjector.h"
#include "FeatureChangeTracker.h"
#include "NotificationThread.h"
#include "TimerThread.h"

#include <LyrApi/LyrApiTypes.h>
#include <LyrApi/SharedPointerDefines.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace LyrApi {
namespace detail {

class CameraCore;

// The running SDK: its threads, the modules and cameras the driver reported, the observers and
// the injected faults. Shutdown closes every camera and joins every thread.
class SystemCore : public DriverHost
{
public:
    explicit SystemCore(std::shared_ptr<Driver> driver);
    ~SystemCore() override;

    // The core while the SDK runs, else null; cheap, for every API call.
    static SystemCore* Running();
    static bool IsRunning() { return Running() != nullptr; }

    LyrErrorType Startup();
    LyrErrorType Shutdown();
    // The SDK runs and no fault is injected for the system's "operation".
    LyrErrorType Check(const char* operation);

    FeatureChangeTracker& Changes() { return m_Changes; }
    CameraListNotifier& CameraList() { return m_CameraList; }
    FaultInjector& Faults() override { return m_Faults; }
    DeviceDelays& Delays() override { return m_Delays; }

    TransportLayerPtrVector TransportLayers() const;
    InterfacePtrVector Interfaces() const;
    InterfacePtrVector InterfacesOf(const std::string& transportLayerId) const;
    CameraPtrVector Cameras() const;
    CameraPtrVector CamerasOfTransportLayer(const std::string& transportLayerId) const;
    CameraPtrVector CamerasOfInterface(const std::string& interfaceId) const;
    TransportLayerPtr TransportLayerById(const std::string& id) const;
    InterfacePtr InterfaceById(const std::string& id) const;
    // By ID, extended ID, IPv4 text or MAC text; null when none matches.
    CameraPtr FindCamera(const std::string& idIpOrMac) const;

    void AddTransportLayer(const std::shared_ptr<ModuleCore>& transportLayer) override;
    void AddInterface(const std::shared_ptr<ModuleCore>& interfaceModule) override;
    void AddDevice(const std::shared_ptr<DeviceBackend>& device, const std::vector<std::string>& interfaceIds) override;
    void RemoveDevice(const std::string& deviceId) override;
    void DeviceChanged(const std::string& deviceId) override;
    void RemoveAll() override;
    void Schedule(Clock::time_point when, std::function<void()> task) override;
    void FeatureRaised(const FeatureNode& node) override;
    void FeaturesChanged() override;

private:
    struct CameraEntry
    {
        CameraPtr camera;
        std::shared_ptr<CameraCore> core;
        std::string transportLayerId;
    };
    struct InterfaceEntry
    {
        InterfacePtr module;
        std::string id;
        std::string transportLayerId;
        LyrTransportLayerType type;
    };
    struct TransportLayerEntry
    {
        TransportLayerPtr module;
        std::string id;
    };

    void Teardown();

    std::shared_ptr<Driver> m_pDriver;
    NotificationThread m_Notifier;
    TimerThread m_Timer;
    FeatureChangeTracker m_Changes;
    CameraListNotifier m_CameraList;
    FaultInjector m_Faults;
    DeviceDelays m_Delays;

    std::mutex m_LifecycleMutex;
    mutable std::mutex m_Mutex;
    std::vector<TransportLayerEntry> m_TransportLayers;
    std::vector<InterfaceEntry> m_Interfaces;
    std::vector<CameraEntry> m_Cameras;
};

} // namespace detail
} // namespace LyrApi
