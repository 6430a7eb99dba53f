/*
 * Drives a camera through the LyrApi acquisition sequence for pipeline tests. The constructor
 * keeps the first camera of the wanted model that opens with full access. start reads the payload
 * size and buffer alignment, then announces nFrameCount frames with the observer registered on
 * each. It then starts capture, queues every frame and runs AcquisitionStart. stop undoes this and
 * is guarded by m_Capturing, so the destructor can call it even when start never reached
 * StartCapture. Every step's result goes through succeeded, which logs the step's name with the
 * error code.
 */
#include "SimulatedStream.h"

#include <QtGlobal>

bool SimulatedStream::succeeded(LyrErrorType result, const char* sStep)
{
    if (result != LyrErrorSuccess)
    {
        qWarning("%s failed with %d", sStep, static_cast<int>(result));
        return false;
    }
    return true;
}

SimulatedStream::SimulatedStream(const char* sModel)
{
    LyrApi::CameraPtrVector cameras;
    if (!succeeded(LyrApi::LyrSystem::GetInstance().GetCameras(cameras), "GetCameras"))
    {
        return;
    }
    for (const LyrApi::CameraPtr& camera : cameras)
    {
        std::string model;
        // A camera of the model that fails to open is passed over, and the search goes on with the
        // next one.
        if (camera->GetModel(model) == LyrErrorSuccess && model == sModel &&
            succeeded(camera->Open(LyrApi::LyrAccessModeFull), "Open"))
        {
            m_pCamera = camera;
            // m_pCamera is set before GetID, so isOpen is true even though GetID's result is not
            // checked.
            m_pCamera->GetID(m_CameraId);
            return;
        }
    }
    qWarning("no camera of model %s", sModel);
}

SimulatedStream::~SimulatedStream()
{
    stop();
    if (m_pCamera)
    {
        m_pCamera->Close();
    }
}

bool SimulatedStream::runCommand(const char* sName)
{
    LyrApi::FeaturePtr feature;
    // The && stops after a failed lookup, so feature is used only once GetFeatureByName has
    // succeeded.
    return succeeded(m_pCamera->GetFeatureByName(sName, feature), sName) && succeeded(feature->RunCommand(), sName);
}

bool SimulatedStream::start(const LyrApi::IFrameObserverPtr& observer, int nFrameCount)
{
    LyrApi::FeaturePtr payload;
    if (!succeeded(m_pCamera->GetFeatureByName("PayloadSize", payload), "PayloadSize") ||
        !succeeded(payload->GetValue(m_PayloadSize), "PayloadSize"))
    {
        return false;
    }
    // 1 is the starting value, and GetStreamBufferAlignment replaces it with the camera's
    // alignment.
    uint32_t nAlignment = 1;
    if (!succeeded(m_pCamera->GetStreamBufferAlignment(nAlignment), "GetStreamBufferAlignment"))
    {
        return false;
    }
    for (int i = 0; i < nFrameCount; ++i)
    {
        auto frame = std::make_shared<LyrApi::Frame>(m_PayloadSize, LyrApi::FrameAllocationAnnounceFrame, nAlignment);
        if (!succeeded(frame->RegisterObserver(observer), "RegisterObserver") ||
            !succeeded(m_pCamera->AnnounceFrame(frame), "AnnounceFrame"))
        {
            return false;
        }
        m_Frames.push_back(frame);
    }
    if (!succeeded(m_pCamera->StartCapture(), "StartCapture"))
    {
        return false;
    }
    // Set right after StartCapture succeeds, so stop still ends capture if a later QueueFrame or
    // AcquisitionStart fails.
    m_Capturing = true;
    for (const LyrApi::FramePtr& frame : m_Frames)
    {
        if (!succeeded(m_pCamera->QueueFrame(frame), "QueueFrame"))
        {
            return false;
        }
    }
    return runCommand("AcquisitionStart");
}

void SimulatedStream::stop()
{
    if (!m_Capturing)
    {
        return;
    }
    // Cleared first, so a second stop, such as the destructor's, returns at once.
    m_Capturing = false;
    runCommand("AcquisitionStop");
    m_pCamera->EndCapture();
    m_pCamera->FlushQueue();
    m_pCamera->RevokeAllFrames();
    for (const LyrApi::FramePtr& frame : m_Frames)
    {
        frame->UnregisterObserver();
    }
    m_Frames.clear();
}
