#pragma once

#include <LyrApi/LyrApiExport.h>
#include <LyrApi/PersistableFeatureContainer.h>

#include <cstdint>
#include <string>
#include <vector>

namespace LyrApi {

// A camera (remote device) as one transport layer sees it. The same device seen through two
// transport layers is two Camera objects with the same ID and different extended IDs; both share
// the device's access: a full open through one blocks a full open through the other.
//
// Identity calls work whether the camera is open or not. Features, streams, register memory and
// capture need an open camera (LyrErrorDeviceNotOpen otherwise). Thread-safe.
class LYRAPI_EXPORT Camera : public PersistableFeatureContainer
{
public:
    ~Camera() override;

    LyrErrorType GetID(std::string& id) const;
    // Unique across transport layers.
    LyrErrorType GetExtendedID(std::string& extendedId) const;
    LyrErrorType GetName(std::string& name) const;
    LyrErrorType GetModel(std::string& model) const;
    LyrErrorType GetSerialNumber(std::string& serialNumber) const;
    LyrErrorType GetInterfaceID(std::string& interfaceId) const;
    LyrErrorType GetInterfaceType(LyrInterfaceType& interfaceType) const;
    // Bits of LyrAccessModeType that an Open would be granted right now: none for an unreachable
    // device, read-only while another process or window holds full access.
    LyrErrorType GetPermittedAccess(LyrAccessModeType& permittedAccess) const;
    LyrErrorType GetInterface(InterfacePtr& interfacePtr) const;
    LyrErrorType GetTransportLayer(TransportLayerPtr& transportLayer) const;
    // When the device last answered, in milliseconds since 1970-01-01 UTC: for a network camera
    // that is or was open in this process, also after it was lost (camera list "removed").
    // LyrErrorNotAvailable for a camera that does not tell (never opened, or not watched).
    LyrErrorType GetLastAnswerTime(uint64_t& millisecondsSinceEpoch) const;

    // LyrErrorInvalidAccess (-6) when full access is asked for while another process or window
    // holds it, or when the device permits no access; LyrErrorAlready when this object is open.
    // LyrErrorIO when full access cannot be made exclusive across processes because the lock
    // folder ($XDG_RUNTIME_DIR/lyrapi) cannot be created or written; the reason goes to standard
    // error.
    LyrErrorType Open(LyrAccessModeType accessMode);
    // Ends capture, revokes every frame, releases the access. LyrErrorDeviceNotOpen when not open.
    LyrErrorType Close();

    LyrErrorType GetLocalDevice(LocalDevicePtr& localDevice);
    // Empty for a device without streams (it cannot acquire).
    LyrErrorType GetStreams(StreamPtrVector& streams);

    // Register memory in the device's byte order (little-endian for USB3 Vision, big-endian for
    // the others). "completed" tells how many bytes were transferred before a failure;
    // LyrErrorInvalidAddress for an address that is not mapped.
    LyrErrorType ReadMemory(uint64_t address, std::vector<uint8_t>& bytes, uint32_t& completed) const;
    LyrErrorType WriteMemory(uint64_t address, const std::vector<uint8_t>& bytes, uint32_t& completed);

    // Frame handling on the first stream. LyrErrorNotSupported for a camera without streams;
    // LyrErrorInvalidAccess for a camera opened read-only.
    LyrErrorType GetStreamBufferAlignment(uint32_t& alignment) const;
    LyrErrorType AnnounceFrame(const FramePtr& frame);
    LyrErrorType RevokeFrame(const FramePtr& frame);
    // Waits for a running delivery, then forgets every announced frame; the SDK never touches
    // them again.
    LyrErrorType RevokeAllFrames();
    // Puts an announced frame into the input queue (also from inside FrameReceived).
    LyrErrorType QueueFrame(const FramePtr& frame);
    // Takes every frame out of the input queue; they are not delivered.
    LyrErrorType FlushQueue();
    LyrErrorType StartCapture();
    // Stops delivery; returns when no FrameReceived call is running (unless called from inside
    // one).
    LyrErrorType EndCapture();

private:
    friend class detail::ApiAccess;
    LYRAPI_INTERNAL explicit Camera(std::shared_ptr<detail::CameraCore> core);

    std::shared_ptr<detail::CameraCore> m_pCore;
};

} // namespace LyrApi
