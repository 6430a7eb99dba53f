/*
 * Drives frame capture through the public camera API against a simulated color camera in manual
 * frame mode, where a frame is produced only when the test calls Simulation::StepFrames. The
 * fixture opens the camera at 256x128 and makes a requeuing FrameCollector. Each test announces
 * and queues frames with the collector as observer, runs Start, steps the simulator, waits until
 * the collector holds a given number of records, then runs Stop and inspects what was recorded.
 * Stop issues the calls matching Start in reverse: acquisition stop, EndCapture, flush and revoke.
 * Tests that turn manual mode off rely on the device's own frame timing instead.
 */
#include "FrameCollector.h"
#include "SdkTest.h"

using namespace LyrApi;

class StreamingTest : public SdkTest
{
protected:
    void SetUp() override
    {
        SdkTest::SetUp();
        m_Camera = Open(kColor);
        // Small frames keep the suite fast under the sanitizers.
        ASSERT_EQ(Feature(*m_Camera, "Width")->SetValue(int64_t(256)), LyrErrorSuccess);
        ASSERT_EQ(Feature(*m_Camera, "Height")->SetValue(int64_t(128)), LyrErrorSuccess);
        // With manual mode on, the number of frames the device produces equals the number of steps
        // requested, which lets tests count deliveries, underruns and losses exactly.
        ASSERT_EQ(Simulation::SetManualFrameMode(kColor, true), LyrErrorSuccess);
        // The true argument makes the collector requeue each frame it receives; tests that step
        // more frames than they announced depend on that.
        m_Collector = std::make_shared<FrameCollector>(m_Camera, true);
    }

    // Reads PayloadSize on every call, so it reflects the Width and Height set in SetUp; a failed
    // read records a failure and returns 0.
    int64_t Payload()
    {
        int64_t payload = 0;
        EXPECT_EQ(Feature(*m_Camera, "PayloadSize")->GetValue(payload), LyrErrorSuccess);
        return payload;
    }

    // Each frame is sized to the current payload, gets the collector as observer, and is announced
    // and queued, so every returned frame can be filled as soon as Start runs. EXPECT instead of
    // ASSERT keeps the loop going after a failed step.
    FramePtrVector Announce(size_t count, FrameAllocationMode mode = FrameAllocationAnnounceFrame, uint32_t alignment = 1)
    {
        FramePtrVector frames;
        for (size_t i = 0; i < count; ++i)
        {
            auto frame = std::make_shared<Frame>(Payload(), mode, alignment);
            EXPECT_EQ(frame->RegisterObserver(m_Collector), LyrErrorSuccess);
            EXPECT_EQ(m_Camera->AnnounceFrame(frame), LyrErrorSuccess);
            EXPECT_EQ(m_Camera->QueueFrame(frame), LyrErrorSuccess);
            frames.push_back(frame);
        }
        return frames;
    }

    void Start()
    {
        // The host side starts capture before the AcquisitionStart command; Stop undoes the two in
        // the opposite order.
        ASSERT_EQ(m_Camera->StartCapture(), LyrErrorSuccess);
        ASSERT_EQ(Feature(*m_Camera, "AcquisitionStart")->RunCommand(), LyrErrorSuccess);
    }

    void Stop()
    {
        // EXPECT rather than ASSERT so each later cleanup call still runs after one fails.
        EXPECT_EQ(Feature(*m_Camera, "AcquisitionStop")->RunCommand(), LyrErrorSuccess);
        EXPECT_EQ(m_Camera->EndCapture(), LyrErrorSuccess);
        EXPECT_EQ(m_Camera->FlushQueue(), LyrErrorSuccess);
        EXPECT_EQ(m_Camera->RevokeAllFrames(), LyrErrorSuccess);
    }

    CameraPtr m_Camera;
    std::shared_ptr<FrameCollector> m_Collector;
};

TEST_F(StreamingTest, RequeuedFramesArriveWithRisingIdsOnTheDeliveryThread)
{
    // Three frames cover twenty steps only because the collector requeues each frame once it has
    // been received.
    const FramePtrVector frames = Announce(3);
    Start();
    ASSERT_EQ(Simulation::StepFrames(kColor, 20), LyrErrorSuccess);
    ASSERT_TRUE(m_Collector->WaitFor(20));
    Stop();
    const auto records = m_Collector->Records();
    for (size_t i = 0; i < records.size(); ++i)
    {
        EXPECT_EQ(records[i].status, LyrFrameStatusComplete);
        EXPECT_EQ(records[i].width, 256u);
        EXPECT_EQ(records[i].height, 128u);
        EXPECT_EQ(records[i].format, LyrPixelFormatBayerRG8);
        // Callbacks arrive on an SDK delivery thread, never on the test thread.
        EXPECT_NE(records[i].thread, std::this_thread::get_id());
        if (i > 0)
        {
            EXPECT_GT(records[i].frameId, records[i - 1].frameId);
            // Frame IDs must strictly rise, while two frames may share a timestamp, hence GE.
            EXPECT_GE(records[i].timestamp, records[i - 1].timestamp);
        }
    }
}

TEST_F(StreamingTest, OnlyQueuedFramesAreFilled)
{
    // Replaced before Announce so these frames register the non-requeuing collector: each is
    // filled once and then stays with the application.
    m_Collector = std::make_shared<FrameCollector>(m_Camera, false);
    const FramePtrVector frames = Announce(2);
    Start();
    ASSERT_EQ(Simulation::StepFrames(kColor, 5), LyrErrorSuccess);
    ASSERT_TRUE(m_Collector->WaitFor(2));
    // Three steps found no queued frame: underruns, not deliveries.
    FeaturePtr underruns;
    StreamPtrVector streams;
    ASSERT_EQ(m_Camera->GetStreams(streams), LyrErrorSuccess);
    underruns = Feature(*streams[0], "StreamUnderrunCount");
    int64_t count = 0;
    // Polled, since the counter may still lag behind the two deliveries the collector has already
    // seen.
    EXPECT_TRUE(Eventually([&] { return underruns->GetValue(count) == LyrErrorSuccess && count == 3; }));
    EXPECT_EQ(m_Collector->Records().size(), 2u);

    // A flushed frame is not filled; a queued one is.
    ASSERT_EQ(m_Camera->QueueFrame(frames[0]), LyrErrorSuccess);
    // A frame already in the queue is rejected with LyrErrorAlready and is not queued twice.
    EXPECT_EQ(m_Camera->QueueFrame(frames[0]), LyrErrorAlready);
    // The flush takes frames[0] out of the queue undelivered, so the single step below can only
    // fill frames[1].
    ASSERT_EQ(m_Camera->FlushQueue(), LyrErrorSuccess);
    ASSERT_EQ(m_Camera->QueueFrame(frames[1]), LyrErrorSuccess);
    ASSERT_EQ(Simulation::StepFrames(kColor, 1), LyrErrorSuccess);
    ASSERT_TRUE(m_Collector->WaitFor(3));
    EXPECT_EQ(m_Collector->Frames().back(), frames[1]);

    // A revoked frame is never touched again, and cannot be queued.
    ASSERT_EQ(m_Camera->RevokeFrame(frames[0]), LyrErrorSuccess);
    // Once revoked the frame is unknown to the camera, so queuing it reports a bad parameter.
    EXPECT_EQ(m_Camera->QueueFrame(frames[0]), LyrErrorBadParameter);
    Stop();
}

TEST_F(StreamingTest, BuffersHaveTheRequestedAlignmentInBothAllocationModes)
{
    uint32_t streamAlignment = 0;
    ASSERT_EQ(m_Camera->GetStreamBufferAlignment(streamAlignment), LyrErrorSuccess);
    EXPECT_GE(streamAlignment, 1u);
    for (const FrameAllocationMode mode : {FrameAllocationAnnounceFrame, FrameAllocationAllocAndAnnounceFrame})
    {
        for (const uint32_t alignment : {1u, 64u, 4096u})
        {
            SCOPED_TRACE(std::to_string(mode) + "/" + std::to_string(alignment));
            auto frame = std::make_shared<Frame>(Payload(), mode, alignment);
            uint8_t* buffer = nullptr;
            // In alloc-and-announce mode the frame has no buffer until AnnounceFrame supplies one;
            // in the other mode the buffer exists from construction.
            EXPECT_EQ(frame->GetBuffer(buffer) == LyrErrorNotAvailable, mode == FrameAllocationAllocAndAnnounceFrame);
            ASSERT_EQ(m_Camera->AnnounceFrame(frame), LyrErrorSuccess);
            EXPECT_EQ(m_Camera->AnnounceFrame(frame), LyrErrorAlready);
            ASSERT_EQ(frame->GetBuffer(buffer), LyrErrorSuccess);
            // The buffer must meet the larger of the requested and the stream's alignment: a
            // request of 1 on a stream needing 64 must still land on a multiple of 64.
            EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer) % std::max(alignment, streamAlignment), 0u);
            uint32_t size = 0;
            frame->GetBufferSize(size);
            // The buffer size equals the payload whatever alignment was requested.
            EXPECT_EQ(size, static_cast<uint32_t>(Payload()));
        }
    }
    // An alloc-and-announce stream (CSI-2) asks for a wide alignment.
    const CameraPtr csi = Open(kCsi);
    uint32_t csiAlignment = 0;
    ASSERT_EQ(csi->GetStreamBufferAlignment(csiAlignment), LyrErrorSuccess);
    EXPECT_EQ(csiAlignment, 256u);
    // Revokes the frames announced in the loop; the calls are expected to succeed even though
    // capture never started.
    Stop();
}

TEST_F(StreamingTest, EndCaptureWaitsForARunningDelivery)
{
    // An observer that is still inside FrameReceived when EndCapture is called.
    class SlowObserver : public IFrameObserver
    {
    public:
        explicit SlowObserver(CameraPtr camera)
            : IFrameObserver(camera)
        {
        }
        // Reports entry, then blocks until release is set; finished is written only after the wait
        // returns, so it stays false for as long as the callback is held inside.
        void FrameReceived(const FramePtr) override
        {
            {
                std::unique_lock<std::mutex> lock(mutex);
                inside = true;
                changed.notify_all();
                changed.wait(lock, [&] { return release; });
            }
            finished = true;
        }
        std::mutex mutex;
        std::condition_variable changed;
        bool inside = false;
        bool release = false;
        // Atomic because the test thread reads it without taking the mutex.
        std::atomic<bool> finished{false};
    };
    auto slow = std::make_shared<SlowObserver>(m_Camera);
    auto frame = std::make_shared<Frame>(Payload());
    frame->RegisterObserver(slow);
    ASSERT_EQ(m_Camera->AnnounceFrame(frame), LyrErrorSuccess);
    ASSERT_EQ(m_Camera->QueueFrame(frame), LyrErrorSuccess);
    Start();
    ASSERT_EQ(Simulation::StepFrames(kColor, 1), LyrErrorSuccess);
    {
        std::unique_lock<std::mutex> lock(slow->mutex);
        // The ten-second bound turns a delivery that never comes into a failure instead of a hang.
        ASSERT_TRUE(slow->changed.wait_for(lock, std::chrono::seconds(10), [&] { return slow->inside; }));
    }
    // The releaser may run before or during EndCapture; either way finished being true right after
    // EndCapture returns shows EndCapture did not return while the callback was still inside.
    std::thread releaser([&] {
        std::lock_guard<std::mutex> lock(slow->mutex);
        slow->release = true;
        slow->changed.notify_all();
    });
    EXPECT_EQ(m_Camera->EndCapture(), LyrErrorSuccess);
    EXPECT_TRUE(slow->finished.load());
    // Joined only after the check; the releaser's lambda captures slow by reference, which stays
    // valid until then.
    releaser.join();
    Stop();
}

TEST_F(StreamingTest, IncompleteAndShortFramesCarryTheirStatus)
{
    Simulation::StreamFaults faults;
    // Every second frame ID is reported incomplete, so with IDs 1 to 4 the frames 2 and 4 are
    // incomplete and 1 and 3 complete.
    faults.incompleteEvery = 2;
    ASSERT_EQ(Simulation::SetStreamFaults(kColor, faults), LyrErrorSuccess);
    const FramePtrVector frames = Announce(2);
    Start();
    ASSERT_EQ(Simulation::StepFrames(kColor, 4), LyrErrorSuccess);
    ASSERT_TRUE(m_Collector->WaitFor(4));
    faults.incompleteEvery = 0;
    // The device sends 100 bytes more than the buffer holds, which the fifth frame reports as
    // LyrFrameStatusTooSmall.
    faults.extraPayloadBytes = 100;
    ASSERT_EQ(Simulation::SetStreamFaults(kColor, faults), LyrErrorSuccess);
    ASSERT_EQ(Simulation::StepFrames(kColor, 1), LyrErrorSuccess);
    ASSERT_TRUE(m_Collector->WaitFor(5));
    Stop();
    const auto records = m_Collector->Records();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(records[i].status, records[i].frameId % 2 == 0 ? LyrFrameStatusIncomplete : LyrFrameStatusComplete);
    EXPECT_EQ(records[4].status, LyrFrameStatusTooSmall);
}

TEST_F(StreamingTest, LostFramesLeaveGapsInTheFrameIds)
{
    Simulation::StreamFaults faults;
    // Every third frame is dropped: of seven steps, IDs 3 and 6 never arrive and five frames are
    // delivered.
    faults.dropEvery = 3;
    ASSERT_EQ(Simulation::SetStreamFaults(kColor, faults), LyrErrorSuccess);
    const FramePtrVector frames = Announce(2);
    Start();
    ASSERT_EQ(Simulation::StepFrames(kColor, 7), LyrErrorSuccess);
    ASSERT_TRUE(m_Collector->WaitFor(5));
    Stop();
    std::vector<uint64_t> ids;
    for (const auto& record : m_Collector->Records())
        ids.push_back(record.frameId);
    EXPECT_EQ(ids, (std::vector<uint64_t>{1, 2, 4, 5, 7}));
}

TEST_F(StreamingTest, ChunkDataTravelsWithTheFrame)
{
    ASSERT_EQ(Feature(*m_Camera, "ChunkModeActive")->SetValue(true), LyrErrorSuccess);
    const FeaturePtr selector = Feature(*m_Camera, "ChunkSelector");
    for (const char* chunk : {"FrameID", "Width", "ExposureTime"})
    {
        // ChunkEnable applies to whichever chunk the selector names, so the selector is set before
        // each enable.
        ASSERT_EQ(selector->SetValue(chunk), LyrErrorSuccess);
        ASSERT_EQ(Feature(*m_Camera, "ChunkEnable")->SetValue(true), LyrErrorSuccess);
    }
    const FramePtrVector frames = Announce(1);
    Start();
    ASSERT_EQ(Simulation::StepFrames(kColor, 1), LyrErrorSuccess);
    ASSERT_TRUE(m_Collector->WaitFor(1));
    Stop();
    const FramePtr frame = m_Collector->Frames().front();
    int64_t frameId = 0;
    int64_t width = 0;
    double exposure = 0;
    FeaturePtr missing;
    // AccessChunkData runs the lambda with the frame's chunk features and returns what the lambda
    // returns.
    const LyrErrorType result = frame->AccessChunkData([&](const FeatureContainerPtr& chunks) {
        EXPECT_EQ(Feature(*chunks, "ChunkFrameID")->GetValue(frameId), LyrErrorSuccess);
        EXPECT_EQ(Feature(*chunks, "ChunkWidth")->GetValue(width), LyrErrorSuccess);
        EXPECT_EQ(Feature(*chunks, "ChunkExposureTime")->GetValue(exposure), LyrErrorSuccess);
        // Gain was never enabled as a chunk, so the frame carries no ChunkGain feature.
        EXPECT_EQ(chunks->GetFeatureByName("ChunkGain", missing), LyrErrorNotFound);
        return LyrErrorSuccess;
    });
    EXPECT_EQ(result, LyrErrorSuccess);
    uint64_t id = 0;
    frame->GetFrameID(id);
    EXPECT_EQ(frameId, static_cast<int64_t>(id));
    EXPECT_EQ(width, 256);
    EXPECT_EQ(exposure, 10000.0);
    // The camera's own chunk feature shows the last frame's value.
    int64_t last = 0;
    EXPECT_EQ(Feature(*m_Camera, "ChunkFrameID")->GetValue(last), LyrErrorSuccess);
    EXPECT_EQ(last, frameId);
    // A function's error comes back; a frame without chunks says so.
    EXPECT_EQ(frame->AccessChunkData([](const FeatureContainerPtr&) { return LyrErrorOther; }), LyrErrorOther);
    Frame plain(16);
    // A frame that was never filled carries no chunks, and the lambda is not what decides the
    // result.
    EXPECT_EQ(plain.AccessChunkData([](const FeatureContainerPtr&) { return LyrErrorSuccess; }), LyrErrorNoChunkData);
}

TEST_F(StreamingTest, AcquisitionModesAndTriggersDecideHowManyFrames)
{
    // Free-running from here, so frames come at the device's own rate and no steps are needed.
    ASSERT_EQ(Simulation::SetManualFrameMode(kColor, false), LyrErrorSuccess);
    const FramePtrVector frames = Announce(4);
    ASSERT_EQ(Feature(*m_Camera, "AcquisitionMode")->SetValue("MultiFrame"), LyrErrorSuccess);
    ASSERT_EQ(Feature(*m_Camera, "AcquisitionFrameCount")->SetValue(int64_t(3)), LyrErrorSuccess);
    // A rate of 200 per second keeps the wait for the three frames short.
    ASSERT_EQ(Feature(*m_Camera, "AcquisitionFrameRate")->SetValue(200.0), LyrErrorSuccess);
    Start();
    ASSERT_TRUE(m_Collector->WaitFor(3));
    // The device stops by itself after the third frame and unlocks its features.
    bool writable = false;
    // Width is not writable during an acquisition, so it becoming writable shows the device
    // stopped on its own.
    EXPECT_TRUE(Eventually([&] { return Feature(*m_Camera, "Width")->IsWritable(writable) == LyrErrorSuccess && writable; }));
    EXPECT_EQ(m_Collector->Records().size(), 3u);

    ASSERT_EQ(Feature(*m_Camera, "AcquisitionMode")->SetValue("Continuous"), LyrErrorSuccess);
    ASSERT_EQ(Feature(*m_Camera, "TriggerSelector")->SetValue("FrameStart"), LyrErrorSuccess);
    ASSERT_EQ(Feature(*m_Camera, "TriggerMode")->SetValue("On"), LyrErrorSuccess);
    ASSERT_EQ(Feature(*m_Camera, "TriggerSource")->SetValue("Software"), LyrErrorSuccess);
    // With a software frame-start trigger each TriggerSoftware command yields one frame: 3 earlier
    // plus 2 gives the 5 awaited below.
    ASSERT_EQ(Feature(*m_Camera, "AcquisitionStart")->RunCommand(), LyrErrorSuccess);
    ASSERT_EQ(Feature(*m_Camera, "TriggerSoftware")->RunCommand(), LyrErrorSuccess);
    ASSERT_EQ(Feature(*m_Camera, "TriggerSoftware")->RunCommand(), LyrErrorSuccess);
    ASSERT_TRUE(m_Collector->WaitFor(5));
    Stop();
    EXPECT_EQ(m_Collector->Records().size(), 5u);
}

TEST_F(StreamingTest, ShutdownWhileStreamingIsSafe)
{
    ASSERT_EQ(Simulation::SetManualFrameMode(kColor, false), LyrErrorSuccess);
    ASSERT_EQ(Feature(*m_Camera, "AcquisitionFrameRateEnable")->SetValue(false), LyrErrorSuccess);
    const FramePtrVector frames = Announce(3);
    Start();
    ASSERT_TRUE(m_Collector->WaitFor(10));
    // Shut down with capture still running and no Stop beforehand.
    ASSERT_EQ(System().Shutdown(), LyrErrorSuccess);
    const size_t delivered = m_Collector->Records().size();
    // Objects from before Shutdown report LyrErrorApiNotStarted.
    EXPECT_EQ(m_Camera->QueueFrame(frames[0]), LyrErrorApiNotStarted);
    ASSERT_EQ(System().Startup(), LyrErrorSuccess);
    // An unchanged count after restarting shows no callback ran once Shutdown had returned.
    EXPECT_EQ(m_Collector->Records().size(), delivered) << "no delivery after Shutdown returned";
}

TEST_F(StreamingTest, ReadOnlyAndStreamlessCamerasCannotCapture)
{
    const CameraPtr readOnly = Open(kUsb, LyrAccessModeRead);
    auto frame = std::make_shared<Frame>(1024);
    // A camera opened for reading only may neither announce frames nor start capture.
    EXPECT_EQ(readOnly->AnnounceFrame(frame), LyrErrorInvalidAccess);
    EXPECT_EQ(readOnly->StartCapture(), LyrErrorInvalidAccess);
    const CameraPtr streamless = Open(kNoStream);
    StreamPtrVector streams;
    EXPECT_EQ(streamless->GetStreams(streams), LyrErrorSuccess);
    EXPECT_TRUE(streams.empty());
    // A camera without streams lists none and rejects frames as not supported.
    EXPECT_EQ(streamless->AnnounceFrame(frame), LyrErrorNotSupported);
    const CameraPtr closed = Camera(kCsi);
    // Camera returns the camera unopened, and both calls report that before anything else.
    EXPECT_EQ(closed->AnnounceFrame(frame), LyrErrorDeviceNotOpen);
    EXPECT_EQ(closed->GetStreams(streams), LyrErrorDeviceNotOpen);
}
