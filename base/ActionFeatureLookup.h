#pragma once

#include <LyrApi/LyrApi.h>

#include <string>

// A camera feature known under two names (the current and the older GigE one) and the name it
// was found under; the feature is null when neither exists.
struct FoundFeatureDto
{
    LyrApi::FeaturePtr feature;
    std::string name;
};

FoundFeatureDto GetFeatureOrAlternative(const LyrApi::CameraPtr& camera, const char* sName, const char* sAlternative);

// "Feature 'name': message" and "Feature 'name'/'alternative': message".
std::string GetFeatureErrorMessage(const std::string& sName, const std::string& sMessage);
std::string GetFeatureErrorMessage(const std::string& sName, const std::string& sAlternative, const std::string& sMessage);
