#pragma once

#include "SceneDescription.h"

#include <LyrCommon/LyrCommonTypes.h>

#include <string>

namespace LyrApi {
namespace sim {

// Reads scene JSON. Either the whole scene is valid and returned, or the result is an error code
// (LyrErrorNotFound missing file, LyrErrorXml not JSON, LyrErrorBadParameter not a valid scene)
// with a message naming the first problem.
class SceneParser
{
public:
    static LyrErrorType ParseFile(const std::string& path, SceneDescription& scene, std::string& message);
    static LyrErrorType ParseText(const std::string& text, SceneDescription& scene, std::string& message);
    // One entry of the "cameras" list, checked against the interfaces of a scene.
    static LyrErrorType ParseCamera(const std::string& text, const SceneDescription& scene, CameraDescription& camera,
                                    std::string& message);
};

} // namespace sim
} // namespace LyrApi
