/*
 * Implements the public camera calls by checking the camera's state through CameraCore and then
 * delegating to the core, its device backend or its stream engine. Each call first runs the core's
 * check for its operation (Check, CheckOpen or CheckStreaming) and returns that error unchanged.
 * The accessors write their output only after the checks pass, while the memory calls zero their
 * completed count first. Calls that talk to the device also wait for it through WaitForDevice, and
 * every stream operation goes through WithEngine.
 */
#include <LyrApi/Camera.h>

#include "CameraCore.h"
#include "AccessContext.h"
#include "DeviceBackend.h"
#include "StreamEngine.h"

#include <utility>

namespace LyrApi {

using detail::CameraCore;

namespace {

// The value is copied into out only after the check passes; on error, out keeps what it held.
LyrErrorType Text(const CameraCore& core, const char* operation, std::string& out, const std::string& value)
{
    if (const LyrErrorType error = core.Check(operation))
        return error;
    out = value;
    return LyrErrorSuccess;
}

// Runs a stream operation when the camera may stream.
template <typename Fn>
LyrErrorType WithEngine(const CameraCore& core, const char* operation, Fn&& fn)
{
    if (const LyrErrorType error = core.CheckStreaming(operation))
        return error;
    // The local copy of the shared pointer keeps the engine alive until fn returns.
    const std::shared_ptr<detail::StreamEngine> engine = core.Engine();
    // A camera that may stream but has no engine is reported as not open.
    if (!engine)
        return LyrErrorDeviceNotOpen;
    return fn(*engine);
}

} // namespace

// The base is initialised before m_pCore, so core is still whole when Features() and the base's
// copy are taken; only then is it moved.
Camera::Camera(std::shared_ptr<CameraCore> core)
    : PersistableFeatureContainer(core->Features(), core)
    , m_pCore(std::move(core))
{
}

Camera::~Camera() = default;

LyrErrorType Camera::GetID(std::string& id) const
{
    return Text(*m_pCore, "GetID", id, m_pCore->Info().id);
}

LyrErrorType Camera::GetLastAnswerTime(uint64_t& millisecondsSinceEpoch) const
{
    if (const LyrErrorType error = m_pCore->Check("GetLastAnswerTime"))
        return error;
    std::chrono::system_clock::time_point answered;
    // When the backend reports no answer time, the call returns NotAvailable rather than zero.
    if (!m_pCore->Device().LastAnswer(answered))
        return LyrErrorNotAvailable;
    // Truncated to whole milliseconds: 1.9999 s after the epoch gives 1999.
    millisecondsSinceEpoch = static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(answered.time_since_epoch()).count());
    return LyrErrorSuccess;
}

LyrErrorType Camera::GetExtendedID(std::string& extendedId) const
{
    return Text(*m_pCore, "GetExtendedID", extendedId, m_pCore->ExtendedId());
}

LyrErrorType Camera::GetName(std::string& name) const
{
    return Text(*m_pCore, "GetName", name, m_pCore->Info().name);
}

LyrErrorType Camera::GetModel(std::string& model) const
{
    return Text(*m_pCore, "GetModel", model, m_pCore->Info().model);
}

LyrErrorType Camera::GetSerialNumber(std::string& serialNumber) const
{
    return Text(*m_pCore, "GetSerialNumber", serialNumber, m_pCore->Info().serialNumber);
}

LyrErrorType Camera::GetInterfaceID(std::string& interfaceId) const
{
    return Text(*m_pCore, "GetInterfaceID", interfaceId, m_pCore->Info().parentId);
}

LyrErrorType Camera::GetInterfaceType(LyrInterfaceType& interfaceType) const
{
    if (const LyrErrorType error = m_pCore->Check("GetInterfaceType"))
        return error;
    interfaceType = m_pCore->Info().type;
    return LyrErrorSuccess;
}

LyrErrorType Camera::GetPermittedAccess(LyrAccessModeType& permittedAccess) const
{
    if (const LyrErrorType error = m_pCore->Check("GetPermittedAccess"))
        return error;
    permittedAccess = m_pCore->PermittedAccess();
    return LyrErrorSuccess;
}

LyrErrorType Camera::GetInterface(InterfacePtr& interfacePtr) const
{
    if (const LyrErrorType error = m_pCore->Check("GetInterface"))
        return error;
    InterfacePtr found = m_pCore->GetInterface();
    // When no interface is found, the call returns NotFound and leaves the caller's pointer as it
    // was.
    if (!found)
        return LyrErrorNotFound;
    interfacePtr = std::move(found);
    return LyrErrorSuccess;
}

LyrErrorType Camera::GetTransportLayer(TransportLayerPtr& transportLayer) const
{
    if (const LyrErrorType error = m_pCore->Check("GetTransportLayer"))
        return error;
    TransportLayerPtr found = m_pCore->GetTransportLayer();
    if (!found)
        return LyrErrorNotFound;
    transportLayer = std::move(found);
    return LyrErrorSuccess;
}

LyrErrorType Camera::Open(LyrAccessModeType accessMode)
{
    // The wait comes before the state check, and either error is returned as it is.
    if (const LyrErrorType error = m_pCore->WaitForDevice("Open"))
        return error;
    if (const LyrErrorType error = m_pCore->Check("Open"))
        return error;
    return m_pCore->Open(accessMode);
}

LyrErrorType Camera::Close()
{
    // Unlike Open, the state check here comes before the wait.
    if (const LyrErrorType error = m_pCore->Check("Close"))
        return error;
    // A device that does not answer is released all the same once the wait timed out: what
    // Close frees is this host's side, and a caller must always be able to let go of a camera.
    (void)m_pCore->WaitForDevice("Close");
    // Close's own result is returned whatever the wait reported.
    return m_pCore->Close();
}

LyrErrorType Camera::GetLocalDevice(LocalDevicePtr& localDevice)
{
    if (const LyrErrorType error = m_pCore->CheckOpen("GetLocalDevice"))
        return error;
    localDevice = m_pCore->GetLocalDevice();
    return LyrErrorSuccess;
}

LyrErrorType Camera::GetStreams(StreamPtrVector& streams)
{
    if (const LyrErrorType error = m_pCore->CheckOpen("GetStreams"))
        return error;
    streams = m_pCore->GetStreams();
    return LyrErrorSuccess;
}

LyrErrorType Camera::ReadMemory(uint64_t address, std::vector<uint8_t>& bytes, uint32_t& completed) const
{
    // Zeroed before any check, so a failed check reports no bytes done.
    completed = 0;
    if (const LyrErrorType error = m_pCore->WaitForDevice("ReadMemory"))
        return error;
    if (const LyrErrorType error = m_pCore->CheckOpen("ReadMemory"))
        return error;
    return m_pCore->Device().ReadMemory(address, bytes, completed);
}

LyrErrorType Camera::WriteMemory(uint64_t address, const std::vector<uint8_t>& bytes, uint32_t& completed)
{
    completed = 0;
    if (const LyrErrorType error = m_pCore->WaitForDevice("WriteMemory"))
        return error;
    if (const LyrErrorType error = m_pCore->CheckOpen("WriteMemory"))
        return error;
    // Reading needs any open access, but writing needs a full opener: a read-only opener gets
    // InvalidAccess.
    if (!(m_pCore->Device().Context()->HasFullOpener()))
        return LyrErrorInvalidAccess;
    return m_pCore->Device().WriteMemory(address, bytes, completed);
}

LyrErrorType Camera::GetStreamBufferAlignment(uint32_t& alignment) const
{
    if (const LyrErrorType error = m_pCore->CheckOpen("GetStreamBufferAlignment"))
        return error;
    // Without streams there is no alignment to report.
    if (m_pCore->GetStreams().empty())
        return LyrErrorNotSupported;
    alignment = m_pCore->Device().StreamBufferAlignment();
    return LyrErrorSuccess;
}

LyrErrorType Camera::AnnounceFrame(const FramePtr& frame)
{
    // Captures frame by reference; the lambda runs inside WithEngine, before this call returns.
    return WithEngine(*m_pCore, "AnnounceFrame", [&](detail::StreamEngine& engine) { return engine.Announce(frame); });
}

LyrErrorType Camera::RevokeFrame(const FramePtr& frame)
{
    return WithEngine(*m_pCore, "RevokeFrame", [&](detail::StreamEngine& engine) { return engine.Revoke(frame); });
}

LyrErrorType Camera::RevokeAllFrames()
{
    return WithEngine(*m_pCore, "RevokeAllFrames", [](detail::StreamEngine& engine) { return engine.RevokeAll(); });
}

LyrErrorType Camera::QueueFrame(const FramePtr& frame)
{
    return WithEngine(*m_pCore, "QueueFrame", [&](detail::StreamEngine& engine) { return engine.Queue(frame); });
}

LyrErrorType Camera::FlushQueue()
{
    return WithEngine(*m_pCore, "FlushQueue", [](detail::StreamEngine& engine) { return engine.Flush(); });
}

LyrErrorType Camera::StartCapture()
{
    // Starting and ending capture wait for the device first, unlike the frame calls, which only
    // need the streaming check.
    if (const LyrErrorType error = m_pCore->WaitForDevice("StartCapture"))
        return error;
    return WithEngine(*m_pCore, "StartCapture", [](detail::StreamEngine& engine) { return engine.StartCapture(); });
}

LyrErrorType Camera::EndCapture()
{
    if (const LyrErrorType error = m_pCore->WaitForDevice("EndCapture"))
        return error;
    return WithEngine(*m_pCore, "EndCapture", [](detail::StreamEngine& engine) { return engine.EndCapture(); });
}

} // namespace LyrApi
