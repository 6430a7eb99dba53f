#pragma once

#include "AcquisitionEngine.h"
#include "DeviceStateFile.h"
#include "RegisterMap.h"
#include "SceneDescription.h"
#include "TriggerRules.h"

#include "core/DeviceBackend.h"
#include "core/Driver.h"
#include "core/ParameterStore.h"
#include "core/StreamEngine.h"

#include <LyrApi/Simulation.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace LyrApi {
namespace detail {
class FeatureNode;
}
namespace sim {

// What one frame is made of, read from the device's features when the frame starts.
struct FrameSettings
{
    LyrPixelFormatType pixelFormat = LyrPixelFormatMono8;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t offsetX = 0;
    uint32_t offsetY = 0;
    double exposureTime = 0.0;
    double gain = 0.0;
    bool chunkModeActive = false;
    std::vector<std::string> enabledChunks;
};

// One simulated camera: its feature model, register memory, access state and acquisition. The
// feature bindings call the methods marked "locked" with the device's access lock held.
class SimDevice : public detail::DeviceBackend, public std::enable_shared_from_this<SimDevice>
{
public:
    // subnet/subnetMask: the network of the interface the device is plugged into (GigE only).
    // The host hears of the device's state changes and gives it timing and feature reports.
    SimDevice(CameraDescription description, uint32_t subnet, uint32_t subnetMask, detail::DriverHost& host);
    ~SimDevice() override;

    // Creates the features; once, right after construction.
    void Build();
    // Stops everything and makes every later feature access fail.
    void Retire();

    const CameraDescription& Description() const { return m_Description; }

    // DeviceBackend
    const detail::DeviceIdentity& Identity() const override { return m_Identity; }
    LyrAccessModeType DevicePermittedAccess() const override;
    std::shared_ptr<detail::AccessContext> Context() const override { return m_pContext; }
    std::shared_ptr<detail::FeatureSet> RemoteFeatures() const override { return m_pRemote; }
    std::shared_ptr<detail::FeatureSet> LocalFeatures() const override { return m_pLocal; }
    std::vector<std::shared_ptr<detail::FeatureSet>> StreamFeatures() const override { return m_Streams; }
    uint32_t StreamBufferAlignment() const override;
    bool NetworkAddress(uint32_t& ipv4, uint64_t& mac) const override;
    LyrErrorType ReadMemory(uint64_t address, std::vector<uint8_t>& bytes, uint32_t& completed) override;
    LyrErrorType WriteMemory(uint64_t address, const std::vector<uint8_t>& bytes, uint32_t& completed) override;
    LyrErrorType AttachStream(const std::shared_ptr<detail::StreamEngine>& engine) override;
    // The first opener in this process takes the values another process kept; the last full
    // opener keeps them for the next.
    LyrErrorType OpenDevice(LyrAccessModeType mode) override;
    void CloseDevice() override;

    // Control (tests, other modules).
    LyrErrorType SetHeldByAnotherApplication(bool held);
    void SetIPConfiguration(uint32_t ip, uint32_t subnetMask, uint32_t gateway);
    // A Force IP command: refused while an application has the device open.
    LyrErrorType ForceIP(uint32_t ip, uint32_t subnetMask, uint32_t gateway);
    uint32_t CurrentSubnetMask() const;
    void SetStreamFaults(const Simulation::StreamFaults& faults) { m_Acquisition.SetFaults(faults); }
    void SetManualFrameMode(bool manual) { m_Acquisition.SetManual(manual); }
    void StepFrames(uint32_t count) { m_Acquisition.Step(count); }
    // The level an external signal drives on an input line; fires the triggers it feeds.
    LyrErrorType SetInputLineLevel(const std::string& line, bool high);
    // An action command as the interface sends it; true when it triggered this device.
    bool Action(uint32_t deviceKey, uint32_t groupKey, uint32_t groupMask, bool scheduled, uint64_t scheduledTime);
    // DeviceAccessStatus text of the interface's device list.
    std::string AccessStatus() const;
    bool IsReachable() const;

    // Locked: called from feature bindings.
    detail::ParameterStore& Store() { return *m_pStore; }
    const std::shared_ptr<detail::ParameterStore>& StorePtr() const { return m_pStore; }
    bool Acquiring() const;
    LyrErrorType StartAcquisition();
    LyrErrorType StopAcquisition();
    LyrErrorType SoftwareTrigger();
    uint64_t TimestampNow() const;
    int64_t ImageSize() const;
    int64_t PayloadSize() const;
    detail::StreamEngine::Counters StreamStatistics() const;
    // ExposureAuto "Once": the exposure settles after a while and the auto function turns off.
    void ScheduleAutoSettle(const std::string& autoKey, const std::string& valueKey, double settledValue);
    // A command whose effect takes a while.
    void ScheduleCommandDone(const std::string& busyKey, std::chrono::milliseconds duration);

    // Locked: updates the event's data and reports the event feature when notification is on.
    void RaiseEvent(const std::string& name);
    // Feature observers re-read what the device changed by itself.
    void NotifyDeviceChanged();

    // Acquisition engine side (not locked).
    FrameSettings ReadFrameSettings();
    // After each exposure, before its frame is delivered: events, SingleFrame/MultiFrame
    // counting, chunk values for the camera's chunk features.
    void FrameExposed(const FrameSettings& settings, uint64_t frameId, uint64_t timestamp, bool lastOfRun);

private:
    // The camera-list state changed (access, address).
    void NotifyState();
    // Locked.
    TriggerRules Triggers();
    void Fire(const TriggerRules::Firing& firing);
    // Locked: updates the event's data; the returned node is reported once the lock is gone.
    std::shared_ptr<detail::FeatureNode> RaiseEventLocked(const std::string& name, uint64_t frameId, uint64_t timestamp);
    void ReportEvents(const std::vector<std::shared_ptr<detail::FeatureNode>>& events);

    const CameraDescription m_Description;
    const detail::DeviceIdentity m_Identity;
    const uint32_t m_Subnet;
    const uint32_t m_SubnetMask;
    const std::chrono::steady_clock::time_point m_PowerOn;
    std::shared_ptr<detail::AccessContext> m_pContext;
    std::shared_ptr<detail::ParameterStore> m_pStore;
    std::shared_ptr<detail::FeatureSet> m_pRemote;
    std::shared_ptr<detail::FeatureSet> m_pLocal;
    std::vector<std::shared_ptr<detail::FeatureSet>> m_Streams;
    RegisterMap m_Registers;
    DeviceStateFile m_State;
    std::atomic<bool> m_FullOpen{false};
    AcquisitionEngine m_Acquisition;
    detail::DriverHost& m_Host;
    std::atomic<bool> m_HeldByAnotherApplication;
    mutable std::mutex m_StreamMutex;
    std::shared_ptr<detail::StreamEngine> m_pStream;
};

} // namespace sim
} // namespace LyrApi
