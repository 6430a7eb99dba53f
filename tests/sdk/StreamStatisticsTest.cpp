#include "FrameCollector.h"
#include "SdkTest.h"

using namespace LyrApi;

namespace {

struct Counts
{
    int64_t delivered;
    int64_t incomplete;
    int64_t lost;
    int64_t underruns;
};

bool operator==(const Counts& a, const Counts& b)
{
    return a.delivered == b.delivered && a.incomplete == b.incomplete && a.lost == b.lost && a.underruns == b.underruns;
}

std::ostream& operator<<(std::ostream& out, const Counts& c)
{
    return out << "{delivered " << c.delivered << ", incomplete " << c.incomplete << ", lost " << c.lost << ", underruns "
               << c.underruns << "}";
}

// What a test injects, and what the stream's statistics must say afterwards. Without requeue the
// two frames go back to the queue only after the first steps; steps without a queued frame are
// underruns. A frame lost last shows no gap yet, so the rows end on a delivered frame.
struct StatisticsCase
{
    const char* name;
    uint32_t incompleteEvery;
    uint32_t dropEvery;
    bool requeue;
    uint32_t firstSteps;
    uint32_t stepsAfterRequeue;
    Counts expected;
};

class StreamStatisticsTest : public SdkTest, public ::testing::WithParamInterface<StatisticsCase>
{
protected:
    Counts Read()
    {
        return {Counter("StreamDeliveredFrameCount"), Counter("StreamIncompleteFrameCount"), Counter("StreamLostFrameCount"),
                Counter("StreamUnderrunCount")};
    }

    int64_t Counter(const char* name)
    {
        int64_t value = -1;
        EXPECT_EQ(Feature(*m_Stream, name)->GetValue(value), LyrErrorSuccess) << name;
        return value;
    }

    CameraPtr m_Camera;
    StreamPtr m_Stream;
};

} // namespace

TEST_P(StreamStatisticsTest, CountersMatchWhatWasInjected)
{
    const StatisticsCase& c = GetParam();
    m_Camera = Open(kMono);
    ASSERT_EQ(Feature(*m_Camera, "Width")->SetValue(int64_t(256)), LyrErrorSuccess);
    ASSERT_EQ(Feature(*m_Camera, "Height")->SetValue(int64_t(128)), LyrErrorSuccess);
    StreamPtrVector streams;
    ASSERT_EQ(m_Camera->GetStreams(streams), LyrErrorSuccess);
    ASSERT_FALSE(streams.empty());
    m_Stream = streams.front();
    ASSERT_EQ(Read(), (Counts{0, 0, 0, 0}));

    ASSERT_EQ(Simulation::SetManualFrameMode(kMono, true), LyrErrorSuccess);
    Simulation::StreamFaults faults;
    faults.incompleteEvery = c.incompleteEvery;
    faults.dropEvery = c.dropEvery;
    ASSERT_EQ(Simulation::SetStreamFaults(kMono, faults), LyrErrorSuccess);
    int64_t payload = 0;
    ASSERT_EQ(Feature(*m_Camera, "PayloadSize")->GetValue(payload), LyrErrorSuccess);
    const auto collector = std::make_shared<FrameCollector>(m_Camera, c.requeue);
    FramePtrVector frames;
    for (int i = 0; i < 2; ++i)
    {
        frames.push_back(std::make_shared<Frame>(payload));
        ASSERT_EQ(frames.back()->RegisterObserver(collector), LyrErrorSuccess);
        ASSERT_EQ(m_Camera->AnnounceFrame(frames.back()), LyrErrorSuccess);
        ASSERT_EQ(m_Camera->QueueFrame(frames.back()), LyrErrorSuccess);
    }
    ASSERT_EQ(m_Camera->StartCapture(), LyrErrorSuccess);
    ASSERT_EQ(Feature(*m_Camera, "AcquisitionStart")->RunCommand(), LyrErrorSuccess);

    ASSERT_EQ(Simulation::StepFrames(kMono, c.firstSteps), LyrErrorSuccess);
    if (c.stepsAfterRequeue != 0)
    {
        // The first steps are done once each frame was delivered, counted as an underrun or dropped.
        const int64_t dropped = c.dropEvery != 0 ? c.firstSteps / c.dropEvery : 0;
        ASSERT_TRUE(Eventually([&] {
            const Counts now = Read();
            return now.delivered + now.underruns + dropped == int64_t(c.firstSteps);
        }));
        for (const FramePtr& frame : frames)
            ASSERT_EQ(m_Camera->QueueFrame(frame), LyrErrorSuccess);
        ASSERT_EQ(Simulation::StepFrames(kMono, c.stepsAfterRequeue), LyrErrorSuccess);
    }
    EXPECT_TRUE(Eventually([&] { return Read() == c.expected; })) << "counted " << Read() << ", expected " << c.expected;
    EXPECT_EQ(collector->Records().size(), size_t(c.expected.delivered));
    EXPECT_EQ(Counter("StreamReceivedByteCount"), c.expected.delivered * payload);

    EXPECT_EQ(Feature(*m_Camera, "AcquisitionStop")->RunCommand(), LyrErrorSuccess);
    EXPECT_EQ(m_Camera->EndCapture(), LyrErrorSuccess);
    EXPECT_EQ(m_Camera->FlushQueue(), LyrErrorSuccess);
    EXPECT_EQ(m_Camera->RevokeAllFrames(), LyrErrorSuccess);
    EXPECT_EQ(m_Camera->Close(), LyrErrorSuccess);
}

INSTANTIATE_TEST_SUITE_P(
    InjectedFaults, StreamStatisticsTest,
    ::testing::Values(StatisticsCase{"Clean", 0, 0, true, 12, 0, {12, 0, 0, 0}},
                      StatisticsCase{"EveryThirdIncomplete", 3, 0, true, 12, 0, {12, 4, 0, 0}},
                      // IDs 4, 8 and 12 never arrive; 13 shows the last gap.
                      StatisticsCase{"EveryFourthLost", 0, 4, true, 13, 0, {10, 0, 3, 0}},
                      // Lost: 3, 6, 9, 12; incomplete among the others: 2, 4, 8, 10.
                      StatisticsCase{"IncompleteAndLost", 2, 3, true, 13, 0, {9, 4, 4, 0}},
                      // 1 and 2 delivered, 3 to 5 find no frame; 6 and 7 after the requeue.
                      StatisticsCase{"UnderrunsAreNoLoss", 0, 0, false, 5, 2, {4, 0, 0, 3}},
                      // 3 and 5 underruns, 4 lost, 6 and 7 delivered, 8 lost unseen.
                      StatisticsCase{"UnderrunsBesideALoss", 0, 4, false, 5, 3, {4, 0, 1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });
