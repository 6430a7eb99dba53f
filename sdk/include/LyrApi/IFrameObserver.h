#pragma once

#include <LyrApi/LyrApiExport.h>
#include <LyrApi/SharedPointerDefines.h>

#include <utility>

namespace LyrApi {

// Receives the filled frames of one camera.
//
// Thread: called on the camera's delivery thread (an SDK thread, one per capturing camera), one
// frame at a time in the order the frames were filled. The implementation may call
// Camera::QueueFrame for this or any other frame, and read the frame; it should return quickly,
// since the next frame of this camera waits for it. An exception it throws goes no further than
// the SDK, which reports it on standard error and delivers the next frame.
// Guarantee: the frame is one that was queued and has been taken out of the input queue; the SDK
// does not touch it again until it is queued again. Camera::EndCapture and
// Camera::RevokeAllFrames return only after a running call has returned (unless they are called
// from inside the callback itself).
class LYRAPI_EXPORT IFrameObserver
{
public:
    virtual ~IFrameObserver() = default;

    virtual void FrameReceived(const FramePtr frame) = 0;

protected:
    explicit IFrameObserver(CameraPtr camera)
        : m_pCamera(std::move(camera))
    {
    }
    IFrameObserver(const IFrameObserver&) = delete;
    IFrameObserver& operator=(const IFrameObserver&) = delete;

    // The camera the frames come from; kept for the implementation's convenience.
    CameraPtr m_pCamera;
};

} // namespace LyrApi
