/*
 * Manages one camera's open state. The constructor builds the local-device module and one Stream
 * module per stream feature set. Open checks the mode, takes the cross-process lock for full
 * access, opens the backend and attaches a new StreamEngine; Close and ForceClose undo these steps
 * in CloseLocked. Check, CheckOpen and CheckStreaming each add one condition to the one before.
 * m_Mutex guards the mode, the engine and the lock state, and m_Closing covers the window in which
 * CloseLocked releases it.
 */
#include "CameraCore.h"

#include "AccessContext.h"
#include "ApiAccess.h"
#include "DeviceBackend.h"
#include "ErrorText.h"
#include "StreamEngine.h"
#include "SystemCore.h"

#include <LyrApi/LocalDevice.h>
#include <LyrApi/Stream.h>

#include <utility>

namespace LyrApi {
namespace detail {

CameraCore::CameraCore(ModuleInfo info, std::string extendedId, std::shared_ptr<DeviceBackend> device,
                       std::weak_ptr<TransportLayer> transportLayer, std::weak_ptr<Interface> interfaceModule)
    : ModuleCore(std::move(info), device->RemoteFeatures())
    , m_ExtendedId(std::move(extendedId))
    , m_pDevice(std::move(device))
    , m_TransportLayer(std::move(transportLayer))
    , m_Interface(std::move(interfaceModule))
    , m_Lock(Info().id)
{
    const std::string& id = Info().id;
    m_pLocalDevice = ApiAccess::Create<LocalDevice>(std::make_shared<ModuleCore>(
        ModuleInfo{id + "_LocalDevice", Info().name, Info().model, Info().vendor, "", "", "", id, Info().type, 1},
        m_pDevice->LocalFeatures()));
    const auto streamFeatures = m_pDevice->StreamFeatures();
    // For camera ID cam, the second stream gets ID cam_Stream1 and name Stream 1.
    for (size_t k = 0; k < streamFeatures.size(); ++k)
    {
        ModuleInfo streamInfo;
        streamInfo.id = id + "_Stream" + std::to_string(k);
        streamInfo.name = "Stream " + std::to_string(k);
        streamInfo.parentId = id;
        streamInfo.type = Info().type;
        streamInfo.bufferAlignment = m_pDevice->StreamBufferAlignment();
        m_Streams.push_back(ApiAccess::Create<Stream>(std::make_shared<ModuleCore>(streamInfo, streamFeatures[k])));
    }
}

CameraCore::~CameraCore()
{
    // Frees the backend and the lock even when the user never called Close.
    ForceClose();
}

LyrErrorType CameraCore::Check(const char* operation) const
{
    // Without a running core, every check fails with LyrErrorApiNotStarted.
    SystemCore* core = SystemCore::Running();
    if (core == nullptr)
        return LyrErrorApiNotStarted;
    return core->Faults().Check(operation, Info().id, m_ExtendedId);
}

LyrErrorType CameraCore::WaitForDevice(const char* operation) const
{
    SystemCore* core = SystemCore::Running();
    if (core == nullptr)
        return LyrErrorApiNotStarted;
    // A silenced camera waits DeviceTimeout and then gets LyrErrorTimeout.
    return core->Delays().Wait(operation, {&Info().id, &m_ExtendedId});
}

LyrErrorType CameraCore::CheckOpen(const char* operation) const
{
    if (const LyrErrorType error = Check(operation))
        return error;
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Mode == LyrAccessModeNone ? LyrErrorDeviceNotOpen : LyrErrorSuccess;
}

LyrErrorType CameraCore::CheckStreaming(const char* operation) const
{
    if (const LyrErrorType error = CheckOpen(operation))
        return error;
    // m_Streams is fixed after construction, so it is read without the mutex.
    if (m_Streams.empty())
        return LyrErrorNotSupported;
    std::lock_guard<std::mutex> lock(m_Mutex);
    // A read-only open has no engine and yields LyrErrorInvalidAccess.
    return m_pEngine ? LyrErrorSuccess : LyrErrorInvalidAccess;
}

std::vector<std::pair<std::string, std::shared_ptr<FeatureSet>>> CameraCore::PersistedModules(uint32_t moduleFlags) const
{
    // Camera always comes first; with flags 0x18, a two-stream camera gives Camera, LocalDevice,
    // Stream0 and Stream1.
    std::vector<std::pair<std::string, std::shared_ptr<FeatureSet>>> modules{{"Camera", Features()}};
    if (moduleFlags & 0x08)
        modules.emplace_back("LocalDevice", m_pDevice->LocalFeatures());
    if (moduleFlags & 0x10)
    {
        const auto streams = m_pDevice->StreamFeatures();
        for (size_t k = 0; k < streams.size(); ++k)
            modules.emplace_back("Stream" + std::to_string(k), streams[k]);
    }
    return modules;
}

LyrAccessModeType CameraCore::PermittedAccess() const
{
    // If this camera holds the lock, its full access stays. If the lock is held elsewhere, full
    // and exclusive are cleared, so full plus read becomes read only.
    int permitted = m_pDevice->DevicePermittedAccess();
    bool ownLock = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ownLock = m_Lock.IsHeld();
    }
    if ((permitted & LyrAccessModeFull) && !ownLock && DeviceLock::IsHeldElsewhere(Info().id))
        permitted &= ~(LyrAccessModeFull | LyrAccessModeExclusive);
    return static_cast<LyrAccessModeType>(permitted);
}

LyrErrorType CameraCore::Open(LyrAccessModeType mode)
{
    ErrorText::Clear();
    // Exclusive is handled like full: it takes the lock and is opened and stored as
    // LyrAccessModeFull.
    if (mode != LyrAccessModeFull && mode != LyrAccessModeRead && mode != LyrAccessModeExclusive)
        return LyrErrorBadParameter;
    const bool full = mode != LyrAccessModeRead;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Checking and setting the mode under one lock keeps two concurrent Opens from both
        // succeeding.
        if (m_Mode != LyrAccessModeNone)
            return LyrErrorAlready;
        const int permitted = m_pDevice->DevicePermittedAccess();
        if (!(permitted & (full ? LyrAccessModeFull : LyrAccessModeRead)))
            return LyrErrorInvalidAccess;
        if (full)
        {
            if (const LyrErrorType error = m_Lock.TryAcquire())
                return error;
        }
        // Each failure undoes the earlier steps; here that is the lock taken above.
        if (const LyrErrorType error = m_pDevice->OpenDevice(full ? LyrAccessModeFull : LyrAccessModeRead))
        {
            if (full)
                m_Lock.Release();
            return error;
        }
        m_Mode = full ? LyrAccessModeFull : LyrAccessModeRead;
        m_pDevice->Context()->AddOpener(m_Mode);
        if (full && !m_Streams.empty())
        {
            auto engine = std::make_shared<StreamEngine>(m_pDevice->StreamBufferAlignment());
            if (const LyrErrorType error = m_pDevice->AttachStream(engine))
            {
                // A camera that opens but never streams would only say so when no frame comes.
                m_pDevice->Context()->RemoveOpener(m_Mode);
                m_pDevice->CloseDevice();
                m_Lock.Release();
                m_Mode = LyrAccessModeNone;
                return error;
            }
            // The engine is stored only after the backend accepted it, so Engine() never returns
            // an unattached engine.
            m_pEngine = std::move(engine);
        }
    }
    if (SystemCore* core = SystemCore::Running())
        core->DeviceChanged(Info().id);
    return LyrErrorSuccess;
}

LyrErrorType CameraCore::Close()
{
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (m_Mode == LyrAccessModeNone || m_Closing)
            return LyrErrorDeviceNotOpen;
        // Closing waits until the delivery thread no longer uses the engine. That cannot happen
        // from inside a delivery, so the call is refused there.
        if (m_pEngine && m_pEngine->IsDeliveryThread())
            return LyrErrorInvalidCall;
        CloseLocked(lock);
    }
    if (SystemCore* core = SystemCore::Running())
        core->DeviceChanged(Info().id);
    return LyrErrorSuccess;
}

void CameraCore::ForceClose()
{
    // Unlike Close, it neither refuses the delivery thread nor reports DeviceChanged.
    std::unique_lock<std::mutex> lock(m_Mutex);
    if (m_Mode != LyrAccessModeNone && !m_Closing)
        CloseLocked(lock);
}

void CameraCore::CloseLocked(std::unique_lock<std::mutex>& lock)
{
    // m_Mode stays set until the end so that no Open slips in while the lock is released.
    m_Closing = true;
    // From here on, Engine() and CheckStreaming see no engine.
    std::shared_ptr<StreamEngine> engine = std::move(m_pEngine);
    // Stop the device before the engine: its delivery thread may be inside a delivery, which
    // can call back into this camera.
    lock.unlock();
    if (engine)
    {
        // AttachStream(nullptr) stops acquisition and waits for the delivery thread, so EndCapture
        // and RevokeAll run only after deliveries have stopped.
        m_pDevice->AttachStream(nullptr);
        engine->EndCapture();
        engine->RevokeAll();
    }
    lock.lock();
    // Undoes Open's steps in reverse order; m_Closing is cleared last.
    m_pDevice->Context()->RemoveOpener(m_Mode);
    m_pDevice->CloseDevice();
    m_Lock.Release();
    m_Mode = LyrAccessModeNone;
    m_Closing = false;
}

LocalDevicePtr CameraCore::GetLocalDevice() const
{
    return m_pLocalDevice;
}

StreamPtrVector CameraCore::GetStreams() const
{
    return m_Streams;
}

std::shared_ptr<StreamEngine> CameraCore::Engine() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_pEngine;
}

} // namespace detail
} // namespace LyrApi
