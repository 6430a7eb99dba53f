// Scene files as the simulation reads them from LYR_SIM_SCENE: a whole scene, and the same text
// as one entry of a scene's camera list (as plugging a camera in at run time passes it).

#include "sim/DefaultScene.h"
#include "sim/SceneParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

using LyrApi::sim::SceneDescription;
using LyrApi::sim::SceneParser;

namespace
{

const SceneDescription& builtInScene()
{
    static const SceneDescription scene = [] {
        SceneDescription parsed;
        std::string message;
        if (SceneParser::ParseText(LyrApi::sim::DefaultScene::Json(), parsed, message) != LyrErrorSuccess)
        {
            std::abort();
        }
        return parsed;
    }();
    return scene;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    SceneDescription scene;
    std::string message;
    const LyrErrorType sceneResult = SceneParser::ParseText(text, scene, message);
    // A refusal always says why.
    if (sceneResult != LyrErrorSuccess && message.empty())
    {
        std::abort();
    }

    LyrApi::sim::CameraDescription camera;
    message.clear();
    if (SceneParser::ParseCamera(text, builtInScene(), camera, message) != LyrErrorSuccess && message.empty())
    {
        std::abort();
    }
    return 0;
}
