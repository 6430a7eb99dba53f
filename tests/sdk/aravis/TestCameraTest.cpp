#include "Eventually.h"
#include "TestCamera.h"

#include "../FrameCollector.h"

#include <LyrApi/LyrApi.h>

#include <gtest/gtest.h>

#include <chrono>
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

// The SDK with the real-camera driver against our test camera serving one description.
class TestCameraTest : public ::testing::TestWithParam<DescriptionCase>
{
protected:
    void SetUp() override
    {
        TestCamera::Options options;
        options.description = GetParam().file;
        options.zip = GetParam().zip;
        options.pokes = GetParam().pokes;
        ASSERT_TRUE(m_TestCamera.Start(options));
        ASSERT_EQ(LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
        ASSERT_TRUE(Eventually([this] { return LyrSystem::GetInstance().GetCameraByID(m_TestCamera.Id().c_str(), m_Camera) == LyrErrorSuccess; }));
    }

    void TearDown() override
    {
        m_Camera.reset();
        EXPECT_EQ(LyrSystem::GetInstance().Shutdown(), LyrErrorSuccess);
        m_TestCamera.Stop();
    }

    TestCamera m_TestCamera;
    CameraPtr m_Camera;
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
