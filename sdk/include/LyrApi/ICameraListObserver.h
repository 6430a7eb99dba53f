#pragma once

#include <LyrApi/LyrApiExport.h>
#include <LyrApi/LyrApiTypes.h>
#include <LyrApi/SharedPointerDefines.h>

namespace LyrApi {

// Told when a camera appears, disappears or changes its state (access, address).
//
// Thread: called on the SDK's notification thread, never inside the call that caused the change,
// one notification at a time and in the order the changes happened. The implementation may call
// back into the SDK (for example Camera::GetExtendedID) and may block briefly; while it runs, other
// notifications of the process wait. An exception it throws goes no further than the SDK, which
// reports it on standard error and goes on with the next notification.
// Guarantee: the camera pointer is never null. After UnregisterCameraListObserver returns, the
// observer is not called again and no call of it is still running (unless the unregistering call
// is made from inside the callback itself).
class LYRAPI_EXPORT ICameraListObserver
{
public:
    virtual ~ICameraListObserver() = default;

    virtual void CameraListChanged(CameraPtr camera, UpdateTriggerType reason) = 0;

protected:
    ICameraListObserver() = default;
    ICameraListObserver(const ICameraListObserver&) = delete;
    ICameraListObserver& operator=(const ICameraListObserver&) = delete;
};

} // namespace LyrApi
