// The driver against our test camera serving descriptions written the way cameras in the field
// write theirs: the features offered are the category tree and the real controls outside it, no
// more than 1.1 times what the camera library itself lists, every readable one reads, chunk and
// event data features wait for their data, payloads with the image as a chunk are complete, and
// a leader whose image size wraps is refused.
#include "Eventually.h"
#include "RealisticDescription.h"
#include "TestCamera.h"

#include "../FrameCollector.h"

#include <LyrApi/LyrApi.h>

#include <arv.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace LyrApi;

namespace {

struct DescriptionCase
{
    const char* name;
    // A generated description, or a file of tests/support/descriptions.
    std::function<RealisticDescription()> make;
    const char* file;
    std::vector<std::string> pokes;
    // The payload of a frame whose image travels as a chunk, and the chunk features it fills.
    std::string chunks;
    std::vector<std::pair<std::string, double>> chunkValues;
};

void PrintTo(const DescriptionCase& c, std::ostream* os)
{
    *os << c.name;
}

RealisticDescription::Shape Large()
{
    RealisticDescription::Shape shape;
    shape.userCategories = 40;
    shape.controlsPerCategory = 12;
    shape.unimplementedCategories = 8;
    shape.looseConstants = 900;
    shape.chunkImageLayout = false;
    return shape;
}

// What the camera library lists as arv-tool does: the implemented nodes of Root's tree, each
// time they are listed.
int CountAravisFeatures(ArvGc* genicam, const char* name)
{
    ArvGcNode* node = arv_gc_get_node(genicam, name);
    if (!ARV_IS_GC_FEATURE_NODE(node) || !arv_gc_feature_node_is_implemented(ARV_GC_FEATURE_NODE(node), nullptr))
        return 0;
    if (!ARV_IS_GC_CATEGORY(node))
        return 1;
    int count = 0;
    for (const GSList* item = arv_gc_category_get_features(ARV_GC_CATEGORY(node)); item != nullptr; item = item->next)
        count += CountAravisFeatures(genicam, static_cast<const char*>(item->data));
    return count;
}

class RealDescriptionTest : public ::testing::TestWithParam<DescriptionCase>
{
protected:
    void SetUp() override
    {
        TestCamera::Options options;
        options.pokes = GetParam().pokes;
        if (GetParam().make)
        {
            m_Description = GetParam().make();
            m_Path = ::testing::TempDir() + "realistic-" + std::to_string(getpid()) + ".xml";
            std::ofstream(m_Path) << m_Description.xml;
            options.description = m_Path;
            options.pokes.insert(options.pokes.end(), m_Description.pokes.begin(), m_Description.pokes.end());
        }
        else
            options.description = GetParam().file;
        ASSERT_TRUE(m_TestCamera.Start(options));
        m_AravisCount = AravisCount();
        ASSERT_EQ(LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
        ASSERT_TRUE(Eventually([this] { return LyrSystem::GetInstance().GetCameraByID(m_TestCamera.Id().c_str(), m_Camera) == LyrErrorSuccess; }));
        ASSERT_EQ(m_Camera->Open(LyrAccessModeFull), LyrErrorSuccess);
    }

    void TearDown() override
    {
        if (m_Camera)
            m_Camera->Close();
        m_Camera.reset();
        EXPECT_EQ(LyrSystem::GetInstance().Shutdown(), LyrErrorSuccess);
        m_TestCamera.Stop();
        if (!m_Path.empty())
            std::remove(m_Path.c_str());
    }

    // Before the SDK starts, so that nothing else uses the camera library meanwhile.
    int AravisCount()
    {
        arv_update_device_list();
        GError* error = nullptr;
        ArvDevice* device = arv_open_device(m_TestCamera.Id().c_str(), &error);
        g_clear_error(&error);
        if (device == nullptr)
            return -1;
        const int count = CountAravisFeatures(arv_device_get_genicam(device), "Root");
        g_object_unref(device);
        return count;
    }

    FeaturePtr Feature(const std::string& name)
    {
        FeaturePtr feature;
        EXPECT_EQ(m_Camera->GetFeatureByName(name.c_str(), feature), LyrErrorSuccess) << name;
        return feature;
    }

    RealisticDescription m_Description;
    std::string m_Path;
    TestCamera m_TestCamera;
    int m_AravisCount = 0;
    CameraPtr m_Camera;
};

// 64 x 48 Mono8 in the registers of the test camera's own descriptions.
const std::vector<std::string> kBigImage{"10000=00000040", "10004=00000030", "10010=01080001"};
const std::vector<std::string> kLittleImage{"20100=40000000", "20104=30000000", "20108=01000801"};
// ChunkWidth 64, ChunkHeight 48, Mono8, offsets 0; a timestamp; an exposure time of 1234.5.
const std::string kRealisticChunks = "0x3001:" "00000040" "00000030" "01080001" "00000000" "00000000"
                                     ",0x3002:0000000000ABCDEF,0x3003:40934A0000000000";
const std::string kRealisticChunksWithoutImage = "0x3002:0000000000ABCDEF,0x3003:40934A0000000000";
const std::vector<std::pair<std::string, double>> kRealisticValues{
    {"ChunkTimestamp", double(0xABCDEF)}, {"ChunkExposureTime", 1234.5}};

} // namespace

TEST_P(RealDescriptionTest, FeaturesAreTheTreeAndTheRealControls)
{
    FeaturePtrVector features;
    ASSERT_EQ(m_Camera->GetFeatures(features), LyrErrorSuccess);
    std::vector<std::pair<std::string, std::string>> offered;
    for (const FeaturePtr& feature : features)
    {
        std::string name, category;
        ASSERT_EQ(feature->GetName(name), LyrErrorSuccess);
        ASSERT_EQ(feature->GetCategory(category), LyrErrorSuccess);
        offered.emplace_back(name, category);
    }
    if (GetParam().make)
    {
        EXPECT_EQ(offered, m_Description.offered);
    }
    ASSERT_GT(m_AravisCount, 0);
    EXPECT_LE(double(offered.size()), 1.1 * m_AravisCount) << offered.size() << " features, the camera library lists " << m_AravisCount;
    std::printf("%s: %zu features offered, the camera library lists %d\n", GetParam().name, offered.size(), m_AravisCount);

    // Every feature that says it is readable reads; chunk and event data features are not
    // readable before their data came, and say so without an error.
    for (const FeaturePtr& feature : features)
    {
        std::string name;
        feature->GetName(name);
        bool readable = false;
        ASSERT_EQ(feature->IsReadable(readable), LyrErrorSuccess) << name;
        if (!readable)
            continue;
        LyrFeatureDataType type = LyrFeatureDataUnknown;
        ASSERT_EQ(feature->GetDataType(type), LyrErrorSuccess);
        int64_t integer = 0;
        double real = 0.0;
        bool flag = false;
        std::string text;
        UcharVector bytes;
        LyrErrorType error = LyrErrorSuccess;
        switch (type)
        {
        case LyrFeatureDataInt: error = feature->GetValue(integer); break;
        case LyrFeatureDataFloat: error = feature->GetValue(real); break;
        case LyrFeatureDataBool: error = feature->GetValue(flag); break;
        case LyrFeatureDataEnum:
        case LyrFeatureDataString: error = feature->GetValue(text); break;
        case LyrFeatureDataRaw: error = feature->GetValue(bytes); break;
        default: break;
        }
        EXPECT_EQ(error, LyrErrorSuccess) << name;
    }
    for (const std::string& name : m_Description.chunkFeatures)
    {
        bool readable = true;
        EXPECT_EQ(Feature(name)->IsReadable(readable), LyrErrorSuccess);
        EXPECT_FALSE(readable) << name;
    }
    for (const std::string& name : m_Description.eventFeatures)
    {
        bool readable = true;
        EXPECT_EQ(Feature(name)->IsReadable(readable), LyrErrorSuccess);
        EXPECT_FALSE(readable) << name;
    }
}

TEST_P(RealDescriptionTest, ChunkImagesAreCompleteAndWrappingLeadersRefused)
{
    auto collector = std::make_shared<FrameCollector>(m_Camera, true);
    std::vector<FramePtr> frames;
    for (int k = 0; k < 3; ++k)
    {
        frames.push_back(std::make_shared<Frame>(8192, FrameAllocationAnnounceFrame));
        ASSERT_EQ(frames.back()->RegisterObserver(collector), LyrErrorSuccess);
        ASSERT_EQ(m_Camera->AnnounceFrame(frames.back()), LyrErrorSuccess);
    }
    ASSERT_EQ(m_Camera->StartCapture(), LyrErrorSuccess);
    for (const FramePtr& frame : frames)
        ASSERT_EQ(m_Camera->QueueFrame(frame), LyrErrorSuccess);
    ASSERT_TRUE(Eventually([this] { return TestCamera::Value(m_TestCamera.Command("state"), "scport") != "0"; }));

    // The image as a chunk: its layout from the chunk features or, without them, from the
    // format the device had.
    ASSERT_TRUE(m_TestCamera.Do("frame payload=chunk chunks=" + GetParam().chunks));
    // 2^30 x 2^30 Mono16: 2^64 bits, which wrapped to an image of no bytes.
    ASSERT_TRUE(m_TestCamera.Do("frame leaderwidth=1073741824 leaderheight=1073741824 leaderformat=0x01100007"));
    ASSERT_TRUE(m_TestCamera.Do("frame"));
    ASSERT_TRUE(collector->WaitFor(3));
    const std::vector<FrameCollector::Record> records = collector->Records();
    EXPECT_EQ(records[0].status, LyrFrameStatusComplete);
    EXPECT_EQ(records[0].width, 64u);
    EXPECT_EQ(records[0].height, 48u);
    EXPECT_EQ(records[0].format, LyrPixelFormatMono8);
    EXPECT_EQ(records[1].status, LyrFrameStatusIncomplete);
    EXPECT_EQ(records[1].width, 0u);
    EXPECT_EQ(records[2].status, LyrFrameStatusComplete);

    // The chunk features hold what the chunk frame brought.
    for (const auto& [name, expected] : GetParam().chunkValues)
    {
        const FeaturePtr feature = Feature(name);
        bool readable = false;
        EXPECT_EQ(feature->IsReadable(readable), LyrErrorSuccess);
        EXPECT_TRUE(readable) << name;
        LyrFeatureDataType type = LyrFeatureDataUnknown;
        feature->GetDataType(type);
        double value = 0.0;
        int64_t integer = 0;
        if (type == LyrFeatureDataFloat)
        {
            EXPECT_EQ(feature->GetValue(value), LyrErrorSuccess) << name;
        }
        else
        {
            EXPECT_EQ(feature->GetValue(integer), LyrErrorSuccess) << name;
            value = double(integer);
        }
        EXPECT_EQ(value, expected) << name;
    }
    m_Camera->EndCapture();
    m_Camera->FlushQueue();
    m_Camera->RevokeAllFrames();
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, RealDescriptionTest,
    ::testing::Values(
        DescriptionCase{"Realistic", [] { return RealisticDescription::Make({}); }, nullptr, {}, kRealisticChunks,
                        {{"ChunkWidth", 64}, {"ChunkHeight", 48}, kRealisticValues[0], kRealisticValues[1]}},
        DescriptionCase{"RealisticLargeWithoutChunkLayout", [] { return RealisticDescription::Make(Large()); }, nullptr, {},
                        kRealisticChunksWithoutImage, kRealisticValues},
        DescriptionCase{"TestCamBig11", nullptr, "TestCamBig11.xml", kBigImage, "0x1000:0000000000000007", {{"ChunkFrameID", 7}}},
        DescriptionCase{"TestCamLittle10", nullptr, "TestCamLittle10.xml", kLittleImage, "", {}}),
    [](const ::testing::TestParamInfo<DescriptionCase>& info) { return std::string(info.param.name); });

// Values a description may announce that no memory holds and no signed difference spans: a
// register of a terabyte is refused before the camera library allocates it, and the widest
// integer range checks its increment without overflowing.
TEST(GenICamLimitsTest, HugeRegistersAndTheWidestRange)
{
    const std::string path = ::testing::TempDir() + "limits-" + std::to_string(getpid()) + ".xml";
    std::ofstream(path) << R"(<?xml version="1.0" encoding="utf-8"?>
<RegisterDescription ModelName="Limits" VendorName="LyrTest" StandardNameSpace="None" SchemaMajorVersion="1"
    SchemaMinorVersion="1" SchemaSubMinorVersion="0" MajorVersion="1" MinorVersion="0" SubMinorVersion="0"
    ToolTip="t" ProductGuid="0" VersionGuid="0" xmlns="http://www.genicam.org/GenApi/Version_1_1">
  <Category Name="Root"><pFeature>Huge</pFeature><pFeature>HugeText</pFeature><pFeature>Wide</pFeature></Category>
  <Register Name="Huge"><Address>0x20000</Address><Length>0x10000000000</Length><AccessMode>RW</AccessMode><pPort>Device</pPort></Register>
  <StringReg Name="HugeText"><Address>0x20000</Address><Length>0x10000000000</Length><AccessMode>RW</AccessMode><pPort>Device</pPort></StringReg>
  <Integer Name="Wide"><pValue>WideReg</pValue><Min>-9223372036854775808</Min><Max>9223372036854775807</Max><Inc>3</Inc></Integer>
  <IntReg Name="WideReg"><Address>0x30000</Address><Length>8</Length><AccessMode>RW</AccessMode><pPort>Device</pPort>
    <Sign>Signed</Sign><Endianess>BigEndian</Endianess></IntReg>
  <Port Name="Device"/>
</RegisterDescription>
)";
    TestCamera camera;
    TestCamera::Options options;
    options.description = path;
    ASSERT_TRUE(camera.Start(options));
    ASSERT_EQ(LyrSystem::GetInstance().Startup(), LyrErrorSuccess);
    CameraPtr device;
    ASSERT_TRUE(Eventually([&] { return LyrSystem::GetInstance().GetCameraByID(camera.Id().c_str(), device) == LyrErrorSuccess; }));
    ASSERT_EQ(device->Open(LyrAccessModeFull), LyrErrorSuccess);
    FeaturePtr feature;
    UcharVector bytes;
    ASSERT_EQ(device->GetFeatureByName("Huge", feature), LyrErrorSuccess);
    EXPECT_EQ(feature->GetValue(bytes), LyrErrorResources);
    EXPECT_EQ(feature->SetValue(UcharVector(4)), LyrErrorResources);
    std::string text;
    ASSERT_EQ(device->GetFeatureByName("HugeText", feature), LyrErrorSuccess);
    EXPECT_EQ(feature->GetValue(text), LyrErrorResources);
    EXPECT_EQ(feature->SetValue("x"), LyrErrorResources);
    // From the minimum, 2^64 - 1 is a multiple of 3; one less is not.
    ASSERT_EQ(device->GetFeatureByName("Wide", feature), LyrErrorSuccess);
    EXPECT_EQ(feature->SetValue(int64_t(INT64_MAX)), LyrErrorSuccess);
    int64_t value = 0;
    EXPECT_EQ(feature->GetValue(value), LyrErrorSuccess);
    EXPECT_EQ(value, INT64_MAX);
    EXPECT_EQ(feature->SetValue(int64_t(INT64_MAX - 1)), LyrErrorInvalidValue);
    EXPECT_EQ(device->Close(), LyrErrorSuccess);
    device.reset();
    EXPECT_EQ(LyrSystem::GetInstance().Shutdown(), LyrErrorSuccess);
    camera.Stop();
    std::remove(path.c_str());
}
