/*
 * Looks up a camera feature under a first name and, failing that, a second name. It also builds
 * the error texts that name one or both.
 */
#include "ActionFeatureLookup.h"

FoundFeatureDto GetFeatureOrAlternative(const LyrApi::CameraPtr& camera, const char* sName, const char* sAlternative)
{
    FoundFeatureDto found;
    if (camera->GetFeatureByName(sName, found.feature) == LyrErrorSuccess)
    {
        found.name = sName;
        return found;
    }
    // Cleared so that whatever the failed first lookup left is not taken as a find. The
    // alternative's name is returned even when that lookup fails too, so callers test the feature,
    // not the name.
    found.feature.reset();
    if (camera->GetFeatureByName(sAlternative, found.feature) != LyrErrorSuccess)
    {
        found.feature.reset();
    }
    found.name = sAlternative;
    return found;
}

std::string GetFeatureErrorMessage(const std::string& sName, const std::string& sMessage)
{
    return "Feature '" + sName + "': " + sMessage;
}

std::string GetFeatureErrorMessage(const std::string& sName, const std::string& sAlternative, const std::string& sMessage)
{
    return "Feature '" + sName + "'/'" + sAlternative + "': " + sMessage;
}
