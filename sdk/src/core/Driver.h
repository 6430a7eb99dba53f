#pragma once

#include <LyrCommon/LyrCommonTypes.h>

#include <memory>
#include <string>
#include <vector>

namespace LyrApi {
namespace detail {

class DeviceBackend;
class ModuleCore;

// What a driver tells the system about the modules it finds and about devices that come, go or
// change.
class DriverHost
{
public:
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
};

// A transport technology (the simulation now, real cameras later).
class Driver
{
public:
    virtual ~Driver() = default;

    // Reports what it finds to the host; may keep the host to report later changes.
    virtual LyrErrorType Start(DriverHost& host) = 0;
    // Stops every thread of the driver; the host is not used afterwards.
    virtual void Stop() = 0;
};

} // namespace detail
} // namespace LyrApi
