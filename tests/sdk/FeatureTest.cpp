/*
 * Exercises the feature interface of an opened simulated colour camera. The tests cover type
 * checks on every getter and setter, refusal of bad writes without side effects, ranges that
 * follow other features, selectors, descriptive metadata, access rules, command completion and
 * observer callbacks. Google Test builds a new fixture for each test, so SetUp opens the camera
 * again every time and `Get` looks names up on that camera. Observer tests collect callbacks
 * through `ChangeRecorder` and compare the order of what it saw.
 */
#include "ChangeRecorder.h"
#include "SdkTest.h"

using namespace LyrApi;

class FeatureTest : public SdkTest
{
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        // Each `Get` call and every test body depends on this camera being open, so the base
        // `SetUp` has to run first.
        m_Camera = Open(kColor);
    }

    FeaturePtr Get(const char* name) { return Feature(*m_Camera, name); }

    CameraPtr m_Camera;
};

TEST_F(FeatureTest, EveryDataTypeReadsAndWritesItsOwnTypeOnly)
{
    struct Case
    {
        const char* name;
        LyrFeatureDataType type;
    };
    const Case cases[] = {{"Width", LyrFeatureDataInt},          {"ExposureTime", LyrFeatureDataFloat},
                          {"PixelFormat", LyrFeatureDataEnum},    {"DeviceUserID", LyrFeatureDataString},
                          {"ChunkModeActive", LyrFeatureDataBool}, {"AcquisitionStart", LyrFeatureDataCommand},
                          {"UserDataBlock", LyrFeatureDataRaw}};
    for (const Case& c : cases)
    {
        // The feature name is attached to every failure inside this iteration, so the output shows
        // which case broke.
        SCOPED_TRACE(c.name);
        const FeaturePtr feature = Get(c.name);
        LyrFeatureDataType type = LyrFeatureDataUnknown;
        ASSERT_EQ(feature->GetDataType(type), LyrErrorSuccess);
        EXPECT_EQ(type, c.type);
        int64_t integer = 0;
        double real = 0;
        bool flag = false;
        std::string text;
        std::vector<uint8_t> bytes;
        // An enumeration answers both integer and text reads, and a string answers text reads.
        // Every other type accepts exactly one getter.
        const bool integral = c.type == LyrFeatureDataInt || c.type == LyrFeatureDataEnum;
        const bool textual = c.type == LyrFeatureDataString || c.type == LyrFeatureDataEnum;
        // Only `LyrErrorWrongType` counts as a refusal here. Any other result, including an access
        // error, means the type itself was accepted.
        EXPECT_EQ(feature->GetValue(integer) == LyrErrorWrongType, !integral);
        EXPECT_EQ(feature->GetValue(real) == LyrErrorWrongType, c.type != LyrFeatureDataFloat);
        EXPECT_EQ(feature->GetValue(flag) == LyrErrorWrongType, c.type != LyrFeatureDataBool);
        EXPECT_EQ(feature->GetValue(text) == LyrErrorWrongType, !textual);
        EXPECT_EQ(feature->GetValue(bytes) == LyrErrorWrongType, c.type != LyrFeatureDataRaw);
        EXPECT_EQ(feature->SetValue(1.5) == LyrErrorWrongType, c.type != LyrFeatureDataFloat);
        EXPECT_EQ(feature->RunCommand() == LyrErrorWrongType, c.type != LyrFeatureDataCommand);
        // A buffer of 16 bytes, each set to 7, used as a raw value.
        EXPECT_EQ(feature->SetValue(std::vector<uint8_t>(16, 7)) == LyrErrorWrongType, c.type != LyrFeatureDataRaw);
    }
}

TEST_F(FeatureTest, InvalidValuesAreRefusedAndChangeNothing)
{
    struct Case
    {
        const char* name;
        std::function<LyrErrorType(LyrApi::Feature&)> write;
        LyrErrorType expected;
    };
    // Each case makes one write and names the exact error it must return. For `SensorWidth` that
    // error is `LyrErrorInvalidAccess` rather than an invalid-value error.
    const Case cases[] = {
        {"Width", [](LyrApi::Feature& f) { return f.SetValue(int64_t(100)); }, LyrErrorInvalidValue},      // off the increment of 8
        {"Width", [](LyrApi::Feature& f) { return f.SetValue(int64_t(8)); }, LyrErrorInvalidValue},        // below the minimum
        {"Width", [](LyrApi::Feature& f) { return f.SetValue(int64_t(100000)); }, LyrErrorInvalidValue},   // above the maximum
        {"ExposureTime", [](LyrApi::Feature& f) { return f.SetValue(1.0); }, LyrErrorInvalidValue},
        {"Gain", [](LyrApi::Feature& f) { return f.SetValue(1.05); }, LyrErrorInvalidValue},               // off the 0.1 grid
        {"PixelFormat", [](LyrApi::Feature& f) { return f.SetValue("NoSuchFormat"); }, LyrErrorInvalidValue},
        {"PixelFormat", [](LyrApi::Feature& f) { return f.SetValue("Mono12"); }, LyrErrorInvalidValue},    // a mono format on a colour model
        {"DeviceUserID", [](LyrApi::Feature& f) { return f.SetValue("a name far too long for sixteen"); }, LyrErrorInvalidValue},
        {"UserDataBlock", [](LyrApi::Feature& f) { return f.SetValue(std::vector<uint8_t>(3, 1)); }, LyrErrorInvalidValue},
        {"SensorWidth", [](LyrApi::Feature& f) { return f.SetValue(int64_t(64)); }, LyrErrorInvalidAccess},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const FeaturePtr feature = Get(c.name);
        std::vector<uint8_t> before;
        std::string text;
        int64_t integer = 0;
        double real = 0;
        // The value is captured through all four getters and their results are ignored, so the
        // getter that matches the feature's type records its value. The same four reads after the
        // write must then compare equal.
        feature->GetValue(text);
        feature->GetValue(integer);
        feature->GetValue(real);
        feature->GetValue(before);
        EXPECT_EQ(c.write(*feature), c.expected);
        std::string textAfter;
        int64_t integerAfter = 0;
        double realAfter = 0;
        std::vector<uint8_t> after;
        feature->GetValue(textAfter);
        feature->GetValue(integerAfter);
        feature->GetValue(realAfter);
        feature->GetValue(after);
        EXPECT_EQ(text, textAfter);
        EXPECT_EQ(integer, integerAfter);
        EXPECT_EQ(real, realAfter);
        EXPECT_EQ(before, after);
    }
}

TEST_F(FeatureTest, RangesFollowOtherFeatures)
{
    const FeaturePtr width = Get("Width");
    const FeaturePtr offsetX = Get("OffsetX");
    int64_t minimum = 0;
    int64_t maximum = 0;
    // Width and OffsetX share a 2464-wide area. After Width is set to 1024, the largest OffsetX is
    // 2464 - 1024 = 1440.
    ASSERT_EQ(width->SetValue(int64_t(1024)), LyrErrorSuccess);
    ASSERT_EQ(offsetX->GetRange(minimum, maximum), LyrErrorSuccess);
    EXPECT_EQ(maximum, 2464 - 1024);
    ASSERT_EQ(offsetX->SetValue(int64_t(800)), LyrErrorSuccess);
    ASSERT_EQ(width->GetRange(minimum, maximum), LyrErrorSuccess);
    // With OffsetX at 800, the largest Width is 2464 - 800 = 1664.
    EXPECT_EQ(maximum, 2464 - 800);
    // 2464 - 792 = 1672 is more than the 1664 allowed, so the write is refused.
    EXPECT_EQ(width->SetValue(int64_t(2464 - 792)), LyrErrorInvalidValue);

    // Horizontal binning of 2 halves the area to 1232. Width and OffsetX are then read back, and
    // together they must fill exactly that narrower area.
    ASSERT_EQ(Get("BinningHorizontal")->SetValue(int64_t(2)), LyrErrorSuccess);
    ASSERT_EQ(width->GetRange(minimum, maximum), LyrErrorSuccess);
    int64_t widthValue = 0;
    int64_t offsetValue = 0;
    width->GetValue(widthValue);
    offsetX->GetValue(offsetValue);
    EXPECT_EQ(widthValue + offsetValue, 1232) << "binning keeps the region inside the smaller area";

    int64_t payload = 0;
    ASSERT_EQ(Get("PixelFormat")->SetValue("RGB8"), LyrErrorSuccess);
    ASSERT_EQ(Get("Height")->SetValue(int64_t(100)), LyrErrorSuccess);
    ASSERT_EQ(Get("PayloadSize")->GetValue(payload), LyrErrorSuccess);
    // RGB8 uses three bytes per pixel. With the binned width and a height of 100, the payload is
    // width × 100 × 3.
    EXPECT_EQ(payload, widthValue * 100 * 3);
}

TEST_F(FeatureTest, SelectorsSwitchTheValuesTheySelect)
{
    const FeaturePtr selector = Get("LineSelector");
    const FeaturePtr mode = Get("LineMode");
    FeaturePtrVector selected;
    // LineMode has to appear among the features that LineSelector selects.
    ASSERT_EQ(selector->GetSelectedFeatures(selected), LyrErrorSuccess);
    EXPECT_NE(std::find(selected.begin(), selected.end(), mode), selected.end());

    struct Case
    {
        const char* line;
        const char* mode;
        bool writable;
    };
    // Line0 and Line1 have fixed modes and are read-only, while Line2 and Line3 are writable.
    for (const Case& c : {Case{"Line0", "Input", false}, Case{"Line1", "Output", false}, Case{"Line2", "Input", true},
                          Case{"Line3", "Output", true}})
    {
        SCOPED_TRACE(c.line);
        ASSERT_EQ(selector->SetValue(c.line), LyrErrorSuccess);
        std::string value;
        bool writable = false;
        EXPECT_EQ(mode->GetValue(value), LyrErrorSuccess);
        EXPECT_EQ(value, c.mode);
        EXPECT_EQ(mode->IsWritable(writable), LyrErrorSuccess);
        EXPECT_EQ(writable, c.writable);
    }
    // Output is written while Line2 is selected, and then Line0 is selected. On Line0 the Output
    // entry is unavailable and the write is refused. Selecting Line2 again still shows Output,
    // which proves each line keeps its own value.
    ASSERT_EQ(selector->SetValue("Line2"), LyrErrorSuccess);
    ASSERT_EQ(mode->SetValue("Output"), LyrErrorSuccess);
    ASSERT_EQ(selector->SetValue("Line0"), LyrErrorSuccess);
    bool available = true;
    EXPECT_EQ(mode->IsValueAvailable("Output", available), LyrErrorSuccess);
    EXPECT_FALSE(available);
    EXPECT_EQ(mode->SetValue("Output"), LyrErrorInvalidAccess);
    ASSERT_EQ(selector->SetValue("Line2"), LyrErrorSuccess);
    std::string value;
    mode->GetValue(value);
    EXPECT_EQ(value, "Output");
}

TEST_F(FeatureTest, DescriptionsAndAccessFollowTheDevice)
{
    const FeaturePtr exposure = Get("ExposureTime");
    std::string text;
    EXPECT_EQ(exposure->GetRepresentation(text), LyrErrorSuccess);
    EXPECT_EQ(text, "Logarithmic");
    EXPECT_EQ(exposure->GetCategory(text), LyrErrorSuccess);
    EXPECT_EQ(text, "/AcquisitionControl");
    EXPECT_EQ(exposure->GetSFNCNamespace(text), LyrErrorSuccess);
    EXPECT_EQ(text, "Standard");
    LyrFeatureFlagsType flags = LyrFeatureFlagsNone;
    EXPECT_EQ(Get("DeviceTemperature")->GetFlags(flags), LyrErrorSuccess);
    EXPECT_EQ(flags, LyrFeatureFlagsRead | LyrFeatureFlagsVolatile);
    // `polling` starts at 1, so reading 0 afterwards proves the call wrote it.
    uint32_t polling = 1;
    EXPECT_EQ(Get("DeviceTemperature")->GetPollingTime(polling), LyrErrorSuccess);
    EXPECT_EQ(polling, 0u);
    LyrFeatureVisibilityType visibility = LyrFeatureVisibilityUnknown;
    EXPECT_EQ(Get("DeviceDebugMode")->GetVisibility(visibility), LyrErrorSuccess);
    EXPECT_EQ(visibility, LyrFeatureVisibilityInvisible);
    EXPECT_EQ(Get("GevCurrentIPAddress")->GetRepresentation(text), LyrErrorSuccess);
    EXPECT_EQ(text, "IPV4Address");

    // Locked while acquiring.
    const FeaturePtr width = Get("Width");
    bool writable = false;
    // While acquisition runs, Width is locked. After AcquisitionStop, the same write succeeds.
    ASSERT_EQ(Get("AcquisitionStart")->RunCommand(), LyrErrorSuccess);
    EXPECT_EQ(width->IsWritable(writable), LyrErrorSuccess);
    EXPECT_FALSE(writable);
    EXPECT_EQ(width->SetValue(int64_t(640)), LyrErrorInvalidAccess);
    ASSERT_EQ(Get("AcquisitionStop")->RunCommand(), LyrErrorSuccess);
    EXPECT_EQ(width->SetValue(int64_t(640)), LyrErrorSuccess);

    // After Close, a `FeaturePtr` fetched earlier reports `LyrErrorDeviceNotOpen` instead of
    // becoming unusable. Once the camera is reopened in read mode, that same pointer reads the
    // kept value of 640 but refuses writes.
    ASSERT_EQ(m_Camera->Close(), LyrErrorSuccess);
    int64_t value = 0;
    EXPECT_EQ(width->GetValue(value), LyrErrorDeviceNotOpen);
    FeaturePtr feature;
    EXPECT_EQ(m_Camera->GetFeatureByName("Width", feature), LyrErrorDeviceNotOpen);
    ASSERT_EQ(m_Camera->Open(LyrAccessModeRead), LyrErrorSuccess);
    EXPECT_EQ(width->GetValue(value), LyrErrorSuccess);
    EXPECT_EQ(value, 640);
    EXPECT_EQ(width->SetValue(int64_t(320)), LyrErrorInvalidAccess);
    EXPECT_EQ(width->IsWritable(writable), LyrErrorSuccess);
    EXPECT_FALSE(writable);
}

TEST_F(FeatureTest, CommandCompletionTakesTime)
{
    StreamPtrVector streams;
    ASSERT_EQ(m_Camera->GetStreams(streams), LyrErrorSuccess);
    ASSERT_EQ(streams.size(), 1u);
    // This command is taken from the camera's single stream, not from the camera itself.
    const FeaturePtr adjust = Feature(*streams[0], "GVSPAdjustPacketSize");
    ASSERT_EQ(adjust->RunCommand(), LyrErrorSuccess);
    // `done` starts as true, so reading false proves the command was still running right after it
    // was started.
    bool done = true;
    EXPECT_EQ(adjust->IsCommandDone(done), LyrErrorSuccess);
    EXPECT_FALSE(done);
    // `Eventually` retries the check until the command reports that it is done.
    EXPECT_TRUE(Eventually([&] { return adjust->IsCommandDone(done) == LyrErrorSuccess && done; }));
}

TEST_F(FeatureTest, ObserversHearEveryChangeOnAnSdkThread)
{
    auto recorder = std::make_shared<ChangeRecorder>();
    const FeaturePtr selector = Get("LineSelector");
    const FeaturePtr mode = Get("LineMode");
    const FeaturePtr exposureAuto = Get("ExposureAuto");
    for (const FeaturePtr& feature : {selector, mode, exposureAuto, Get("OffsetX"), Get("Width")})
        ASSERT_EQ(feature->RegisterObserver(recorder), LyrErrorSuccess);
    // Registering the same observer on the same feature a second time returns `LyrErrorAlready`.
    EXPECT_EQ(selector->RegisterObserver(recorder), LyrErrorAlready);

    // A written value, a value that follows a selector, the device's own change back to "Off".
    ASSERT_EQ(Get("Width")->SetValue(int64_t(1024)), LyrErrorSuccess);
    ASSERT_EQ(selector->SetValue("Line1"), LyrErrorSuccess);
    ASSERT_EQ(exposureAuto->SetValue("Once"), LyrErrorSuccess);
    // Once ExposureAuto has been set to Once, the device switches it back to Off by itself. The
    // test waits for that change rather than for the write.
    ASSERT_TRUE(recorder->WaitFor([](const ChangeRecorder::Change& c) { return c.name == "ExposureAuto" && c.value == "Off"; }));

    const auto changes = recorder->Changes();
    std::vector<std::string> order;
    for (const auto& change : changes)
    {
        // Every callback must arrive on a thread other than the test's own.
        EXPECT_NE(change.thread, std::this_thread::get_id());
        order.push_back(change.name + "=" + change.value);
    }
    // A missing entry gets position `order.size()`. That makes each `EXPECT_LT` below fail
    // whenever an expected change was never reported.
    const auto position = [&](const std::string& entry) { return std::find(order.begin(), order.end(), entry) - order.begin(); };
    EXPECT_LT(position("Width=1024"), position("LineSelector=Line1"));
    EXPECT_LT(position("LineSelector=Line1"), position("ExposureAuto=Once"));
    EXPECT_LT(position("ExposureAuto=Once"), position("ExposureAuto=Off"));
    EXPECT_LT(position("LineMode=Output"), static_cast<long>(order.size())) << "the selected value changed with the selector";

    for (const FeaturePtr& feature : {selector, mode, exposureAuto, Get("OffsetX"), Get("Width")})
        ASSERT_EQ(feature->UnregisterObserver(recorder), LyrErrorSuccess);
    // Unregistering an observer that is no longer registered returns `LyrErrorNotFound`.
    EXPECT_EQ(selector->UnregisterObserver(recorder), LyrErrorNotFound);
    recorder->Clear();
    // The witness proves that a change really was delivered. Only then does the empty `recorder`
    // show that unregistered observers are no longer called.
    auto witness = std::make_shared<ChangeRecorder>();
    ASSERT_EQ(selector->RegisterObserver(witness), LyrErrorSuccess);
    ASSERT_EQ(selector->SetValue("Line2"), LyrErrorSuccess);
    ASSERT_TRUE(witness->WaitForName("LineSelector"));
    EXPECT_TRUE(recorder->Changes().empty());
}

TEST_F(FeatureTest, PolledFeatureIsReportedWithoutAnyWrite)
{
    auto recorder = std::make_shared<ChangeRecorder>();
    const FeaturePtr uptime = Get("DeviceUptime");
    uint32_t polling = 0;
    ASSERT_EQ(uptime->GetPollingTime(polling), LyrErrorSuccess);
    // A polling time above zero means registering alone must eventually bring a DeviceUptime
    // report, without any write.
    EXPECT_GT(polling, 0u);
    ASSERT_EQ(uptime->RegisterObserver(recorder), LyrErrorSuccess);
    EXPECT_TRUE(recorder->WaitForName("DeviceUptime"));
    EXPECT_EQ(uptime->UnregisterObserver(recorder), LyrErrorSuccess);
}

// An observer that unregisters itself from inside its callback must not deadlock.
class SelfRemovingObserver : public IFeatureObserver
{
public:
    // Unregisters this observer from inside its own callback and keeps the result. It then sets
    // `called` under the mutex and wakes the waiting test.
    void FeatureChanged(const FeaturePtr& feature) override
    {
        // The call runs before `mutex` is taken. Its result is still visible to the test, because
        // the test reads `result` only after it has seen `called` under that same mutex.
        result = feature->UnregisterObserver(self.lock());
        std::lock_guard<std::mutex> lock(mutex);
        called = true;
        changed.notify_all();
    }

    // Held weakly so the observer does not own itself. A strong self-reference would keep it alive
    // forever.
    std::weak_ptr<IFeatureObserver> self;
    LyrErrorType result = LyrErrorOther;
    std::mutex mutex;
    std::condition_variable changed;
    bool called = false;
};

TEST_F(FeatureTest, CallbackMayCallBackIntoTheSdk)
{
    auto observer = std::make_shared<SelfRemovingObserver>();
    // `self` has to be set before registration, or the callback would unregister an empty pointer.
    observer->self = observer;
    const FeaturePtr gain = Get("Gain");
    ASSERT_EQ(gain->RegisterObserver(observer), LyrErrorSuccess);
    ASSERT_EQ(gain->SetValue(2.0), LyrErrorSuccess);
    std::unique_lock<std::mutex> lock(observer->mutex);
    // A deadlock inside the callback shows up here as a failure after five seconds, instead of a
    // hung test.
    ASSERT_TRUE(observer->changed.wait_for(lock, std::chrono::seconds(5), [&] { return observer->called; }));
    EXPECT_EQ(observer->result, LyrErrorSuccess);
}
