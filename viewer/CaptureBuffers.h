#pragma once

#include <LyrApi/LyrApi.h>

#include <QtGlobal>

#include <functional>

class FrameObserver;
class QString;

// The frame buffers of one camera's stream: prepares, announces and queues them and starts the
// capture engine, and takes them back when acquisition ends. GUI thread only.
class CaptureBuffers
{
public:
    struct Settings
    {
        quint32 nFrameCount;
        bool bAllocAndAnnounce;
        bool bReadOnly;
    };

    using Logger = std::function<void(const QString&)>;

    // The observer must outlive this object.
    CaptureBuffers(LyrApi::CameraPtr camera, FrameObserver& observer, Logger logger);

    // Failures are logged and returned. Frames announced before a failure stay announced until
    // the next release().
    LyrErrorType prepare(const Settings& settings);
    // Stops the frame pipeline, then ends capture and takes every buffer back from the SDK.
    // Returns the first error; nothing is logged.
    LyrErrorType release();

    static bool isStreamingAvailable(const LyrApi::CameraPtr& camera);

private:
    uint32_t bufferAlignment() const;
    LyrErrorType readPayloadSize(int64_t& nPayloadSize);
    LyrErrorType createFrames(LyrApi::FramePtrVector& frames, const Settings& settings, int64_t nPayloadSize,
                              uint32_t nAlignment);
    LyrErrorType announceAndQueue(const LyrApi::FramePtrVector& frames);

    LyrApi::CameraPtr m_pCam;
    FrameObserver& m_FrameObs;
    Logger m_Log;
};
