#pragma once

#include "OpenedCamera.h"

#include <LyrApi/LyrApi.h>

#include <functional>
#include <memory>

// Acquisition on an open camera for `lyr grab` and `lyr stream`: announces and queues buffers,
// starts capture and the camera's acquisition, and hands every delivered frame to a handler,
// which runs on the SDK's delivery thread and must return quickly; the frame is queued again
// after it. Stopping (also by the destructor) ends the acquisition, the capture and revokes
// the buffers, so that the camera closes cleanly after it.
class FrameAcquisition
{
public:
    using Handler = std::function<void(const LyrApi::FramePtr&)>;

    // Throws CliError when the camera cannot stream (no stream, read-only access) or refuses a
    // step; what was started is stopped again.
    FrameAcquisition(const OpenedCamera& camera, unsigned int nBuffers, Handler handler);
    ~FrameAcquisition();
    FrameAcquisition(const FrameAcquisition&) = delete;
    FrameAcquisition& operator=(const FrameAcquisition&) = delete;

    // The size of one frame's buffer.
    int64_t payloadSize() const { return m_nPayloadSize; }

    void stop();

private:
    class Observer;

    void start(unsigned int nBuffers);

    const OpenedCamera& m_Camera;
    std::shared_ptr<Observer> m_Observer;
    LyrApi::FramePtrVector m_Frames;
    int64_t m_nPayloadSize = 0;
    bool m_bCapturing = false;
    bool m_bAcquiring = false;
};
