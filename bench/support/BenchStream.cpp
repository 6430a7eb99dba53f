/*
 * Adds a simulated camera to the running scene and streams from it through the SDK, in the same
 * steps a viewer uses. addCamera looks for a USB3 Vision camera that is already present and puts
 * the new camera on that camera's interface. Acquisition's constructor reads the payload size and
 * alignment, announces the frames, starts capture, queues the frames and runs AcquisitionStart. It
 * stops at the first step that fails and records that step's name. The destructor undoes these
 * steps in reverse order, and runCommand runs the start and stop commands for both.
 */
#include "BenchStream.h"

#include <LyrApi/Simulation.h>

namespace BenchStream
{
LyrApi::CameraPtr addCamera(const std::string& sId, const std::string& sModel, unsigned int nWidth,
                            unsigned int nHeight, const std::string& sPixelFormats)
{
    LyrApi::CameraPtrVector cameras;
    LyrApi::LyrSystem::GetInstance().GetCameras(cameras);
    std::string interfaceId;
    // interfaceId ends up holding the ID of the first camera that reports the USB3 Vision type. If
    // no camera reports it, interfaceId stays empty and the description lists an empty interface.
    for (const LyrApi::CameraPtr& camera : cameras)
    {
        LyrApi::LyrInterfaceType type = LyrApi::LyrTransportLayerTypeUnknown;
        if (camera->GetInterfaceType(type) == LyrErrorSuccess && type == LyrApi::LyrTransportLayerTypeU3V
            && camera->GetInterfaceID(interfaceId) == LyrErrorSuccess)
        {
            break;
        }
    }
    // The JSON is built by plain concatenation. sId and sModel go in unescaped, and sPixelFormats
    // goes in verbatim as the array, for example ["BayerRG8","Mono8"]. A width of 2448 becomes
    // "sensorWidth": 2448.
    const std::string description = "{\"id\": \"" + sId + "\", \"model\": \"" + sModel
                                     + "\", \"family\": \"USB3Vision\", \"interfaces\": [\"" + interfaceId
                                     + "\"], \"sensorWidth\": " + std::to_string(nWidth) + ", \"sensorHeight\": "
                                     + std::to_string(nHeight) + ", \"color\": true, \"pixelFormats\": "
                                     + sPixelFormats + "}";
    std::string message;
    if (LyrApi::Simulation::AddCamera(description.c_str(), message) != LyrErrorSuccess)
    {
        return nullptr;
    }
    LyrApi::CameraPtr camera;
    LyrApi::LyrSystem::GetInstance().GetCameraByID(sId.c_str(), camera);
    return camera;
}

bool runCommand(const LyrApi::CameraPtr& camera, const char* sName)
{
    LyrApi::FeaturePtr feature;
    // The && short-circuits, so RunCommand is called only after the lookup succeeded. A missing
    // feature therefore gives false without touching feature.
    return camera->GetFeatureByName(sName, feature) == LyrErrorSuccess && feature->RunCommand() == LyrErrorSuccess;
}

// Payload size and alignment are read first because every frame is allocated with them. Frames are
// announced before StartCapture and queued after it, and AcquisitionStart comes last. On failure,
// the frames already announced stay in m_Frames for the destructor to revoke.
Acquisition::Acquisition(const LyrApi::CameraPtr& camera, const LyrApi::IFrameObserverPtr& observer, int nBufferCount)
    : m_pCamera(camera)
{
    LyrApi::FeaturePtr payload;
    int64_t nPayloadSize = 0;
    if (camera->GetFeatureByName("PayloadSize", payload) != LyrErrorSuccess ||
        payload->GetValue(nPayloadSize) != LyrErrorSuccess)
    {
        m_sFailedStep = "PayloadSize";
        return;
    }
    uint32_t nAlignment = 1;
    if (camera->GetStreamBufferAlignment(nAlignment) != LyrErrorSuccess)
    {
        m_sFailedStep = "GetStreamBufferAlignment";
        return;
    }
    for (int i = 0; i < nBufferCount; ++i)
    {
        auto frame = std::make_shared<LyrApi::Frame>(nPayloadSize, LyrApi::FrameAllocationAnnounceFrame, nAlignment);
        const LyrErrorType registered = frame->RegisterObserver(observer);
        // A failed observer registration is reported under the AnnounceFrame label, carrying the
        // registration's own numeric code.
        const LyrErrorType announced = registered == LyrErrorSuccess ? camera->AnnounceFrame(frame) : registered;
        if (announced != LyrErrorSuccess)
        {
            m_sFailedStep = "AnnounceFrame (" + std::to_string(announced) + ")";
            return;
        }
        m_Frames.push_back(frame);
    }
    if (camera->StartCapture() != LyrErrorSuccess)
    {
        m_sFailedStep = "StartCapture";
        return;
    }
    for (const LyrApi::FramePtr& frame : m_Frames)
    {
        if (camera->QueueFrame(frame) != LyrErrorSuccess)
        {
            m_sFailedStep = "QueueFrame";
            return;
        }
    }
    if (!runCommand(camera, "AcquisitionStart"))
    {
        m_sFailedStep = "AcquisitionStart";
    }
}

// Every teardown step runs and its result is ignored, whether or not the constructor got through
// all of its steps.
Acquisition::~Acquisition()
{
    runCommand(m_pCamera, "AcquisitionStop");
    m_pCamera->EndCapture();
    m_pCamera->FlushQueue();
    m_pCamera->RevokeAllFrames();
}
} // namespace BenchStream
