/*
 * Runs buffered acquisition on an open camera. The constructor calls start(), which checks full
 * access and a stream, reads PayloadSize and the buffer alignment, and announces nBuffers frames
 * that all share one Observer. It then starts capture, queues every frame and runs
 * AcquisitionStart. Observer::FrameReceived passes each delivered frame to the handler and queues
 * it again. Two flags and the frame list record how far start() got, so stop() undoes only those
 * steps, in reverse order. A second stop() finds the flags false and the list empty and does
 * nothing, so it can run from a failed constructor, from the destructor and from callers.
 */
#include "FrameAcquisition.h"

#include "CliError.h"

class FrameAcquisition::Observer : public LyrApi::IFrameObserver
{
public:
    Observer(LyrApi::CameraPtr camera, Handler handler)
        : IFrameObserver(std::move(camera))
        , m_Handler(std::move(handler))
    {
    }

    // The SDK's delivery thread.
    void FrameReceived(const LyrApi::FramePtr frame) override
    {
        // The frame goes back to the camera only after the handler returns, so the handler reads a
        // buffer the camera is not filling at that moment.
        m_Handler(frame);
        // A frame that cannot go back only shrinks the pool; capture is ending then.
        static_cast<void>(m_pCamera->QueueFrame(frame));
    }

private:
    Handler m_Handler;
};

FrameAcquisition::FrameAcquisition(const OpenedCamera& camera, unsigned int nBuffers, Handler handler)
    : m_Camera(camera)
    , m_Observer(std::make_shared<Observer>(camera.camera(), std::move(handler)))
{
    // A constructor that throws never reaches the destructor, so stop() is called here to undo
    // whatever start() had finished before the exception is rethrown.
    try
    {
        start(nBuffers);
    }
    catch (...)
    {
        stop();
        throw;
    }
}

FrameAcquisition::~FrameAcquisition()
{
    stop();
}

void FrameAcquisition::start(unsigned int nBuffers)
{
    const LyrApi::CameraPtr& camera = m_Camera.camera();
    // This is checked before any buffer is announced, so a read-only open fails without changing
    // anything on the camera.
    if (!m_Camera.fullAccess())
    {
        throw CliError::failed(QStringLiteral("Streaming needs full access to %1").arg(m_Camera.id()), LyrErrorInvalidAccess);
    }
    LyrApi::StreamPtrVector streams;
    checkSdk(camera->GetStreams(streams), QStringLiteral("Cannot read the streams of %1").arg(m_Camera.id()));
    if (streams.empty())
    {
        throw CliError::failed(QStringLiteral("%1 has no stream and cannot acquire").arg(m_Camera.id()), LyrErrorNotSupported);
    }
    // Every buffer is allocated with this size, read once here and kept for payloadSize().
    checkSdk(m_Camera.feature(QStringLiteral("PayloadSize"))->GetValue(m_nPayloadSize),
             QStringLiteral("Cannot read the PayloadSize of %1").arg(m_Camera.id()));
    uint32_t nAlignment = 1;
    checkSdk(camera->GetStreamBufferAlignment(nAlignment), QStringLiteral("Cannot read the buffer alignment of %1").arg(m_Camera.id()));
    // A frame joins m_Frames only after its announce succeeded, so m_Frames is non-empty exactly
    // when stop() has announced buffers to revoke.
    for (unsigned int i = 0; i < nBuffers; ++i)
    {
        auto frame = std::make_shared<LyrApi::Frame>(m_nPayloadSize, LyrApi::FrameAllocationAnnounceFrame, nAlignment);
        checkSdk(frame->RegisterObserver(m_Observer), QStringLiteral("Cannot observe a frame"));
        checkSdk(camera->AnnounceFrame(frame), QStringLiteral("Cannot announce a frame to %1").arg(m_Camera.id()));
        m_Frames.push_back(frame);
    }
    // m_bCapturing is set right after StartCapture succeeds, so a failure while queueing or in
    // AcquisitionStart still ends the capture in stop().
    checkSdk(camera->StartCapture(), QStringLiteral("Cannot start capture on %1").arg(m_Camera.id()));
    m_bCapturing = true;
    // All buffers are queued before AcquisitionStart, so every buffer is waiting when the camera
    // begins sending.
    for (const LyrApi::FramePtr& frame : m_Frames)
    {
        checkSdk(camera->QueueFrame(frame), QStringLiteral("Cannot queue a frame on %1").arg(m_Camera.id()));
    }
    checkSdk(m_Camera.feature(QStringLiteral("AcquisitionStart"))->RunCommand(),
             QStringLiteral("Cannot start the acquisition of %1").arg(m_Camera.id()));
    m_bAcquiring = true;
}

void FrameAcquisition::stop()
{
    const LyrApi::CameraPtr& camera = m_Camera.camera();
    // The steps run in the reverse order of start(): acquisition, then capture and queue, then
    // buffers. Each flag is cleared even when its command fails, so a later stop() does not retry
    // it.
    if (m_bAcquiring)
    {
        LyrApi::FeaturePtr stopCommand;
        // A missing AcquisitionStop is skipped and every result below is discarded, so stop()
        // raises no error of its own while it runs from the catch block or the destructor.
        if (camera->GetFeatureByName("AcquisitionStop", stopCommand) == LyrErrorSuccess)
        {
            static_cast<void>(stopCommand->RunCommand());
        }
        m_bAcquiring = false;
    }
    if (m_bCapturing)
    {
        static_cast<void>(camera->EndCapture());
        static_cast<void>(camera->FlushQueue());
        m_bCapturing = false;
    }
    if (!m_Frames.empty())
    {
        static_cast<void>(camera->RevokeAllFrames());
        m_Frames.clear();
    }
}
