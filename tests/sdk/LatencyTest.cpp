/*
 * Checks the simulation's artificial latency and silence. `Simulation::SetLatency` slows chosen
 * operations of chosen objects, and the tests confirm results stay the same, settings files pay
 * the latency once per feature, and a slow call does not block other calls on the same device.
 * `Simulation::SetAnswering` silences a camera so device calls time out, while host-side
 * descriptions keep working. `Took` measures each call with the steady clock.
 */
#include "SdkTest.h"

#include <cstdio>
#include <future>
#include <unistd.h>

using namespace LyrApi;

namespace {

using Clock = std::chrono::steady_clock;

// Slowed calls must take at least this long, and calls the latency does not cover must take less.
constexpr std::chrono::milliseconds kLatency{400};

// Returns the elapsed time in milliseconds and passes the call's error back through `result`.
std::chrono::milliseconds Took(const std::function<LyrErrorType()>& call, LyrErrorType& result)
{
    const auto start = Clock::now();
    result = call();
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
}

struct LatencyCase
{
    const char* object;
    const char* operation; // null: every operation
    // `slowed` is a call the latency covers, and `untouched` is a call on the same setup that it
    // does not cover.
    std::function<LyrErrorType()> slowed;
    std::function<LyrErrorType()> untouched;
};

} // namespace

class LatencyTest : public SdkTest
{
protected:
    // Looks up a feature of the `LyrGigETL` transport layer. Because it uses `EXPECT`, a failed
    // lookup is reported without ending the test.
    static FeaturePtr TlFeature(const char* name)
    {
        TransportLayerPtr tl;
        EXPECT_EQ(System().GetTransportLayerByID("LyrGigETL", tl), LyrErrorSuccess);
        return Feature(*tl, name);
    }
};

// Each case sets a latency, sees the slowed call take at least that long with the result it has
// without latency, sees a call the latency does not name stay quick, and removes the latency.
TEST_F(LatencyTest, NamedOperationsOfNamedObjectsTakeLonger)
{
    const CameraPtr color = Open(kColor);
    // The mono camera is only looked up here, not opened.
    const CameraPtr mono = Camera(kMono);
    int64_t value = 0;
    bool done = false;
    std::string text;
    std::vector<uint8_t> bytes(4);
    uint32_t completed = 0;
    const auto readWidth = [&] { return Feature(*color, "Width")->GetValue(value); };
    const LatencyCase cases[] = {
        {kColor, nullptr, readWidth, [&] { return mono->GetModel(text); }},
        {kColor, "SetValue", [&] { return Feature(*color, "Gain")->SetValue(2.0); }, readWidth},
        {"Width", "GetValue", readWidth, [&] { return Feature(*color, "Height")->GetValue(value); }},
        {"DEV_02005E10A002/Height", "", [&] { return Feature(*color, "Height")->GetRange(value, value); },
         [&] { return Feature(*color, "Height")->GetName(text); }},
        {kColor, "IsCommandDone", [&] { return Feature(*color, "TriggerSoftware")->IsCommandDone(done); },
         [&] { return Feature(*color, "TriggerSoftware")->GetDisplayName(text); }},
        {kColor, "ReadMemory", [&] { return color->ReadMemory(0x10000, bytes, completed); }, readWidth},
        {kMono, "Open",
         [&] {
             const LyrErrorType error = mono->Open(LyrAccessModeFull);
             // A nonzero error from Open is returned as it is. Otherwise the camera is closed
             // again, so the next run starts from a closed camera.
             return error ? error : mono->Close();
         },
         readWidth},
        {"LyrGigETL", nullptr, [&] { return TlFeature("GevDeviceForceIPAddress")->GetValue(value); }, readWidth},
    };
    for (const LatencyCase& c : cases)
    {
        // A null operation appears as `*` in the trace.
        SCOPED_TRACE(std::string(c.object) + "." + (c.operation ? c.operation : "*"));
        LyrErrorType unslowed = LyrErrorUnknown;
        // A first run without any latency records the result that the slowed run must match.
        Took(c.slowed, unslowed);
        ASSERT_EQ(Simulation::SetLatency(c.object, c.operation, uint32_t(kLatency.count())), LyrErrorSuccess);
        LyrErrorType result = LyrErrorUnknown;
        EXPECT_GE(Took(c.slowed, result), kLatency);
        EXPECT_EQ(result, unslowed) << "latency changes only the time";
        EXPECT_LT(Took(c.untouched, result), kLatency);
        EXPECT_EQ(result, LyrErrorSuccess);
        // Setting zero removes the latency, and the last check confirms the call is quick again.
        ASSERT_EQ(Simulation::SetLatency(c.object, c.operation, 0), LyrErrorSuccess);
        EXPECT_LT(Took(c.slowed, result), kLatency) << "zero removes the latency";
    }
}

TEST_F(LatencyTest, SettingsFilesPayTheLatencyPerFeature)
{
    const CameraPtr camera = Open(kMono);
    // `mkstemp` only creates a unique file name. The descriptor is closed at once, and the
    // settings calls use the path.
    char name[] = "/tmp/lyr-latency-XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    LyrErrorType result = LyrErrorUnknown;
    // Saving reads DeviceUserID, so latency on its GetValue must make SaveSettings take at least
    // that long. Loading writes it, which is why the second latency goes on SetValue.
    ASSERT_EQ(Simulation::SetLatency("DEV_02005E10A001/DeviceUserID", "GetValue", uint32_t(kLatency.count())),
              LyrErrorSuccess);
    EXPECT_GE(Took([&] { return camera->SaveSettings(name); }, result), kLatency);
    EXPECT_EQ(result, LyrErrorSuccess);
    ASSERT_EQ(Simulation::SetLatency("DeviceUserID", "SetValue", uint32_t(kLatency.count())), LyrErrorSuccess);
    EXPECT_GE(Took([&] { return camera->LoadSettings(name); }, result), kLatency);
    EXPECT_EQ(result, LyrErrorSuccess);
    std::remove(name);
}

// The wait happens outside the device's lock: another thread's call on the same device goes on.
TEST_F(LatencyTest, ASlowCallDoesNotHoldUpOtherCallsOnTheDevice)
{
    const CameraPtr camera = Open(kColor);
    // A one-second latency on every operation of Width.
    ASSERT_EQ(Simulation::SetLatency("Width", nullptr, 1000), LyrErrorSuccess);
    auto slow = std::async(std::launch::async, [&] {
        int64_t width = 0;
        return Feature(*camera, "Width")->GetValue(width);
    });
    // The pause lets the slow Width read start first. The Height read must then finish in under
    // 700 ms, well below one second.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    int64_t height = 0;
    LyrErrorType result = LyrErrorUnknown;
    EXPECT_LT(Took([&] { return Feature(*camera, "Height")->GetValue(height); }, result), std::chrono::milliseconds(700));
    EXPECT_EQ(result, LyrErrorSuccess);
    EXPECT_EQ(slow.get(), LyrErrorSuccess);
}

TEST_F(LatencyTest, ASilentCameraTimesOutUntilItAnswersAgain)
{
    const CameraPtr camera = Open(kColor);
    ASSERT_EQ(Simulation::SetAnswering(kColor, false), LyrErrorSuccess);
    int64_t value = 0;
    std::string text;
    LyrErrorType result = LyrErrorUnknown;
    // The read waits at least 500 ms before it returns `LyrErrorTimeout`.
    EXPECT_GE(Took([&] { return Feature(*camera, "Width")->GetValue(value); }, result), std::chrono::milliseconds(500));
    EXPECT_EQ(result, LyrErrorTimeout);
    EXPECT_EQ(Feature(*camera, "TriggerSoftware")->RunCommand(), LyrErrorTimeout);
    EXPECT_EQ(Feature(*camera, "Width")->GetName(text), LyrErrorSuccess) << "the description stays with the host";
    EXPECT_EQ(Feature(*Open(kMono), "Width")->GetValue(value), LyrErrorSuccess) << "other cameras still answer";

    ASSERT_EQ(Simulation::SetAnswering(kMisconfigured, false), LyrErrorSuccess);
    // Forcing an IP through the transport layer onto the silenced misconfigured camera also times
    // out.
    ASSERT_EQ(TlFeature("GevDeviceForceMACAddress")->SetValue(int64_t(0x02005E10A004)), LyrErrorSuccess);
    EXPECT_EQ(TlFeature("GevDeviceForceIP")->RunCommand(), LyrErrorTimeout);

    ASSERT_EQ(Simulation::SetAnswering(kColor, true), LyrErrorSuccess);
    EXPECT_EQ(Feature(*camera, "Width")->GetValue(value), LyrErrorSuccess);
    ASSERT_EQ(Simulation::SetAnswering(kColor, false), LyrErrorSuccess);
    // Close succeeds even while the camera is silent. Opening it again then times out, because it
    // is still not answering.
    EXPECT_EQ(camera->Close(), LyrErrorSuccess) << "a silent camera can always be let go";
    EXPECT_EQ(Camera(kColor)->Open(LyrAccessModeFull), LyrErrorTimeout);
    // A device name the simulation does not know returns `LyrErrorNotFound`.
    EXPECT_EQ(Simulation::SetAnswering("DEV_NOBODY", false), LyrErrorNotFound);
}
