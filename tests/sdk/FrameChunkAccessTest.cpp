// A frame's chunk features come either from the payload's own chunk layout (simulated devices) or
// from the values a driver read at delivery (devices whose GenICam description says where their
// chunks are). Driver values stand instead of the payload's parse, a failed driver read is a
// parsing error, and a frame queued again never shows the values of its last delivery.
#include "core/ApiAccess.h"
#include "core/ChunkLayout.h"
#include "core/FrameCore.h"
#include "core/StreamEngine.h"

#include <LyrApi/Feature.h>
#include <LyrApi/FeatureContainer.h>
#include <LyrApi/Frame.h>
#include <LyrApi/LyrSystem.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using LyrApi::FeatureContainerPtr;
using LyrApi::FeaturePtr;
using LyrApi::Frame;
using LyrApi::detail::ApiAccess;
using LyrApi::detail::ChunkLayout;
using LyrApi::detail::ChunkValue;
using LyrApi::detail::FrameCore;
using LyrApi::detail::FrameData;

namespace {

constexpr uint32_t kImageSize = 64;

ChunkValue Value(const std::string& name, ChunkValue::Type type, int64_t integer, double real = 0.0,
                 const std::string& text = {})
{
    ChunkValue value;
    value.name = name;
    value.type = type;
    value.integer = integer;
    value.real = real;
    value.text = text;
    return value;
}

// A record as the simulation leaves it: the payload carries its own chunk layout with Width and
// ExposureTime.
void FillPayload(FrameCore& core)
{
    ChunkLayout::Value width;
    width.selector = "Width";
    width.integer = 16;
    ChunkLayout::Value exposure;
    exposure.selector = "ExposureTime";
    exposure.isFloat = true;
    exposure.real = 2500.0;
    ChunkLayout::Write(core.Buffer(), kImageSize, {width, exposure});
    FrameData& data = core.Data();
    data.status = LyrApi::LyrFrameStatusComplete;
    data.payloadSize = kImageSize + ChunkLayout::Size(2);
    data.hasChunkData = true;
}

// A record as a driver that read the values itself leaves it, over the same payload.
void FillDriverValues(FrameCore& core, const std::vector<ChunkValue>& values)
{
    FillPayload(core);
    core.Data().chunkSource = FrameData::ChunkSource::Driver;
    core.Data().chunkValues = values;
}

std::shared_ptr<Frame> MakeFrame()
{
    return std::make_shared<Frame>(kImageSize + ChunkLayout::Size(2));
}

// Each chunk feature the function saw, by name, as the text of its value and type; the feature
// must be read-only.
struct Seen
{
    LyrApi::LyrFeatureDataType type = LyrApi::LyrFeatureDataUnknown;
    std::string value;
};

LyrErrorType Access(Frame& frame, std::map<std::string, Seen>& seen)
{
    seen.clear();
    return frame.AccessChunkData([&](const FeatureContainerPtr& chunks) {
        LyrApi::FeaturePtrVector features;
        EXPECT_EQ(chunks->GetFeatures(features), LyrErrorSuccess);
        for (const FeaturePtr& feature : features)
        {
            std::string name;
            feature->GetName(name);
            Seen& entry = seen[name];
            EXPECT_EQ(feature->GetDataType(entry.type), LyrErrorSuccess);
            bool writable = true;
            EXPECT_EQ(feature->IsWritable(writable), LyrErrorSuccess);
            EXPECT_FALSE(writable) << name;
            int64_t integer = 0;
            double real = 0.0;
            bool flag = false;
            switch (entry.type)
            {
            case LyrApi::LyrFeatureDataInt:
                EXPECT_EQ(feature->GetValue(integer), LyrErrorSuccess);
                entry.value = std::to_string(integer);
                break;
            case LyrApi::LyrFeatureDataFloat:
                EXPECT_EQ(feature->GetValue(real), LyrErrorSuccess);
                entry.value = std::to_string(real);
                break;
            case LyrApi::LyrFeatureDataBool:
                EXPECT_EQ(feature->GetValue(flag), LyrErrorSuccess);
                entry.value = flag ? "true" : "false";
                break;
            case LyrApi::LyrFeatureDataEnum:
                // The entry's name and its value.
                EXPECT_EQ(feature->GetValue(entry.value), LyrErrorSuccess);
                EXPECT_EQ(feature->GetValue(integer), LyrErrorSuccess);
                entry.value += "=" + std::to_string(integer);
                break;
            default: EXPECT_EQ(feature->GetValue(entry.value), LyrErrorSuccess); break;
            }
        }
        return LyrErrorSuccess;
    });
}

std::map<std::string, Seen> PayloadFeatures()
{
    return {{"ChunkWidth", {LyrApi::LyrFeatureDataInt, "16"}},
            {"ChunkExposureTime", {LyrApi::LyrFeatureDataFloat, std::to_string(2500.0)}}};
}

bool operator==(const Seen& a, const Seen& b)
{
    return a.type == b.type && a.value == b.value;
}

std::ostream& operator<<(std::ostream& out, const Seen& seen)
{
    return out << "type " << seen.type << " value \"" << seen.value << '"';
}

// Features are read only while the SDK runs.
class FrameChunkAccessTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(LyrApi::LyrSystem::GetInstance().Startup(), LyrErrorSuccess); }
    void TearDown() override { EXPECT_EQ(LyrApi::LyrSystem::GetInstance().Shutdown(), LyrErrorSuccess); }
};

TEST_F(FrameChunkAccessTest, DriverValuesStandInsteadOfThePayloadLayout)
{
    const auto frame = MakeFrame();
    FillDriverValues(ApiAccess::Core(*frame), {Value("ChunkWidth", ChunkValue::Type::Integer, 640),
                                               Value("ChunkExposureTime", ChunkValue::Type::Float, 0, 1250.5),
                                               Value("ChunkLineStatus", ChunkValue::Type::Boolean, 1),
                                               Value("ChunkPixelFormat", ChunkValue::Type::Enumeration, 17301505, 0.0, "Mono8"),
                                               Value("ChunkDeviceName", ChunkValue::Type::String, 0, 0.0, "line 4")});
    std::map<std::string, Seen> seen;
    ASSERT_EQ(Access(*frame, seen), LyrErrorSuccess);
    const std::map<std::string, Seen> expected{
        {"ChunkWidth", {LyrApi::LyrFeatureDataInt, "640"}},
        {"ChunkExposureTime", {LyrApi::LyrFeatureDataFloat, std::to_string(1250.5)}},
        {"ChunkLineStatus", {LyrApi::LyrFeatureDataBool, "true"}},
        {"ChunkPixelFormat", {LyrApi::LyrFeatureDataEnum, "Mono8=17301505"}},
        {"ChunkDeviceName", {LyrApi::LyrFeatureDataString, "line 4"}},
    };
    EXPECT_EQ(seen, expected);

    // A device that sent chunks none of whose features it enabled: no features, no error.
    ApiAccess::Core(*frame).Data().chunkValues.clear();
    ASSERT_EQ(Access(*frame, seen), LyrErrorSuccess);
    EXPECT_TRUE(seen.empty());
}

TEST_F(FrameChunkAccessTest, WithoutDriverValuesThePayloadLayoutIsParsed)
{
    const auto frame = MakeFrame();
    FillPayload(ApiAccess::Core(*frame));
    std::map<std::string, Seen> seen;
    ASSERT_EQ(Access(*frame, seen), LyrErrorSuccess);
    EXPECT_EQ(seen, PayloadFeatures());
}

TEST_F(FrameChunkAccessTest, FailedDriverReadIsAParsingError)
{
    const auto frame = MakeFrame();
    FillDriverValues(ApiAccess::Core(*frame), {Value("ChunkWidth", ChunkValue::Type::Integer, 640)});
    ApiAccess::Core(*frame).Data().chunkSource = FrameData::ChunkSource::Failed;
    bool called = false;
    EXPECT_EQ(frame->AccessChunkData([&](const FeatureContainerPtr&) {
        called = true;
        return LyrErrorSuccess;
    }),
              LyrErrorParsingChunkData);
    EXPECT_FALSE(called);
}

// The same frame record delivered twice: first by a driver that read its values, then by a device
// that only writes the payload layout.
TEST_F(FrameChunkAccessTest, NextDeliveryNeverShowsTheLastDeliverysDriverValues)
{
    LyrApi::detail::StreamEngine engine(1);
    const auto frame = MakeFrame();
    ASSERT_EQ(engine.Announce(frame), LyrErrorSuccess);
    ASSERT_EQ(engine.StartCapture(), LyrErrorSuccess);
    std::map<std::string, Seen> seen;

    ASSERT_EQ(engine.Queue(frame), LyrErrorSuccess);
    engine.Deliver([](FrameCore& core) { FillDriverValues(core, {Value("ChunkGain", ChunkValue::Type::Float, 0, 6.0)}); });
    ASSERT_EQ(Access(*frame, seen), LyrErrorSuccess);
    EXPECT_EQ(seen.count("ChunkGain"), 1u);

    ASSERT_EQ(engine.Queue(frame), LyrErrorSuccess);
    engine.Deliver(FillPayload);
    ASSERT_EQ(Access(*frame, seen), LyrErrorSuccess);
    EXPECT_EQ(seen, PayloadFeatures());

    ASSERT_EQ(engine.EndCapture(), LyrErrorSuccess);
    ASSERT_EQ(engine.RevokeAll(), LyrErrorSuccess);
}

} // namespace
