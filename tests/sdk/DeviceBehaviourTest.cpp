/*
 * Drives simulated camera behaviour through the LyrApi SDK: per-frame events, forcing an address
 * onto a misconfigured GigE camera, action commands sent from the GigE interface, and timestamp
 * latching. The fixture adds a lookup of the GigE interface and a helper that sets up
 * single-buffer streaming; tests that stream end capture and revoke frames before finishing. Frame
 * arrival is observed through FrameCollector and notifications through ChangeRecorder.
 */
#include "ChangeRecorder.h"
#include "FrameCollector.h"
#include "SdkTest.h"

using namespace LyrApi;

class DeviceBehaviourTest : public SdkTest
{
protected:
    // A failed lookup records a non-fatal failure and returns whatever pointer GetInterfaceByID
    // left, so the test continues.
    InterfacePtr GigEInterface()
    {
        InterfacePtr iface;
        EXPECT_EQ(System().GetInterfaceByID("GigE_Eth0", iface), LyrErrorSuccess);
        return iface;
    }

    // Small frames, one buffer that the collector queues again, capture and acquisition started.
    static void StartStreaming(const CameraPtr& camera, const std::shared_ptr<FrameCollector>& collector, FramePtr& frame)
    {
        // Width and Height are set before PayloadSize is read because the frame buffer is sized
        // from that value; ASSERT_EQ here returns only from this helper, so the caller carries on
        // after a failure.
        ASSERT_EQ(Feature(*camera, "Width")->SetValue(int64_t(256)), LyrErrorSuccess);
        ASSERT_EQ(Feature(*camera, "Height")->SetValue(int64_t(64)), LyrErrorSuccess);
        int64_t payload = 0;
        ASSERT_EQ(Feature(*camera, "PayloadSize")->GetValue(payload), LyrErrorSuccess);
        frame = std::make_shared<Frame>(payload);
        // The observer is registered, then the frame announced, queued and capture started, all
        // before AcquisitionStart, so the first frame already has a buffer and a listener.
        ASSERT_EQ(frame->RegisterObserver(collector), LyrErrorSuccess);
        ASSERT_EQ(camera->AnnounceFrame(frame), LyrErrorSuccess);
        ASSERT_EQ(camera->QueueFrame(frame), LyrErrorSuccess);
        ASSERT_EQ(camera->StartCapture(), LyrErrorSuccess);
        ASSERT_EQ(Feature(*camera, "AcquisitionStart")->RunCommand(), LyrErrorSuccess);
    }
};

TEST_F(DeviceBehaviourTest, EventsAreRaisedPerFrameWhenSwitchedOn)
{
    const CameraPtr camera = Open(kMono);
    // Only ExposureEnd is selected and switched on; the ExposureStart observer is registered too
    // so the loop below can prove switched-off events send nothing.
    ASSERT_EQ(Feature(*camera, "EventSelector")->SetValue("ExposureEnd"), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "EventNotification")->SetValue("On"), LyrErrorSuccess);
    auto recorder = std::make_shared<ChangeRecorder>();
    const FeaturePtr event = Feature(*camera, "EventExposureEnd");
    ASSERT_EQ(event->RegisterObserver(recorder), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "EventExposureStart")->RegisterObserver(recorder), LyrErrorSuccess);

    // In manual frame mode StepFrames produces exactly the requested frames, so two steps give a
    // counter of 2 and two event notifications.
    ASSERT_EQ(Simulation::SetManualFrameMode(kMono, true), LyrErrorSuccess);
    auto collector = std::make_shared<FrameCollector>(camera, true);
    FramePtr frame;
    StartStreaming(camera, collector, frame);
    ASSERT_EQ(Simulation::StepFrames(kMono, 2), LyrErrorSuccess);
    ASSERT_TRUE(collector->WaitFor(2));
    ASSERT_TRUE(recorder->WaitForCount(2));

    int64_t counter = 0;
    int64_t frameId = 0;
    EXPECT_EQ(Feature(*camera, "EventExposureEndCounter")->GetValue(counter), LyrErrorSuccess);
    EXPECT_EQ(counter, 2);
    EXPECT_EQ(Feature(*camera, "EventExposureEndFrameID")->GetValue(frameId), LyrErrorSuccess);
    // The event's frame ID must match the last frame the collector received, tying the event to
    // that frame.
    EXPECT_EQ(frameId, static_cast<int64_t>(collector->Records().back().frameId));
    for (const auto& change : recorder->Changes())
        EXPECT_EQ(change.name, "EventExposureEnd") << "switched-off events stay silent";
    EXPECT_EQ(camera->EndCapture(), LyrErrorSuccess);
    EXPECT_EQ(camera->RevokeAllFrames(), LyrErrorSuccess);
}

TEST_F(DeviceBehaviourTest, ForceIpMovesAMisconfiguredCameraOntoTheSubnet)
{
    auto recorder = std::make_shared<ChangeRecorder>();
    // The observer is registered before the force command so the open-state change it causes
    // cannot be missed.
    ASSERT_EQ(System().RegisterCameraListObserver(recorder), LyrErrorSuccess);
    TransportLayerPtr tl;
    ASSERT_EQ(System().GetTransportLayerByID("LyrGigETL", tl), LyrErrorSuccess);
    // The forced MAC picks the target device; IP and subnet mask are set first and
    // GevDeviceForceIP then sends all three.
    ASSERT_EQ(Feature(*tl, "GevDeviceForceMACAddress")->SetValue(int64_t(0x02005E10A004)), LyrErrorSuccess);
    ASSERT_EQ(Feature(*tl, "GevDeviceForceIPAddress")->SetValue(int64_t(0xA9FE0A04)), LyrErrorSuccess);
    ASSERT_EQ(Feature(*tl, "GevDeviceForceSubnetMask")->SetValue(int64_t(0xFFFF0000)), LyrErrorSuccess);
    ASSERT_EQ(Feature(*tl, "GevDeviceForceIP")->RunCommand(), LyrErrorSuccess);
    ASSERT_TRUE(recorder->WaitFor([](const ChangeRecorder::Change& c) { return c.reason == UpdateTriggerOpenStateChanged; }));

    LyrAccessModeType permitted = LyrAccessModeNone;
    // After the move the misconfigured camera permits both full and read access, and it can also
    // be found by its address string.
    ASSERT_EQ(Camera(kMisconfigured)->GetPermittedAccess(permitted), LyrErrorSuccess);
    EXPECT_EQ(permitted, LyrAccessModeFull | LyrAccessModeRead);
    CameraPtr byIp;
    EXPECT_EQ(System().GetCameraByID("169.254.10.4", byIp), LyrErrorSuccess);

    // The interface lists the device with its new address.
    const InterfacePtr iface = GigEInterface();
    // DeviceUpdateList refreshes the list before DeviceCount is read; DeviceSelector picks the
    // entry that DeviceID, GevDeviceIPAddress and DeviceAccessStatus then describe.
    ASSERT_EQ(Feature(*iface, "DeviceUpdateList")->RunCommand(), LyrErrorSuccess);
    int64_t count = 0;
    ASSERT_EQ(Feature(*iface, "DeviceCount")->GetValue(count), LyrErrorSuccess);
    bool found = false;
    for (int64_t i = 0; i < count; ++i)
    {
        ASSERT_EQ(Feature(*iface, "DeviceSelector")->SetValue(i), LyrErrorSuccess);
        std::string id;
        Feature(*iface, "DeviceID")->GetValue(id);
        if (id != kMisconfigured)
            continue;
        int64_t ip = 0;
        std::string status;
        Feature(*iface, "GevDeviceIPAddress")->GetValue(ip);
        Feature(*iface, "DeviceAccessStatus")->GetValue(status);
        EXPECT_EQ(ip, 0xA9FE0A04);
        EXPECT_EQ(status, "ReadWrite");
        found = true;
    }
    EXPECT_TRUE(found);
    // Nobody answers a MAC that is not there.
    ASSERT_EQ(Feature(*tl, "GevDeviceForceMACAddress")->SetValue(int64_t(0x020000000099)), LyrErrorSuccess);
    EXPECT_EQ(Feature(*tl, "GevDeviceForceIP")->RunCommand(), LyrErrorTimeout);
}

TEST_F(DeviceBehaviourTest, ActionCommandTriggersMatchingCamerasOnly)
{
    const CameraPtr camera = Open(kMono);
    ASSERT_EQ(Feature(*camera, "TriggerSelector")->SetValue("FrameStart"), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "TriggerMode")->SetValue("On"), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "TriggerSource")->SetValue("Action0"), LyrErrorSuccess);
    // The camera answers only when device key and group key equal its own and the sent group mask
    // shares a bit with 0x2.
    ASSERT_EQ(Feature(*camera, "ActionDeviceKey")->SetValue(int64_t(0x1234)), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "ActionGroupKey")->SetValue(int64_t(7)), LyrErrorSuccess);
    ASSERT_EQ(Feature(*camera, "ActionGroupMask")->SetValue(int64_t(0x2)), LyrErrorSuccess);
    auto collector = std::make_shared<FrameCollector>(camera, true);
    FramePtr frame;
    StartStreaming(camera, collector, frame);

    const InterfacePtr iface = GigEInterface();
    // Success from RunCommand only means the command was sent; whether a camera fired is judged by
    // the collector's frame count.
    const auto send = [&](int64_t deviceKey, int64_t groupKey, int64_t groupMask) {
        ASSERT_EQ(Feature(*iface, "ActionDeviceKey")->SetValue(deviceKey), LyrErrorSuccess);
        ASSERT_EQ(Feature(*iface, "ActionGroupKey")->SetValue(groupKey), LyrErrorSuccess);
        ASSERT_EQ(Feature(*iface, "ActionGroupMask")->SetValue(groupMask), LyrErrorSuccess);
        ASSERT_EQ(Feature(*iface, "ActionCommand")->RunCommand(), LyrErrorSuccess);
    };
    // 0x1 and 0x2 share no bit, so no frame; 0x9999 fails the device key; 0x3 shares bit 0x2,
    // giving the one frame awaited below.
    send(0x1234, 7, 0x1); // mask does not match
    send(0x9999, 7, 0x2); // device key does not match
    send(0x1234, 7, 0x3); // matches
    ASSERT_TRUE(collector->WaitFor(1));

    // Scheduled: at a camera time a little ahead.
    ASSERT_EQ(Feature(*camera, "GevTimestampControlLatch")->RunCommand(), LyrErrorSuccess);
    int64_t now = 0;
    ASSERT_EQ(Feature(*camera, "GevTimestampValue")->GetValue(now), LyrErrorSuccess);
    // Scheduling stays enabled, so the next send is carried out at the given camera time and not
    // on arrival.
    ASSERT_EQ(Feature(*iface, "ActionScheduledTimeEnable")->SetValue(true), LyrErrorSuccess);
    ASSERT_EQ(Feature(*iface, "ActionScheduledTime")->SetValue(now + 50000000), LyrErrorSuccess);
    send(0x1234, 7, 0x2);
    ASSERT_TRUE(collector->WaitFor(2));
    // The frame's timestamp may not precede the scheduled time, and a total of two frames proves
    // neither rejected send triggered one.
    EXPECT_GE(collector->Records().back().timestamp, static_cast<uint64_t>(now + 50000000));
    EXPECT_EQ(collector->Records().size(), 2u);
    EXPECT_EQ(camera->EndCapture(), LyrErrorSuccess);
    EXPECT_EQ(camera->RevokeAllFrames(), LyrErrorSuccess);
}

TEST_F(DeviceBehaviourTest, TimestampLatchUsesTheDeviceClock)
{
    const CameraPtr usb = Open(kUsb);
    const FeaturePtr latch = Feature(*usb, "TimestampLatch");
    const FeaturePtr value = Feature(*usb, "TimestampLatchValue");
    int64_t first = 0;
    int64_t second = 0;
    // Two latches in a row must give a positive first value and a second no smaller than the
    // first.
    ASSERT_EQ(latch->RunCommand(), LyrErrorSuccess);
    ASSERT_EQ(value->GetValue(first), LyrErrorSuccess);
    ASSERT_EQ(latch->RunCommand(), LyrErrorSuccess);
    ASSERT_EQ(value->GetValue(second), LyrErrorSuccess);
    EXPECT_GT(first, 0);
    EXPECT_GE(second, first);
    int64_t frequency = 0;
    // The legacy camera reports a fixed tick frequency and a feature set of its own: no
    // LineSelector, but SyncOutLevels.
    const CameraPtr legacy = Open(kLegacy);
    ASSERT_EQ(Feature(*legacy, "GevTimestampTickFrequency")->GetValue(frequency), LyrErrorSuccess);
    EXPECT_EQ(frequency, 125000000);
    FeaturePtr missing;
    EXPECT_EQ(legacy->GetFeatureByName("LineSelector", missing), LyrErrorNotFound);
    EXPECT_EQ(legacy->GetFeatureByName("SyncOutLevels", missing), LyrErrorSuccess);
    LocalDevicePtr local;
    // CSI2ClockFrequency is looked up on the CSI camera's local device, not on the camera itself.
    ASSERT_EQ(Open(kCsi)->GetLocalDevice(local), LyrErrorSuccess);
    EXPECT_EQ(local->GetFeatureByName("CSI2ClockFrequency", missing), LyrErrorSuccess);
}
