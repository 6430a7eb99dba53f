/*
 * Sets up the frame buffers of one camera's stream and takes them back. prepare reads the buffer
 * alignment and payload size. It then creates the frames and registers the frame observer on each
 * one, announces every frame, queues every frame, and finally starts the capture engine. release
 * runs in reverse order: it stops the observer, ends capture, flushes the queue and revokes the
 * frames. When the camera lists no streams, prepare creates no frames and only calls StartCapture.
 */
#include "CaptureBuffers.h"

#include "FrameObserver.h"
#include "ViewerText.h"

#include <QString>

#include <new>

namespace
{
// Part of the frames that could be created before memory ran out that acquisition goes on with,
// leaving the rest of the process some room.
constexpr double kShareKeptAfterOutOfMemory = 0.7;

// Builds the log prefix for a per-frame step; for example, indexed("QueueFrame", 3) gives "
// QueueFrame [3] Failed! Error: ".
QString indexed(const char* sStep, std::size_t nIndex)
{
    return QString(" %1 [%2] Failed! Error: ").arg(QLatin1String(sStep)).arg(nIndex);
}
} // namespace

CaptureBuffers::CaptureBuffers(LyrApi::CameraPtr camera, FrameObserver& observer, Logger logger)
    : m_pCam(std::move(camera))
    , m_FrameObs(observer)
    , m_Log(std::move(logger))
{
}

bool CaptureBuffers::isStreamingAvailable(const LyrApi::CameraPtr& camera)
{
    LyrApi::StreamPtrVector streams;
    // A camera counts as streaming only when GetStreams succeeds and lists at least one stream.
    return camera->GetStreams(streams) == LyrErrorSuccess && !streams.empty();
}

uint32_t CaptureBuffers::bufferAlignment() const
{
    uint32_t nAlignment = 0;
    // A failed query or a zero alignment falls back to 1, so the frame constructor never receives
    // an alignment of 0.
    if (m_pCam->GetStreamBufferAlignment(nAlignment) != LyrErrorSuccess || nAlignment == 0)
    {
        return 1;
    }
    return nAlignment;
}

LyrErrorType CaptureBuffers::readPayloadSize(int64_t& nPayloadSize)
{
    LyrApi::FeaturePtr payloadSize;
    // PayloadSize is the number of bytes each frame buffer is created with.
    LyrErrorType error = m_pCam->GetFeatureByName("PayloadSize", payloadSize);
    if (error != LyrErrorSuccess)
    {
        m_Log(ViewerText::withError(" GetFeatureByName [PayloadSize] Failed! Error: ", error));
        return error;
    }

    error = payloadSize->GetValue(nPayloadSize);
    if (error != LyrErrorSuccess)
    {
        m_Log(ViewerText::withError(" GetValue [PayloadSize] Failed! Error: ", error));
    }
    return error;
}

LyrErrorType CaptureBuffers::prepare(const Settings& settings)
{
    const uint32_t nAlignment = bufferAlignment();

    int64_t nPayloadSize = 0;
    LyrErrorType error = readPayloadSize(nPayloadSize);
    if (error != LyrErrorSuccess)
    {
        return error;
    }

    LyrApi::FramePtrVector frames;
    // Without streams no frames are created, and prepare goes straight on to StartCapture.
    if (isStreamingAvailable(m_pCam))
    {
        error = createFrames(frames, settings, nPayloadSize, nAlignment);
        if (error == LyrErrorSuccess)
        {
            error = announceAndQueue(frames);
        }
        if (error != LyrErrorSuccess)
        {
            return error;
        }
    }

    error = m_pCam->StartCapture();
    // In read-only mode a StartCapture failure is still returned, but it is not logged.
    if (error != LyrErrorSuccess && !settings.bReadOnly)
    {
        m_Log(ViewerText::withError(" StartCapture Failed! Error: ", error));
    }
    return error;
}

LyrErrorType CaptureBuffers::createFrames(LyrApi::FramePtrVector& frames, const Settings& settings,
                                          int64_t nPayloadSize, uint32_t nAlignment)
{
    const LyrApi::FrameAllocationMode allocationMode = settings.bAllocAndAnnounce
                                                           ? LyrApi::FrameAllocationAllocAndAnnounceFrame
                                                           : LyrApi::FrameAllocationAnnounceFrame;
    const LyrErrorType outOfMemory = LyrErrorResources;
    try
    {
        // Only the vector of empty pointers is sized here; running out of memory at this step
        // fails the whole preparation.
        frames.resize(settings.nFrameCount);
    }
    catch (const std::bad_alloc&)
    {
        m_Log(ViewerText::withError(" Allocating frame buffers Failed! Error: ", outOfMemory));
        return outOfMemory;
    }

    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        try
        {
            frames[i] = std::make_shared<LyrApi::Frame>(nPayloadSize, allocationMode, nAlignment);
        }
        catch (const std::bad_alloc&)
        {
            // The frame that failed and the remaining slots are dropped, and so is a further share
            // of the frames already made. For example, a failure at i = 10 keeps 0.7 * 10 = 7
            // frames. A failure at i = 1 truncates 0.7 to 0 frames, which the empty check below
            // reports as out of memory.
            frames.resize(static_cast<std::size_t>(kShareKeptAfterOutOfMemory * static_cast<double>(i)));
            break;
        }

        // Starting() is called once for each frame, before that frame's observer is registered.
        m_FrameObs.Starting();
        const LyrErrorType error = frames[i]->RegisterObserver(m_FrameObs.sdkObserver());
        if (error != LyrErrorSuccess)
        {
            m_Log(ViewerText::withError(QString(" RegisterObserver frame[%1] Failed! Error: ").arg(i), error));
            // Frames created so far are not announced yet; they are dropped together with
            // prepare's local vector.
            return error;
        }
    }

    // Memory ran out at the first frames: there is nothing to stream into.
    if (frames.empty())
    {
        m_Log(ViewerText::withError(" Allocating frame buffers Failed! Error: ", outOfMemory));
        return outOfMemory;
    }
    return LyrErrorSuccess;
}

LyrErrorType CaptureBuffers::announceAndQueue(const LyrApi::FramePtrVector& frames)
{
    // Every frame is announced before any is queued. A failure at frame i leaves frames 0 to i-1
    // announced.
    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        const LyrErrorType error = m_pCam->AnnounceFrame(frames[i]);
        if (error != LyrErrorSuccess)
        {
            m_Log(ViewerText::withError(indexed("AnnounceFrame", i), error));
            return error;
        }
    }

    for (std::size_t i = 0; i < frames.size(); ++i)
    {
        const LyrErrorType error = m_pCam->QueueFrame(frames[i]);
        if (error != LyrErrorSuccess)
        {
            m_Log(ViewerText::withError(indexed("QueueFrame", i), error));
            return error;
        }
    }
    return LyrErrorSuccess;
}

LyrErrorType CaptureBuffers::release()
{
    // The observer is told to stop before capture ends.
    m_FrameObs.Stopping();

    // Each step runs only if the one before it succeeded, so the first error is the one returned
    // and the later steps are skipped.
    LyrErrorType error = m_pCam->EndCapture();
    if (error == LyrErrorSuccess)
    {
        error = m_pCam->FlushQueue();
    }
    if (error == LyrErrorSuccess)
    {
        error = m_pCam->RevokeAllFrames();
    }
    return error;
}
