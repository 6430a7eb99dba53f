/*
 * Small lookups over the SDK's camera list that the viewer tests share: a camera by model, its ID
 * as a string, and feature writes in one call. Each turns an SDK failure into a plain result:
 * null, an empty ID, or the SDK's error code.
 */
#include "SimulatedCameras.h"

LyrApi::CameraPtr SimulatedCameras::byModel(const std::string& sModel)
{
    LyrApi::CameraPtrVector cameras;
    if (LyrApi::LyrSystem::GetInstance().GetCameras(cameras) != LyrErrorSuccess)
    {
        return nullptr;
    }
    for (const LyrApi::CameraPtr& camera : cameras)
    {
        std::string sCameraModel;
        // A camera whose model cannot be read is skipped, and the search goes on.
        if (camera->GetModel(sCameraModel) == LyrErrorSuccess && sCameraModel == sModel)
        {
            return camera;
        }
    }
    return nullptr;
}

std::string SimulatedCameras::idOf(const LyrApi::CameraPtr& camera)
{
    std::string sId;
    // Empty on failure; callers pass it on to the simulation calls as it is.
    return camera->GetID(sId) == LyrErrorSuccess ? sId : std::string();
}

LyrErrorType SimulatedCameras::setFeature(const LyrApi::CameraPtr& camera, const char* sName, const char* sValue)
{
    LyrApi::FeaturePtr feature;
    const LyrErrorType error = camera->GetFeatureByName(sName, feature);
    // The write is tried only when the lookup succeeded, and its result is returned unchanged.
    return error != LyrErrorSuccess ? error : feature->SetValue(sValue);
}

LyrErrorType SimulatedCameras::setFeature(const LyrApi::CameraPtr& camera, const char* sName, int64_t nValue)
{
    LyrApi::FeaturePtr feature;
    const LyrErrorType error = camera->GetFeatureByName(sName, feature);
    return error != LyrErrorSuccess ? error : feature->SetValue(nValue);
}
