#pragma once

#include "DeviceLock.h"
#include "ModuleCore.h"

#include <LyrApi/SharedPointerDefines.h>

#include <memory>
#include <mutex>
#include <string>

namespace LyrApi {
namespace detail {

class DeviceBackend;
class StreamEngine;

// One device as one transport layer lists it: access (open, close, the cross-process lock),
// the modules that exist while open (local device, streams) and the stream engine.
class CameraCore : public ModuleCore
{
public:
    // info.parentId is the interface's ID, info.type the interface's type.
    CameraCore(ModuleInfo info, std::string extendedId, std::shared_ptr<DeviceBackend> device,
               std::weak_ptr<TransportLayer> transportLayer, std::weak_ptr<Interface> interfaceModule);
    ~CameraCore() override;

    LyrErrorType Check(const char* operation) const override;
    // Waits as long as the device takes for "operation" (LyrErrorTimeout when it does not
    // answer); the caller holds no lock.
    LyrErrorType WaitForDevice(const char* operation) const;
    // Check, and the camera must be open.
    LyrErrorType CheckOpen(const char* operation) const;
    // CheckOpen, and the camera must be open with full access and have a stream.
    LyrErrorType CheckStreaming(const char* operation) const;
    std::vector<std::pair<std::string, std::shared_ptr<FeatureSet>>> PersistedModules(uint32_t moduleFlags) const override;

    const std::string& ExtendedId() const { return m_ExtendedId; }
    DeviceBackend& Device() const { return *m_pDevice; }
    const std::shared_ptr<DeviceBackend>& DevicePtr() const { return m_pDevice; }
    TransportLayerPtr GetTransportLayer() const { return m_TransportLayer.lock(); }
    InterfacePtr GetInterface() const { return m_Interface.lock(); }

    LyrAccessModeType PermittedAccess() const;
    LyrErrorType Open(LyrAccessModeType mode);
    LyrErrorType Close();
    // Closes without the API checks (unplug, shutdown).
    void ForceClose();

    LocalDevicePtr GetLocalDevice() const;
    StreamPtrVector GetStreams() const;
    std::shared_ptr<StreamEngine> Engine() const;

private:
    void CloseLocked(std::unique_lock<std::mutex>& lock);

    const std::string m_ExtendedId;
    const std::shared_ptr<DeviceBackend> m_pDevice;
    const std::weak_ptr<TransportLayer> m_TransportLayer;
    const std::weak_ptr<Interface> m_Interface;
    DeviceLock m_Lock;

    mutable std::mutex m_Mutex;
    LyrAccessModeType m_Mode = LyrAccessModeNone;
    bool m_Closing = false;
    std::shared_ptr<StreamEngine> m_pEngine;
    LocalDevicePtr m_pLocalDevice;
    StreamPtrVector m_Streams;
};

} // namespace detail
} // namespace LyrApi
