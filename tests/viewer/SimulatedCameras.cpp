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
    return camera->GetID(sId) == LyrErrorSuccess ? sId : std::string();
}
