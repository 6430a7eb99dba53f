#pragma once

#include <LyrCommon/LyrCommonTypes.h>
#include <LyrApi/LyrApiTypes.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace LyrApi {
namespace detail {

class AccessContext;
class FeatureSet;
class StreamEngine;

struct DeviceIdentity
{
    std::string id;
    std::string name;
    std::string model;
    std::string vendor;
    std::string serialNumber;
    std::string firmwareVersion;
};

// The driver boundary for one device: what a driver provides so that the core can open the
// device, reach its features and register memory, and receive its frames. One backend may be
// reached through several Camera objects (one per transport layer that lists it).
class DeviceBackend
{
public:
    virtual ~DeviceBackend() = default;

    virtual const DeviceIdentity& Identity() const = 0;
    // Access the device allows by itself (reachability, another application holding it);
    // exclusive access among this machine's processes is the core's business.
    virtual LyrAccessModeType DevicePermittedAccess() const = 0;
    virtual std::shared_ptr<AccessContext> Context() const = 0;
    virtual std::shared_ptr<FeatureSet> RemoteFeatures() const = 0;
    virtual std::shared_ptr<FeatureSet> LocalFeatures() const = 0;
    virtual std::vector<std::shared_ptr<FeatureSet>> StreamFeatures() const = 0;
    virtual uint32_t StreamBufferAlignment() const = 0;
    // The current IPv4 address and the MAC address of a network device; false for others.
    virtual bool NetworkAddress(uint32_t& ipv4, uint64_t& mac) const = 0;

    // The core opens the device (mode full or read-only) before any feature of it is reachable;
    // a failure fails the open. Devices that need no connection of their own keep the defaults.
    virtual LyrErrorType OpenDevice(LyrAccessModeType) { return LyrErrorSuccess; }
    // After the core closed the device: its stream is detached and no feature is reachable.
    virtual void CloseDevice() {}

    virtual LyrErrorType ReadMemory(uint64_t address, std::vector<uint8_t>& bytes, uint32_t& completed) = 0;
    virtual LyrErrorType WriteMemory(uint64_t address, const std::vector<uint8_t>& bytes, uint32_t& completed) = 0;

    // The frames the device produces go into this engine; null detaches it. Detaching stops the
    // device's acquisition and returns when its delivery thread no longer uses the engine, and
    // always succeeds. An engine the device cannot stream into fails the open.
    virtual LyrErrorType AttachStream(const std::shared_ptr<StreamEngine>& engine) = 0;

    // When the device last answered this process (a network device that is watched); false
    // when the device does not tell. Also for a device that is gone.
    virtual bool LastAnswer(std::chrono::system_clock::time_point&) const { return false; }
};

} // namespace detail
} // namespace LyrApi
