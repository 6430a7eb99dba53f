#pragma once

#include "AravisSystem.h"
#include "GvcpEventMessage.h"

#include "core/DeviceBackend.h"

#include <LyrApi/LyrApiTypes.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace LyrApi {
namespace detail {
class DriverHost;
class FeatureSet;
class ParameterStore;
}
namespace aravis {

class AravisConnection;
class AravisStream;
class ArrivedValues;
class DeviceWatchdog;
class EventDecoder;
class MessageChannel;

// A GigE Vision or USB3 Vision device the camera library found. Its GenICam features appear
// when it is first opened (the description comes from the device); the local-device and stream
// modules carry features of our own. While a network device is open, a message channel of our
// own receives its events and a watchdog tells when it stops answering.
class AravisDevice : public detail::DeviceBackend
{
public:
    // "lost" is called once, on a thread of the driver or the library, when the open device
    // stops answering; the device is retired by then. Events are raised through the host.
    AravisDevice(const DiscoveredDevice& found, LyrTransportLayerType type, detail::DriverHost* host, std::function<void()> lost);
    ~AravisDevice() override;

    // Builds the local-device and stream features; once, right after construction.
    void Build();
    // The device is gone: every later access fails.
    void Retire();
    // Asks a network device whether another application controls it; true when the access it
    // allows changed. The device must be reachable; a device this process has open is not asked.
    bool RefreshAccess();
    const DiscoveredDevice& Found() const { return m_Found; }
    LyrTransportLayerType Type() const { return m_Type; }

    const detail::DeviceIdentity& Identity() const override { return m_Identity; }
    LyrAccessModeType DevicePermittedAccess() const override;
    std::shared_ptr<detail::AccessContext> Context() const override { return m_pContext; }
    std::shared_ptr<detail::FeatureSet> RemoteFeatures() const override { return m_pRemoteFeatures; }
    std::shared_ptr<detail::FeatureSet> LocalFeatures() const override { return m_pLocalFeatures; }
    std::vector<std::shared_ptr<detail::FeatureSet>> StreamFeatures() const override { return {m_pStreamFeatures}; }
    uint32_t StreamBufferAlignment() const override { return kBufferAlignment; }
    bool NetworkAddress(uint32_t& ipv4, uint64_t& mac) const override;

    LyrErrorType OpenDevice(LyrAccessModeType mode) override;
    void CloseDevice() override;
    LyrErrorType ReadMemory(uint64_t address, std::vector<uint8_t>& bytes, uint32_t& completed) override;
    LyrErrorType WriteMemory(uint64_t address, const std::vector<uint8_t>& bytes, uint32_t& completed) override;
    LyrErrorType AttachStream(const std::shared_ptr<detail::StreamEngine>& engine) override;
    bool LastAnswer(std::chrono::system_clock::time_point& answered) const override;

private:
    static constexpr uint32_t kBufferAlignment = 64;

    // With the context's lock held; may throw (the description's size is the camera's choice).
    void BuildRemoteFeatures();
    // The open device stopped answering (watchdog, or the library's heartbeat).
    void Lost();
    // With the context's lock held and the device open.
    void StartWatching(bool control);
    void StopWatching();
    void StartMessageChannel(ArvDevice* device, uint32_t deviceAddress);
    void RaiseEvent(const GvcpEventMessage::Event& event);

    // With the context's lock held.
    LyrErrorType Transfer(uint64_t address, std::vector<uint8_t>& bytes, bool write, uint32_t& completed);
    // Hands the stream the image format the device has now.
    void TakeFormatLayout();
    void BuildLocalFeatures();
    void BuildStreamFeatures();

    const DiscoveredDevice m_Found;
    const LyrTransportLayerType m_Type;
    detail::DriverHost* const m_pHost;
    const std::function<void()> m_OnLost;
    detail::DeviceIdentity m_Identity;
    std::shared_ptr<detail::AccessContext> m_pContext;
    std::shared_ptr<AravisConnection> m_pConnection;
    std::shared_ptr<detail::ParameterStore> m_pStore;
    // The last chunk and event values, which the delivery thread and the event receiver keep.
    std::shared_ptr<ArrivedValues> m_pArrived;
    std::shared_ptr<detail::FeatureSet> m_pRemoteFeatures;
    std::shared_ptr<detail::FeatureSet> m_pLocalFeatures;
    std::shared_ptr<detail::FeatureSet> m_pStreamFeatures;
    // Defined when the features are built, before any event can arrive; then only read.
    std::unique_ptr<EventDecoder> m_pEvents;
    std::atomic<bool> m_Gone{false};
    // Milliseconds since 1970 of the last answer; 0 before the device was first opened.
    std::atomic<int64_t> m_LastAnswerMs{0};

    // The members below are used with the context's lock held.
    bool m_RemoteFeaturesBuilt = false;
    std::atomic<int> m_PermittedAccess{LyrAccessModeFull | LyrAccessModeRead};
    std::shared_ptr<detail::StreamEngine> m_pEngine;
    std::unique_ptr<AravisStream> m_pStream;
    std::unique_ptr<DeviceWatchdog> m_pWatchdog;
    std::unique_ptr<MessageChannel> m_pChannel;
};

} // namespace aravis
} // namespace LyrApi
