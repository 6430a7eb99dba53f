#include "Eventually.h"
#include "TestCamera.h"

#include "../FrameCollector.h"

#include <LyrApi/LyrApi.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace LyrApi;

namespace {

struct DescriptionCase
{
    const char* name;
    const char* file;
    bool zip;
    // 64 x 48 Mono8 in the description's own registers.
    std::vector<std::string> pokes;
};

void PrintTo(const DescriptionCase& c, std::ostream* os)
{
    *os << c.name;
}

// Starts the test camera and the SDK with the real-camera driver, and finds the camera.
class TestCameraFixture
{
protected:
    void StartCamera(const std::string& description, bool zip, const std::vector<std::string>& pokes)
    {
        TestCamera::Options options;
        options.description = description;
        options.zip = zip;
        options.pokes = pokes;
        ASSERT_TRUE(m_TestCamera.Start(options));
        ASSERT_EQ(LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
        ASSERT_TRUE(Eventually([this] { return LyrSystem::GetInstance().GetCameraByID(m_TestCamera.Id().c_str(), m_Camera) == LyrErrorSuccess; }));
    }

    void StopCamera()
    {
        m_Camera.reset();
        EXPECT_EQ(LyrSystem::GetInstance().Shutdown(), LyrErrorSuccess);
        m_TestCamera.Stop();
    }

    TestCamera m_TestCamera;
    CameraPtr m_Camera;
};

// The SDK with the real-camera driver against our test camera serving one description.
class TestCameraTest : public ::testing::TestWithParam<DescriptionCase>, protected TestCameraFixture
{
protected:
    void SetUp() override { StartCamera(GetParam().file, GetParam().zip, GetParam().pokes); }
    void TearDown() override { StopCamera(); }
};

const std::vector<std::string> kBigImage{"10000=00000040", "10004=00000030", "10010=01080001"};
const std::vector<std::string> kLittleImage{"20100=40000000", "20104=30000000", "20108=01000801"};

} // namespace

// The camera serves its description, answers register reads and sends the frames it is told
// to: what every other test of the driver against it relies on.
TEST_P(TestCameraTest, OpensReadsAndStreams)
{
    ASSERT_EQ(m_Camera->Open(LyrAccessModeFull), LyrErrorSuccess);
    FeaturePtr width;
    ASSERT_EQ(m_Camera->GetFeatureByName("Width", width), LyrErrorSuccess);
    int64_t value = 0;
    EXPECT_EQ(width->GetValue(value), LyrErrorSuccess);
    EXPECT_EQ(value, 64);
    FeaturePtr payload;
    ASSERT_EQ(m_Camera->GetFeatureByName("PayloadSize", payload), LyrErrorSuccess);
    EXPECT_EQ(payload->GetValue(value), LyrErrorSuccess);
    EXPECT_EQ(value, 64 * 48);
    EXPECT_EQ(TestCamera::Value(m_TestCamera.Command("state"), "privilege"), "2");

    auto collector = std::make_shared<FrameCollector>(m_Camera, true);
    std::vector<FramePtr> frames;
    for (int k = 0; k < 3; ++k)
    {
        frames.push_back(std::make_shared<Frame>(value, FrameAllocationAnnounceFrame));
        ASSERT_EQ(frames.back()->RegisterObserver(collector), LyrErrorSuccess);
        ASSERT_EQ(m_Camera->AnnounceFrame(frames.back()), LyrErrorSuccess);
    }
    ASSERT_EQ(m_Camera->StartCapture(), LyrErrorSuccess);
    for (const FramePtr& frame : frames)
        ASSERT_EQ(m_Camera->QueueFrame(frame), LyrErrorSuccess);
    // The stream channel is set up once the library's stream exists.
    ASSERT_TRUE(Eventually([this] { return TestCamera::Value(m_TestCamera.Command("state"), "scport") != "0"; }));
    ASSERT_TRUE(m_TestCamera.Do("frame count=2"));
    ASSERT_TRUE(collector->WaitFor(2));
    for (const FrameCollector::Record& record : collector->Records())
    {
        EXPECT_EQ(record.status, LyrFrameStatusComplete);
        EXPECT_EQ(record.width, 64u);
        EXPECT_EQ(record.height, 48u);
    }
    m_Camera->EndCapture();
    m_Camera->FlushQueue();
    m_Camera->RevokeAllFrames();
    EXPECT_EQ(m_Camera->Close(), LyrErrorSuccess);
}

INSTANTIATE_TEST_SUITE_P(Descriptions, TestCameraTest,
                         ::testing::Values(DescriptionCase{"BigEndianSchema11", "TestCamBig11.xml", false, kBigImage},
                                           DescriptionCase{"BigEndianSchema11Zipped", "TestCamBig11.xml", true, kBigImage},
                                           DescriptionCase{"LittleEndianSchema10", "TestCamLittle10.xml", false, kLittleImage}),
                         [](const ::testing::TestParamInfo<DescriptionCase>& info) { return std::string(info.param.name); });

namespace {

// Counts the notifications of one feature.
class Notifications : public IFeatureObserver
{
public:
    void FeatureChanged(const FeaturePtr&) override { ++m_Count; }
    int Count() const { return m_Count.load(); }

private:
    std::atomic<int> m_Count{0};
};

// Remembers when a camera was reported removed.
class RemovalRecorder : public ICameraListObserver
{
public:
    explicit RemovalRecorder(std::string id)
        : m_Id(std::move(id))
    {
    }
    void CameraListChanged(CameraPtr camera, UpdateTriggerType reason) override
    {
        std::string id;
        camera->GetID(id);
        if (id != m_Id)
            return;
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (reason == UpdateTriggerPluggedOut && !m_Removed)
            m_Removed = std::chrono::steady_clock::now();
        if (reason == UpdateTriggerPluggedIn && m_Removed)
            m_AddedAgain = true;
    }
    std::optional<std::chrono::steady_clock::time_point> Removed()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Removed;
    }
    bool AddedAgain()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_AddedAgain;
    }

private:
    const std::string m_Id;
    std::mutex m_Mutex;
    std::optional<std::chrono::steady_clock::time_point> m_Removed;
    bool m_AddedAgain = false;
};

// The driver against the big-endian test camera, opened with full access.
class TestCameraBehaviourTest : public ::testing::Test, protected TestCameraFixture
{
protected:
    void SetUp() override { StartCamera("TestCamBig11.xml", false, kBigImage); }
    void TearDown() override { StopCamera(); }

    FeaturePtr Get(const char* name)
    {
        FeaturePtr feature;
        EXPECT_EQ(m_Camera->GetFeatureByName(name, feature), LyrErrorSuccess) << name;
        return feature;
    }
};

struct EventCase
{
    const char* name;
    // The test camera's command.
    const char* command;
    const char* eventFeature;
    const char* dataFeature;
    int64_t value;
};

void PrintTo(const EventCase& c, std::ostream* os)
{
    *os << c.name;
}

class TestCameraEventTest : public TestCameraBehaviourTest, public ::testing::WithParamInterface<EventCase>
{
};

} // namespace

// An event the camera sends reaches the observers of its event feature and of its data, once
// even when the camera sends it twice; its data reads what the event carried, and is not
// readable before any such event came.
TEST_P(TestCameraEventTest, EventsReachObserversWithTheirData)
{
    const EventCase& c = GetParam();
    ASSERT_EQ(m_Camera->Open(LyrAccessModeFull), LyrErrorSuccess);
    ASSERT_TRUE(Eventually([this] { return TestCamera::Value(m_TestCamera.Command("state"), "mcport") != "0"; }));
    FeaturePtr event = Get(c.eventFeature);
    FeaturePtr data = Get(c.dataFeature);
    ASSERT_TRUE(event && data);
    bool readable = true;
    EXPECT_EQ(data->IsReadable(readable), LyrErrorSuccess);
    EXPECT_FALSE(readable) << c.dataFeature << " is readable before its event came";
    auto eventSeen = std::make_shared<Notifications>();
    auto dataSeen = std::make_shared<Notifications>();
    ASSERT_EQ(event->RegisterObserver(eventSeen), LyrErrorSuccess);
    ASSERT_EQ(data->RegisterObserver(dataSeen), LyrErrorSuccess);

    const std::string answer = m_TestCamera.Command(c.command);
    ASSERT_EQ(answer.rfind("ok", 0), 0u) << answer;
    ASSERT_TRUE(Eventually([&] { return eventSeen->Count() >= 1 && dataSeen->Count() >= 1; }, std::chrono::milliseconds(3000)));
    EXPECT_EQ(data->IsReadable(readable), LyrErrorSuccess);
    EXPECT_TRUE(readable);
    int64_t value = 0;
    double real = 0;
    if (data->GetValue(value) != LyrErrorSuccess)
    {
        ASSERT_EQ(data->GetValue(real), LyrErrorSuccess) << c.dataFeature;
        value = static_cast<int64_t>(real * 10);
    }
    EXPECT_EQ(value, c.value);
    // An event is acknowledged when the camera asks; a copy under the same request ID is dropped.
    if (std::string(c.command).find("ack=1") != std::string::npos)
    {
        EXPECT_TRUE(Eventually([&] { return m_TestCamera.Command("acked " + TestCamera::Value(answer, "request")) == "ok acked=1"; }));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(eventSeen->Count(), 1);
    EXPECT_EQ(m_Camera->Close(), LyrErrorSuccess);
    EXPECT_EQ(TestCamera::Value(m_TestCamera.Command("state"), "mcport"), "0");
}

INSTANTIATE_TEST_SUITE_P(
    Events, TestCameraEventTest,
    ::testing::Values(EventCase{"TimestampOfAnEventWithoutData", "event id=0x9002 timestamp=0x123456789 ack=1 copies=2",
                                "EventLine0RisingEdge", "EventLine0RisingEdgeTimestamp", 0x123456789},
                      EventCase{"FrameIdFromTheHeader", "event id=0x9001 block=42 data=00000000 ack=1 copies=2", "EventExposureEnd",
                                "EventExposureEndFrameID", 42},
                      EventCase{"FloatFromTheData", "event id=0x9001 data=41200000 ack=1", "EventExposureEnd",
                                "EventExposureEndExposureTime", 100},
                      EventCase{"UnacknowledgedEvent", "event id=0x9001 timestamp=77 data=00000000 ack=0 copies=3",
                                "EventExposureEnd", "EventExposureEndTimestamp", 77}),
    [](const ::testing::TestParamInfo<EventCase>& info) { return std::string(info.param.name); });

// A camera that goes silent is reported removed within 3 s, with the time it last answered; it
// is closed without waiting on it, listed again once it answers and opens again.
TEST_F(TestCameraBehaviourTest, SilentCameraIsReportedLostAndComesBack)
{
    auto removals = std::make_shared<RemovalRecorder>(m_TestCamera.Id());
    ASSERT_EQ(LyrSystem::GetInstance().RegisterCameraListObserver(removals), LyrErrorSuccess);
    ASSERT_EQ(m_Camera->Open(LyrAccessModeFull), LyrErrorSuccess);
    const auto before = std::chrono::system_clock::now();
    ASSERT_TRUE(m_TestCamera.Do("silence on"));
    const auto silent = std::chrono::steady_clock::now();
    ASSERT_TRUE(Eventually([&] { return removals->Removed().has_value(); }, std::chrono::milliseconds(5000)));
    EXPECT_LT(*removals->Removed() - silent, std::chrono::milliseconds(3000));
    uint64_t lastAnswer = 0;
    ASSERT_EQ(m_Camera->GetLastAnswerTime(lastAnswer), LyrErrorSuccess);
    const auto answered = std::chrono::system_clock::time_point(std::chrono::milliseconds(lastAnswer));
    EXPECT_LT(answered, before + std::chrono::milliseconds(50));
    EXPECT_GT(answered, before - std::chrono::milliseconds(1000));
    // Closed by force already; closing again waits on nothing.
    const auto closing = std::chrono::steady_clock::now();
    EXPECT_EQ(m_Camera->Close(), LyrErrorDeviceNotOpen);
    EXPECT_LT(std::chrono::steady_clock::now() - closing, std::chrono::milliseconds(500));

    ASSERT_TRUE(m_TestCamera.Do("silence off"));
    ASSERT_TRUE(Eventually([&] { return removals->AddedAgain(); }));
    CameraPtr again;
    ASSERT_EQ(LyrSystem::GetInstance().GetCameraByID(m_TestCamera.Id().c_str(), again), LyrErrorSuccess);
    ASSERT_EQ(again->Open(LyrAccessModeFull), LyrErrorSuccess);
    FeaturePtr width;
    ASSERT_EQ(again->GetFeatureByName("Width", width), LyrErrorSuccess);
    int64_t value = 0;
    EXPECT_EQ(width->GetValue(value), LyrErrorSuccess);
    EXPECT_EQ(value, 64);
    EXPECT_EQ(again->Close(), LyrErrorSuccess);
    EXPECT_EQ(LyrSystem::GetInstance().UnregisterCameraListObserver(removals), LyrErrorSuccess);
}

// The camera library's words for a failure reach the caller with the code.
TEST_F(TestCameraBehaviourTest, LibraryErrorTextsReachTheCaller)
{
    ASSERT_EQ(m_Camera->Open(LyrAccessModeFull), LyrErrorSuccess);
    // Reads of the gain registers are refused by the device.
    ASSERT_TRUE(m_TestCamera.Do("invalid 0x10070 8"));
    FeaturePtr gain = Get("Gain");
    double value = 0;
    EXPECT_NE(gain->GetValue(value), LyrErrorSuccess);
    std::string text;
    EXPECT_EQ(LyrSystem::GetInstance().GetLastErrorText(text), LyrErrorSuccess);
    EXPECT_NE(text.find("GainRaw"), std::string::npos) << text;
    // The next access starts without it.
    FeaturePtr width = Get("Width");
    int64_t integer = 0;
    EXPECT_EQ(width->GetValue(integer), LyrErrorSuccess);
    EXPECT_EQ(LyrSystem::GetInstance().GetLastErrorText(text), LyrErrorSuccess);
    EXPECT_TRUE(text.empty()) << text;
    EXPECT_EQ(m_Camera->Close(), LyrErrorSuccess);
}

// A camera whose stream cannot be made does not open, and says why: without, it would open,
// start and never send a frame.
TEST_F(TestCameraBehaviourTest, CameraWithoutStreamChannelFailsToOpenWithTheReason)
{
    ASSERT_TRUE(m_TestCamera.Do("write 0x904 00000000"));
    EXPECT_NE(m_Camera->Open(LyrAccessModeFull), LyrErrorSuccess);
    std::string text;
    EXPECT_EQ(LyrSystem::GetInstance().GetLastErrorText(text), LyrErrorSuccess);
    EXPECT_FALSE(text.empty());
    // Read-only access streams nothing and still opens.
    EXPECT_EQ(m_Camera->Open(LyrAccessModeRead), LyrErrorSuccess);
    EXPECT_EQ(m_Camera->Close(), LyrErrorSuccess);
}

// Only the camera raises its events: the same datagram from another address is dropped.
TEST_F(TestCameraBehaviourTest, EventsFromAnotherAddressAreDropped)
{
    ASSERT_EQ(m_Camera->Open(LyrAccessModeFull), LyrErrorSuccess);
    std::string port;
    ASSERT_TRUE(Eventually([&] { return (port = TestCamera::Value(m_TestCamera.Command("state"), "mcport")) != "0"; }));
    auto seen = std::make_shared<Notifications>();
    FeaturePtr event = Get("EventLine0RisingEdge");
    ASSERT_TRUE(event);
    ASSERT_EQ(event->RegisterObserver(seen), LyrErrorSuccess);

    const int other = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(other, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(0x7F000002);
    ASSERT_EQ(::bind(other, reinterpret_cast<const sockaddr*>(&from), sizeof(from)), 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(0x7F000001);
    to.sin_port = htons(static_cast<uint16_t>(std::stoi(port)));
    const uint8_t forged[] = {0x42, 0x00, 0x00, 0xC0, 0x00, 0x10, 0x12, 0x34, 0x00, 0x00, 0x90, 0x02,
                              0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2A};
    ASSERT_EQ(::sendto(other, forged, sizeof(forged), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to)),
              static_cast<ssize_t>(sizeof(forged)));
    ::close(other);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(seen->Count(), 0);
    ASSERT_TRUE(m_TestCamera.Do("event id=0x9002"));
    EXPECT_TRUE(Eventually([&] { return seen->Count() == 1; }, std::chrono::milliseconds(3000)));
    EXPECT_EQ(m_Camera->Close(), LyrErrorSuccess);
}
