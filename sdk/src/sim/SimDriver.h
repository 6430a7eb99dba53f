#pragma once

#include "SceneDescription.h"

#include "core/Driver.h"

#include <LyrApi/Simulation.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace LyrApi {
namespace sim {

class SimDevice;
class SimInterface;
class SimTransportLayer;

// The simulation driver: builds the scene's transport layers, interfaces and devices, and
// carries out the control API (scene replacement, plugging, faults of devices).
class SimDriver : public detail::Driver
{
public:
    // The process's simulation driver, which the SDK runs and the control API steers.
    static const std::shared_ptr<SimDriver>& Instance();

    SimDriver();
    ~SimDriver() override;

    // Uses the scene chosen before Startup, else the file named by LYR_SIM_SCENE, else the
    // built-in scene.
    LyrErrorType Start(detail::DriverHost& host) override;
    void Stop() override;
    // Between Start and Stop.
    bool IsStarted() const;

    // While stopped: the scene the next Start uses. While running: replaces the devices.
    void UseScene(const SceneDescription& scene);
    SceneDescription CurrentScene() const;
    LyrErrorType AddCamera(const CameraDescription& camera);
    LyrErrorType UnplugCamera(const std::string& cameraId);
    LyrErrorType PlugCamera(const std::string& cameraId);
    // Null when no such device is plugged in.
    std::shared_ptr<SimDevice> Device(const std::string& cameraId) const;
    // LyrErrorApiNotStarted unless started.
    LyrErrorType InjectFault(const std::string& objectName, const std::string& operation, LyrErrorType code,
                             int32_t times);
    LyrErrorType ClearFaults();
    // LyrErrorApiNotStarted unless started; SetAnswering LyrErrorNotFound for a device that is
    // not plugged in.
    LyrErrorType SetLatency(const std::string& objectName, const std::string& operation, uint32_t milliseconds);
    LyrErrorType SetAnswering(const std::string& cameraId, bool answering);

private:
    // Both with m_ControlMutex held.
    void Build(const SceneDescription& scene);
    void TearDown();
    LyrErrorType Plug(const CameraDescription& camera);

    // Serialises the control operations; held while the host is told, which may close cameras
    // and wait for their delivery threads. Observers must therefore not plug, unplug or replace
    // the scene from inside a callback.
    std::mutex m_ControlMutex;
    // Guards the maps below for short lookups.
    mutable std::mutex m_Mutex;
    detail::DriverHost* m_pHost = nullptr;
    SceneDescription m_Scene;
    bool m_HasChosenScene = false;
    std::vector<std::shared_ptr<SimTransportLayer>> m_TransportLayers;
    std::map<std::string, std::shared_ptr<SimInterface>> m_Interfaces;
    std::map<std::string, std::shared_ptr<SimDevice>> m_Devices;
    std::map<std::string, CameraDescription> m_Unplugged;
};

} // namespace sim
} // namespace LyrApi
