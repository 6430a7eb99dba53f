#pragma once

#include <LyrApi/LyrApi.h>

#include <string>

// Finds the simulated scene's cameras the way a user knows them: by model.
namespace SimulatedCameras
{
// The first camera of that model in the SDK's list (a device seen through two transport layers
// is found through the first); null when there is none.
LyrApi::CameraPtr byModel(const std::string& sModel);
std::string idOf(const LyrApi::CameraPtr& camera);
// Writes a feature of an open camera; the SDK's code of the lookup or the write.
LyrErrorType setFeature(const LyrApi::CameraPtr& camera, const char* sName, const char* sValue);
LyrErrorType setFeature(const LyrApi::CameraPtr& camera, const char* sName, int64_t nValue);
} // namespace SimulatedCameras
