/*
 * Checks frame delivery from a simulated camera under each trigger setup the viewer offers. Each
 * row opens a camera, applies its settings in order through Set, sets the starting level of one
 * input line, queues four requeued frames and starts the acquisition. It then plays its steps: a
 * software trigger, a new line level, or nothing. After each step it compares the total frames
 * delivered so far, as counted by Settled, with the row's expectation. A further test checks that
 * LineStatus follows the driven level and that only existing input lines of a known camera accept
 * one.
 */
#include "FrameCollector.h"
#include "SdkTest.h"

#include <string>
#include <utility>
#include <vector>

using namespace LyrApi;

namespace {

// Long enough for a free-running camera at 30 Hz to send several frames.
constexpr std::chrono::milliseconds kQuiet(150);

// None only waits; Software runs TriggerSoftware; High and Low set the row's input line to that
// level.
enum class Signal
{
    None,
    Software,
    High,
    Low,
};

using Setting = std::pair<const char*, const char*>;

// How the Lyra quick settings set a trigger up: it listens to the falling edge of the trigger
// inputs, with Line0 routed to them.
std::vector<Setting> FallingOnRoutedLine0(std::vector<Setting> settings, const char* selector)
{
    // The order matters. TriggerSelector comes first so the features after it configure that
    // trigger. LineSelector precedes LineRouting so the routing applies to Line0. TriggerMode On
    // comes last, once source and activation are in place.
    const std::vector<Setting> trigger{{"TriggerSelector", selector}, {"TriggerSource", "InputLines"},
                                       {"TriggerActivation", "FallingEdge"}, {"LineSelector", "Line0"},
                                       {"LineRouting", "Trigger"}, {"TriggerMode", "On"}};
    // Appended after the caller's settings. ExposureMode or AcquisitionMode from the caller are
    // therefore set before the trigger is switched on.
    settings.insert(settings.end(), trigger.begin(), trigger.end());
    return settings;
}

// One action of a row and the frame total expected once it has settled.
struct Step
{
    Signal signal;
    // Cumulative, not per step. For example, Low, High, Low on a falling-edge row expects 1, 1, 2.
    size_t frames;        // delivered in total after this step
    bool atLeast = false; // free run: more may have come
};

// One parameter row; the name also becomes the test's name, so it must be unique and a valid
// identifier.
struct TriggerCase
{
    const char* name;
    const char* camera;
    std::vector<Setting> settings;
    const char* line;     // the input line the steps drive; low when the acquisition starts unless startHigh
    // True rows start with the line high, so the first Low step produces a falling edge.
    bool startHigh;
    std::vector<Step> steps;
};

// googletest prints parameters through PrintTo in its failure messages; only the row's name is
// shown.
void PrintTo(const TriggerCase& row, std::ostream* os)
{
    *os << row.name;
}

} // namespace

class TriggerTest : public SdkTest, public ::testing::WithParamInterface<TriggerCase>
{
protected:
    // Writes a value given as text, converted according to the feature's data type. Each failure
    // is fatal for the calling test.
    void Set(FeatureContainer& camera, const char* name, const std::string& value)
    {
        const FeaturePtr feature = Feature(camera, name);
        ASSERT_TRUE(feature);
        LyrFeatureDataType type = LyrFeatureDataUnknown;
        ASSERT_EQ(feature->GetDataType(type), LyrErrorSuccess);
        LyrErrorType result = LyrErrorSuccess;
        // "256" for Width becomes the integer 256, "true" for LineInverter becomes a bool, and
        // enum names such as "FallingEdge" go through as text. Every other type, floats included,
        // also receives the text.
        if (type == LyrFeatureDataInt)
            result = feature->SetValue(int64_t(std::stoll(value)));
        else if (type == LyrFeatureDataBool)
            result = feature->SetValue(value == "true");
        else
            result = feature->SetValue(value.c_str());
        // The message names the feature and value, since one row applies many settings.
        ASSERT_EQ(result, LyrErrorSuccess) << name << " = " << value;
    }

    // Waits up to five seconds for the expected total, then stays quiet for kQuiet. It returns
    // everything delivered by then, so extra frames show up as a mismatch.
    static size_t Settled(FrameCollector& collector, size_t expected)
    {
        // The result of WaitFor is ignored. A shortfall is reported by the caller's count
        // comparison, with the step number attached.
        collector.WaitFor(expected, std::chrono::milliseconds(5000));
        // Frames beyond the expected count would come right after it.
        std::this_thread::sleep_for(kQuiet);
        // Records holds every frame delivered since the collector was made, so the size is the
        // running total that Step::frames describes.
        return collector.Records().size();
    }
};

// Each row sets the camera up as the "Trigger IO" tab does and then counts the frames that each
// signal lets through; no signal at all means no frame.
TEST_P(TriggerTest, FramesComeOnlyWithTheTriggerTheSetupWaitsFor)
{
    const TriggerCase& row = GetParam();
    const CameraPtr camera = Open(row.camera);
    ASSERT_TRUE(camera);
    // Done before any setting, with the return code checked, so a row cannot start with the
    // simulation in the other mode.
    ASSERT_EQ(Simulation::SetManualFrameMode(row.camera, false), LyrErrorSuccess);
    // Small images keep each frame quick to produce. PayloadSize is read only after these
    // settings, so the frames fit 256 by 128.
    Set(*camera, "Width", "256");
    Set(*camera, "Height", "128");
    // Applied in the row's order. Rows that set TriggerSelector twice rely on each later trigger
    // feature applying to the selector set just before it.
    for (const auto& setting : row.settings)
        Set(*camera, setting.first, setting.second);
    // Set before acquisition starts, so the first High or Low step is a real edge from a known
    // level.
    ASSERT_EQ(Simulation::SetInputLineLevel(row.camera, row.line, row.startHigh), LyrErrorSuccess);

    // The second argument asks the collector to queue frames again after delivery. Four frames
    // then suffice for free-running rows that expect nine or more.
    const auto collector = std::make_shared<FrameCollector>(camera, true);
    int64_t payload = 0;
    ASSERT_EQ(Feature(*camera, "PayloadSize")->GetValue(payload), LyrErrorSuccess);
    FramePtrVector frames;
    // Each frame is registered with the collector before it is announced and queued, so no
    // delivery can be missed.
    for (int i = 0; i < 4; ++i)
    {
        frames.push_back(std::make_shared<Frame>(payload));
        ASSERT_EQ(frames.back()->RegisterObserver(collector), LyrErrorSuccess);
        ASSERT_EQ(camera->AnnounceFrame(frames.back()), LyrErrorSuccess);
        ASSERT_EQ(camera->QueueFrame(frames.back()), LyrErrorSuccess);
    }
    // Capture starts only after all four frames are queued; AcquisitionStart follows it.
    ASSERT_EQ(camera->StartCapture(), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "AcquisitionStart")->RunCommand(), LyrErrorSuccess);

    for (size_t i = 0; i < row.steps.size(); ++i)
    {
        const Step& step = row.steps[i];
        // The software trigger runs whatever the row's trigger source is. Rows whose source is a
        // line expect no frame from it.
        if (step.signal == Signal::Software)
        {
            ASSERT_EQ(Feature(*camera, "TriggerSoftware")->RunCommand(), LyrErrorSuccess);
        }
        else if (step.signal != Signal::None)
        {
            // Only the row's own line is driven; High sets it to true and Low to false.
            ASSERT_EQ(Simulation::SetInputLineLevel(row.camera, row.line, step.signal == Signal::High), LyrErrorSuccess);
        }
        const size_t delivered = Settled(*collector, step.frames);
        // Free-running rows only set a lower bound, because the camera keeps sending between
        // steps.
        if (step.atLeast)
            EXPECT_GE(delivered, step.frames) << "after step " << i;
        else
            EXPECT_EQ(delivered, step.frames) << "after step " << i;
    }

    // Teardown in reverse order of setup: stop the acquisition, end capture, flush the queue, then
    // revoke the frames.
    EXPECT_EQ(Feature(*camera, "AcquisitionStop")->RunCommand(), LyrErrorSuccess);
    EXPECT_EQ(camera->EndCapture(), LyrErrorSuccess);
    EXPECT_EQ(camera->FlushQueue(), LyrErrorSuccess);
    EXPECT_EQ(camera->RevokeAllFrames(), LyrErrorSuccess);
}

// The name generator uses each row's name as the test name. In AnyEdgeFiresOnBoth, for example,
// High gives one frame and the following Low a second, so the totals read 0, 1, 2.
INSTANTIATE_TEST_SUITE_P(
    Setups, TriggerTest,
    ::testing::Values(
        // With every trigger off the camera runs free, whatever the signals do.
        TriggerCase{"OffRunsFree",
                    SdkTest::kMono,
                    {{"TriggerSelector", "FrameStart"}, {"TriggerSource", "Line0"}, {"TriggerMode", "Off"}},
                    "Line0",
                    false,
                    {{Signal::None, 3, true}, {Signal::High, 6, true}, {Signal::Software, 9, true}}},
        TriggerCase{"FrameStartSoftware",
                    SdkTest::kMono,
                    {{"TriggerSelector", "FrameStart"}, {"TriggerMode", "On"}, {"TriggerSource", "Software"}},
                    "Line0",
                    false,
                    {{Signal::None, 0}, {Signal::Software, 1}, {Signal::High, 1}, {Signal::Software, 2}}},
        // The "Edge" quick setting of the Lyra cameras: Line0 routed to the trigger inputs.
        TriggerCase{"EdgeLyraRoutedInputFalling",
                    SdkTest::kMono,
                    FallingOnRoutedLine0({{"ExposureMode", "Timed"}}, "ExposureStart"),
                    "Line0",
                    false,
                    {{Signal::None, 0}, {Signal::Software, 0}, {Signal::High, 0}, {Signal::Low, 1}, {Signal::High, 1}, {Signal::Low, 2}}},
        TriggerCase{"InputLinesIgnoreAnUnroutedLine",
                    SdkTest::kMono,
                    {{"TriggerSelector", "ExposureStart"},
                     {"TriggerSource", "InputLines"},
                     {"TriggerActivation", "RisingEdge"},
                     {"TriggerMode", "On"}},
                    "Line0",
                    false,
                    {{Signal::High, 0}, {Signal::Low, 0}}},
        TriggerCase{"FrameStartLine2Rising",
                    SdkTest::kMono,
                    {{"TriggerSelector", "FrameStart"}, {"TriggerSource", "Line2"}, {"TriggerActivation", "RisingEdge"}, {"TriggerMode", "On"}},
                    "Line2",
                    false,
                    {{Signal::None, 0}, {Signal::Low, 0}, {Signal::High, 1}, {Signal::Low, 1}, {Signal::Software, 1}}},
        TriggerCase{"AnyEdgeFiresOnBoth",
                    SdkTest::kMono,
                    {{"TriggerSelector", "FrameStart"}, {"TriggerSource", "Line0"}, {"TriggerActivation", "AnyEdge"}, {"TriggerMode", "On"}},
                    "Line0",
                    false,
                    {{Signal::None, 0}, {Signal::High, 1}, {Signal::Low, 2}}},
        // The inverter turns the line's rising edge into the trigger's falling one.
        TriggerCase{"InverterSwapsThePolarity",
                    SdkTest::kMono,
                    {{"LineSelector", "Line0"},
                     {"LineInverter", "true"},
                     {"TriggerSelector", "FrameStart"},
                     {"TriggerSource", "Line0"},
                     {"TriggerActivation", "RisingEdge"},
                     {"TriggerMode", "On"}},
                    "Line0",
                    false,
                    {{Signal::High, 0}, {Signal::Low, 1}}},
        // The "Level" quick setting: the exposure lasts while Line0 is low; its frame comes at the end.
        TriggerCase{"LevelLowTriggerWidth",
                    SdkTest::kMono,
                    {{"ExposureMode", "TriggerWidth"},
                     {"TriggerSelector", "ExposureActive"},
                     {"TriggerSource", "InputLines"},
                     {"TriggerActivation", "LevelLow"},
                     {"LineSelector", "Line0"},
                     {"LineRouting", "Trigger"},
                     {"TriggerMode", "On"}},
                    "Line0",
                    true,
                    {{Signal::None, 0}, {Signal::Software, 0}, {Signal::Low, 0}, {Signal::High, 1}, {Signal::Low, 1}, {Signal::High, 2}}},
        TriggerCase{"LevelHighTriggerControlled",
                    SdkTest::kMono,
                    {{"ExposureMode", "TriggerControlled"},
                     {"TriggerSelector", "ExposureActive"},
                     {"TriggerSource", "Line2"},
                     {"TriggerActivation", "LevelHigh"},
                     {"TriggerMode", "On"}},
                    "Line2",
                    false,
                    {{Signal::High, 0}, {Signal::Low, 1}}},
        // The "Bulk" quick setting: one falling edge releases a run of frames.
        TriggerCase{"BulkLyraAcquisitionStart",
                    SdkTest::kMono,
                    FallingOnRoutedLine0({{"AcquisitionMode", "MultiFrame"}, {"AcquisitionFrameCount", "3"}}, "AcquisitionStart"),
                    "Line0",
                    true,
                    {{Signal::None, 0}, {Signal::Software, 0}, {Signal::Low, 3}, {Signal::High, 3}}},
        TriggerCase{"AcquisitionStartSoftware",
                    SdkTest::kMono,
                    {{"AcquisitionMode", "MultiFrame"},
                     {"AcquisitionFrameCount", "2"},
                     {"TriggerSelector", "AcquisitionStart"},
                     {"TriggerSource", "Software"},
                     {"TriggerMode", "On"}},
                    "Line0",
                    false,
                    {{Signal::None, 0}, {Signal::High, 0}, {Signal::Software, 2}}},
        // The other family: the "Edge" and "Bulk" quick settings of the Orbit GX-20.
        TriggerCase{"EdgeOrbitLine1Falling",
                    SdkTest::kLegacy,
                    {{"TriggerSelector", "AcquisitionStart"},
                     {"TriggerMode", "Off"},
                     {"TriggerSelector", "FrameStart"},
                     {"TriggerActivation", "FallingEdge"},
                     {"TriggerSource", "Line1"},
                     {"AcquisitionMode", "Continuous"},
                     {"TriggerMode", "On"}},
                    "Line1",
                    true,
                    {{Signal::None, 0}, {Signal::Software, 0}, {Signal::Low, 1}, {Signal::High, 1}, {Signal::Low, 2}}},
        TriggerCase{"BulkOrbitLine1",
                    SdkTest::kLegacy,
                    {{"TriggerSelector", "AcquisitionStart"},
                     {"TriggerSource", "Line1"},
                     {"AcquisitionMode", "MultiFrame"},
                     {"AcquisitionFrameCount", "2"},
                     {"TriggerActivation", "FallingEdge"},
                     {"TriggerMode", "On"}},
                    "Line1",
                    true,
                    {{Signal::None, 0}, {Signal::Low, 2}}}),
    [](const ::testing::TestParamInfo<TriggerCase>& info) { return std::string(info.param.name); });

// The level a test drives shows in LineStatus (through the inverter); outputs and unknown lines
// cannot be driven from outside.
TEST_F(SdkTest, InputLineLevelsShowInLineStatusAndOnlyInputsCanBeDriven)
{
    const CameraPtr camera = Open(kMono);
    // The level is driven before LineSelector is set; the status read below reflects the level the
    // simulation already holds.
    ASSERT_EQ(Simulation::SetInputLineLevel(kMono, "Line0", true), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "LineSelector")->SetValue("Line0"), LyrErrorSuccess);
    bool status = false;
    ASSERT_EQ(Feature(*camera, "LineStatus")->GetValue(status), LyrErrorSuccess);
    EXPECT_TRUE(status);
    // The line stays high; only the inverter changes, so LineStatus now reads false.
    ASSERT_EQ(Feature(*camera, "LineInverter")->SetValue(true), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "LineStatus")->GetValue(status), LyrErrorSuccess);
    EXPECT_FALSE(status);

    // Line1 exists on this camera but is not an input, so access is refused rather than the name
    // rejected.
    EXPECT_EQ(Simulation::SetInputLineLevel(kMono, "Line1", true), LyrErrorInvalidAccess) << "Line1 is an output";
    // An unknown line name and a null name both give BadParameter.
    EXPECT_EQ(Simulation::SetInputLineLevel(kMono, "Line9", true), LyrErrorBadParameter);
    EXPECT_EQ(Simulation::SetInputLineLevel(kMono, nullptr, true), LyrErrorBadParameter);
    // An unknown camera id is NotFound.
    EXPECT_EQ(Simulation::SetInputLineLevel("DEV_NONE", "Line0", true), LyrErrorNotFound);
    // The same line name is an input on the other camera, so whether a line accepts a level
    // depends on the camera.
    EXPECT_EQ(Simulation::SetInputLineLevel(kLegacy, "Line1", true), LyrErrorSuccess) << "the Orbit's lines are inputs";
}
