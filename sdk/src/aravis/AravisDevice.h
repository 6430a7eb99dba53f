#pragma once

#include "AravisSystem.h"

#include "core/DeviceBackend.h"

#include <LyrApi/LyrApiTypes.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace LyrApi {
namespace detail {
class FeatureSet;
class ParameterStore;
}
namespace aravis {

class AravisConnection;
class AravisStream;
class ArrivedValues;

// A GigE Vision or USB3 Vision device the camera library found. Its GenICam features appear
// when it is first opened (the description comes from the device); the local-device and stream
// modules carry features of our own.
class AravisDevice : public detail::DeviceBackend
{
public:
    AravisDevice(const DiscoveredDevice& found, LyrTransportLayerType type);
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
    void AttachStream(const std::shared_ptr<detail::StreamEngine>& engine) override;

private:
    static constexpr uint32_t kBufferAlignment = 64;

    // With the context's lock held; may throw (the description's size is the camera's choice).
    void BuildRemoteFeatures();
    // With the context's lock held.
    LyrErrorType Transfer(uint64_t address, std::vector<uint8_t>& bytes, bool write, uint32_t& completed);
    // Hands the stream the image format the device has now.
    void TakeFormatLayout();
    void BuildLocalFeatures();
    void BuildStreamFeatures();

    const DiscoveredDevice m_Found;
    const LyrTransportLayerType m_Type;
    detail::DeviceIdentity m_Identity;
    std::shared_ptr<detail::AccessContext> m_pContext;
    std::shared_ptr<AravisConnection> m_pConnection;
    std::shared_ptr<detail::ParameterStore> m_pStore;
    // The last chunk and event values, which the delivery thread and the event receiver keep.
    std::shared_ptr<ArrivedValues> m_pArrived;
    std::shared_ptr<detail::FeatureSet> m_pRemoteFeatures;
    std::shared_ptr<detail::FeatureSet> m_pLocalFeatures;
    std::shared_ptr<detail::FeatureSet> m_pStreamFeatures;

    // The members below are used with the context's lock held.
    bool m_RemoteFeaturesBuilt = false;
    std::atomic<int> m_PermittedAccess{LyrAccessModeFull | LyrAccessModeRead};
    std::shared_ptr<detail::StreamEngine> m_pEngine;
    std::unique_ptr<AravisStream> m_pStream;
};

} // namespace aravis
} // namespace LyrApi
