#include "SdkTest.h"

#include <functional>
#include <string>

using namespace LyrApi;

namespace {

std::string Nested(size_t depth, const std::string& inner = std::string())
{
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// A valid scene with one GigE interface whose camera list holds `camera`.
std::string SceneWith(const std::string& camera)
{
    return R"({"transportLayers": [{"id": "T", "name": "T", "type": "GigEVision", "interfaces": [{"id": "I", "name": "I",
        "type": "GigEVision"}]}], "cameras": [)"
           + camera + "]}";
}

// A camera entry with `field` added.
std::string CameraWith(const std::string& field)
{
    return R"({"id": "C", "model": "M", "mac": "00:11:22:33:44:55", )" + field + "}";
}

struct LimitCase
{
    const char* name;
    std::function<std::string()> camera;
    LyrErrorType expected;
    const char* said;
};

class SceneFileLimitsTest : public SdkTest, public ::testing::WithParamInterface<LimitCase>
{
};

// Whatever a scene file holds, reading it ends in a short message naming the problem: neither
// the nesting nor the size of a value reaches the stack or the text unbounded. A camera entry
// plugged in at run time is read the same way.
TEST_P(SceneFileLimitsTest, RefusalIsShortAndSaysWhy)
{
    const LimitCase& c = GetParam();
    const std::string camera = c.camera();
    std::string message;
    EXPECT_EQ(Simulation::LoadSceneString(SceneWith(camera).c_str(), message), c.expected);
    EXPECT_NE(message.find(c.said), std::string::npos) << message;
    EXPECT_LT(message.size(), 600u) << message.substr(0, 600);
    message.clear();
    EXPECT_EQ(Simulation::AddCamera(camera.c_str(), message), c.expected);
    EXPECT_FALSE(message.empty());
    EXPECT_LT(message.size(), 600u) << message.substr(0, 600);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneFileLimitsTest,
    ::testing::Values(
        LimitCase{"DeepArrays", [] { return Nested(200000); }, LyrErrorBadParameter, "deeper than"},
        LimitCase{"DeepPixelFormat", [] { return CameraWith(R"("pixelFormats": )" + Nested(200000, "1")); },
                  LyrErrorBadParameter, "deeper than"},
        LimitCase{"DeepInterfaceEntry", [] { return CameraWith(R"("interfaces": )" + Nested(200000)); }, LyrErrorBadParameter,
                  "deeper than"},
        LimitCase{"ListAsPixelFormat", [] { return CameraWith(R"("interfaces": ["I"], "pixelFormats": [[1, [2]]])"); },
                  LyrErrorBadParameter, "unknown pixel format a list"},
        LimitCase{"HugePixelFormatName",
                  [] { return CameraWith(R"("interfaces": ["I"], "pixelFormats": [")" + std::string(1 << 20, 'x') + "\"]"); },
                  LyrErrorBadParameter, "unknown pixel format \"xxxx"},
        LimitCase{"HugeUnknownKey", [] { return CameraWith("\"" + std::string(1 << 20, 'k') + "\": 1"); }, LyrErrorBadParameter,
                  "unknown key \"kkkk"},
        LimitCase{"HugeTokenThatIsNotJson", [] { return "\"" + std::string(1 << 20, 'a') + "\x01\""; }, LyrErrorXml, "not JSON"},
        // Nesting a scene never needs is still judged by its content below the bound.
        LimitCase{"ModestNestingReachesTheChecks", [] { return CameraWith(R"("interfaces": ["I"], "streams": )" + Nested(40)); },
                  LyrErrorBadParameter, "\"streams\" must be a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
