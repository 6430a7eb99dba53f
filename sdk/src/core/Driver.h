#pragma once

#include <LyrCommon/LyrCommonTypes.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace LyrApi {
namespace detail {

class DeviceBackend;
class DeviceDelays;
class FaultInjector;
class FeatureNode;
class ModuleCore;

// The core as a driver sees it, handed to the driver when it starts: where the driver reports the
// modules it finds and the devices that come, go or change, and the services of the running SDK.
// A driver reaches the core through nothing else. Every call may come from any thread of the
// driver.
class DriverHost
{
public:
    using Clock = std::chrono::steady_clock;

    virtual ~DriverHost() = default;

    virtual void AddTransportLayer(const std::shared_ptr<ModuleCore>& transportLayer) = 0;
    // The interface's parentId names its transport layer.
    virtual void AddInterface(const std::shared_ptr<ModuleCore>& interfaceModule) = 0;
    // The device is listed once per interface it is reachable through.
    virtual void AddDevice(const std::shared_ptr<DeviceBackend>& device, const std::vector<std::string>& interfaceIds) = 0;
    virtual void RemoveDevice(const std::string& deviceId) = 0;
    virtual void DeviceChanged(const std::string& deviceId) = 0;
    // Removes every device (reported as removed), interface and transport layer.
    virtual void RemoveAll() = 0;

    // Runs device-side timed work on the SDK's timer thread: commands that complete later, auto
    // functions that return to "Off", scheduled action commands. The task must be short and must
    // not wait for another task. Dropped once the SDK shuts down.
    virtual void Schedule(Clock::time_point when, std::function<void()> task) = 0;
    // The device raised an event feature: its observers hear of it although its value may stay.
    virtual void FeatureRaised(const FeatureNode& node) = 0;
    // The device changed feature values by itself; observers hear of those that differ now.
    virtual void FeaturesChanged() = 0;
    // The operations of the public API that are made to fail, for a driver's control interface.
    virtual FaultInjector& Faults() = 0;
    // The latency and silence of devices that tests ask for, for a driver's control interface.
    virtual DeviceDelays& Delays() = 0;
};

// A transport technology (the simulation now, real cameras later).
class Driver
{
public:
    virtual ~Driver() = default;

    // Reports what it finds to the host; keeps the host for later changes and services until Stop.
    virtual LyrErrorType Start(DriverHost& host) = 0;
    // Stops every thread of the driver; the host is not used afterwards.
    virtual void Stop() = 0;
};

} // namespace detail
} // namespace LyrApi
