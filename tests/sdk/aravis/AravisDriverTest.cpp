/*
 * Runs the SDK against a fake GigE Vision camera started as a separate program, through the driver
 * built on the Aravis library. AravisDriverTest starts the fake camera with a packet-loss setting,
 * starts the SDK and polls until the camera is listed; TearDown drops the camera, shuts the SDK
 * down and kills the fake program. Tests cover listing and interface data, how GenICam nodes
 * become features, writes, raw register access, settings files and access from another controller.
 * Streaming goes through Acquisition, which announces, queues and starts frames reported to a
 * FrameCollector. The UdpListener tests catch the packets that the action-command and force-IP
 * features send.
 */
#include "Eventually.h"
#include "FakeCamera.h"
#include "UdpListener.h"

#include "../FrameCollector.h"

#include <LyrApi/LyrApi.h>

#include <gtest/gtest.h>

#include <netinet/in.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace LyrApi;

namespace {

// Every call returns the same SDK instance, so Startup and Shutdown in the fixtures apply to what
// the tests use.
LyrSystem& System()
{
    return LyrSystem::GetInstance();
}

// Uses EXPECT, so it can sit inside an expression. A missing feature records a failure that names
// it, and the pointer is returned as GetFeatureByName left it.
FeaturePtr Get(FeatureContainer& container, const char* name)
{
    FeaturePtr feature;
    EXPECT_EQ(container.GetFeatureByName(name, feature), LyrErrorSuccess) << name;
    return feature;
}

// Keeps every camera-list notification as an id and reason pair. The mutex is needed because
// notifications arrive on the SDK's thread while Saw is polled from the test thread.
class ListRecorder : public ICameraListObserver
{
public:
    void CameraListChanged(CameraPtr camera, UpdateTriggerType reason) override
    {
        std::string id;
        // The result of GetID is not checked; an event whose id could not be read is stored with
        // whatever id holds.
        camera->GetID(id);
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Events.emplace_back(id, reason);
    }
    // A linear search over all events; repeated events of the same kind do not matter.
    bool Saw(const std::string& id, UpdateTriggerType reason)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const auto& event : m_Events)
            if (event.first == id && event.second == reason)
                return true;
        return false;
    }

private:
    std::mutex m_Mutex;
    std::vector<std::pair<std::string, UpdateTriggerType>> m_Events;
};

// Starts the fake camera (with the loss ratio the test asks for) and the SDK with the real-camera
// driver, in the private network namespace the program runs in.
class AravisDriverTest : public ::testing::Test
{
protected:
    // The value goes to the fake camera. StartWith(100) is the lossy setup the packet-loss tests
    // restart with, and SetUp uses 0.
    void StartWith(int lossPerThousand)
    {
        ASSERT_TRUE(m_Fake.Start(lossPerThousand)) << "could not start " << FakeCamera::kProgram;
        // The SDK starts after the fake camera, so discovery can find it.
        ASSERT_EQ(System().Startup(), LyrErrorSuccess);
        // A discovery answer can be lost on a busy machine; the next search finds the camera.
        ASSERT_TRUE(Eventually([this] { return System().GetCameraByID(FakeCamera::kId, m_Camera) == LyrErrorSuccess; }));
    }

    void SetUp() override { StartWith(0); }

    // The fixture's reference to the camera is released before Shutdown, and the fake camera is
    // killed only after the SDK has stopped.
    void TearDown() override
    {
        m_Camera.reset();
        EXPECT_EQ(System().Shutdown(), LyrErrorSuccess);
        m_Fake.Kill();
    }

    // Returns the fixture's camera; a failed open is non-fatal, and the test's later checks fail
    // instead.
    CameraPtr OpenFull()
    {
        EXPECT_EQ(m_Camera->Open(LyrAccessModeFull), LyrErrorSuccess);
        return m_Camera;
    }

    // Opens the camera with small images, which the fake camera sends in a few packets.
    void OpenForStreaming()
    {
        OpenFull();
        ASSERT_EQ(Get(*m_Camera, "Width")->SetValue(int64_t(kStreamWidth)), LyrErrorSuccess);
        ASSERT_EQ(Get(*m_Camera, "Height")->SetValue(int64_t(kStreamHeight)), LyrErrorSuccess);
    }

    // 320 by 240 in Mono8 gives 76800 payload bytes. FramesHoldTheFakePattern and its row
    // arithmetic build on these sizes.
    static constexpr uint32_t kStreamWidth = 320;
    static constexpr uint32_t kStreamHeight = 240;

    FakeCamera m_Fake;
    CameraPtr m_Camera;
};

} // namespace

TEST_F(AravisDriverTest, FakeCameraIsListedUnderItsTransportLayerAndInterface)
{
    std::string text;
    EXPECT_EQ(m_Camera->GetModel(text), LyrErrorSuccess);
    EXPECT_EQ(text, "Fake");
    EXPECT_EQ(m_Camera->GetSerialNumber(text), LyrErrorSuccess);
    EXPECT_EQ(text, "GV01");
    EXPECT_EQ(m_Camera->GetInterfaceID(text), LyrErrorSuccess);
    EXPECT_EQ(text, "Aravis::GigEVision::lo");
    LyrTransportLayerType type = LyrTransportLayerTypeUnknown;
    EXPECT_EQ(m_Camera->GetInterfaceType(type), LyrErrorSuccess);
    EXPECT_EQ(type, LyrTransportLayerTypeGEV);
    LyrAccessModeType access = LyrAccessModeNone;
    EXPECT_EQ(m_Camera->GetPermittedAccess(access), LyrErrorSuccess);
    // The permitted access is a bit mask; each mode is tested as its own bit.
    EXPECT_TRUE(access & LyrAccessModeFull);
    EXPECT_TRUE(access & LyrAccessModeRead);

    TransportLayerPtr transportLayer;
    ASSERT_EQ(m_Camera->GetTransportLayer(transportLayer), LyrErrorSuccess);
    EXPECT_EQ(transportLayer->GetType(type), LyrErrorSuccess);
    EXPECT_EQ(type, LyrTransportLayerTypeGEV);

    // Found by its IP and its MAC address as well.
    for (const char* address : {"127.0.0.1", "00:00:00:00:00:00"})
    {
        CameraPtr found;
        EXPECT_EQ(System().GetCameraByID(address, found), LyrErrorSuccess) << address;
        EXPECT_EQ(found, m_Camera) << address;
    }
}

// The viewer names a GigE Vision camera by the address its interface reports for it.
TEST_F(AravisDriverTest, InterfaceDescribesTheSelectedDevice)
{
    InterfacePtr iface;
    ASSERT_EQ(m_Camera->GetInterface(iface), LyrErrorSuccess);
    int64_t value = -1;
    // Exactly one device is behind the interface, so the selector's range is 0 to 0.
    ASSERT_EQ(Get(*iface, "DeviceCount")->GetValue(value), LyrErrorSuccess);
    ASSERT_EQ(value, 1);
    int64_t minimum = -1;
    int64_t maximum = -1;
    ASSERT_EQ(Get(*iface, "DeviceSelector")->GetRange(minimum, maximum), LyrErrorSuccess);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 0);
    // The Device features read below describe the device the selector points at, so it is set
    // first.
    ASSERT_EQ(Get(*iface, "DeviceSelector")->SetValue(int64_t(0)), LyrErrorSuccess);
    const std::pair<const char*, const char*> texts[] = {
        {"DeviceID", FakeCamera::kId}, {"DeviceVendorName", "Aravis"}, {"DeviceModelName", "Fake"}, {"DeviceSerialNumber", "GV01"}};
    for (const auto& [name, expected] : texts)
    {
        std::string text;
        EXPECT_EQ(Get(*iface, name)->GetValue(text), LyrErrorSuccess) << name;
        EXPECT_EQ(text, expected) << name;
    }
    EXPECT_EQ(Get(*iface, "GevDeviceIPAddress")->GetValue(value), LyrErrorSuccess);
    EXPECT_EQ(value, 0x7F000001);

    // No device past the last one can be selected.
    EXPECT_NE(Get(*iface, "DeviceSelector")->SetValue(int64_t(1)), LyrErrorSuccess);
    EXPECT_EQ(Get(*iface, "DeviceSelector")->GetValue(value), LyrErrorSuccess);
    EXPECT_EQ(value, 0);
}

// An empty category means the node is in no category; writable is what IsWritable must report
// after a full open.
struct FeatureCase
{
    const char* name;
    LyrFeatureDataType type;
    const char* category;
    bool writable;
};

// The driver test with a table of cases.
template <typename Case>
class AravisCaseTest : public AravisDriverTest, public ::testing::WithParamInterface<Case>
{
};

using AravisFeatureTest = AravisCaseTest<FeatureCase>;

TEST_P(AravisFeatureTest, GenICamNodeBecomesFeature)
{
    // One camera opens fully per row; each row checks a feature's data type, category and
    // writability.
    const FeatureCase& c = GetParam();
    OpenFull();
    const FeaturePtr feature = Get(*m_Camera, c.name);
    ASSERT_TRUE(feature);
    LyrFeatureDataType type = LyrFeatureDataUnknown;
    EXPECT_EQ(feature->GetDataType(type), LyrErrorSuccess);
    EXPECT_EQ(type, c.type);
    std::string category;
    EXPECT_EQ(feature->GetCategory(category), LyrErrorSuccess);
    EXPECT_EQ(category, c.category);
    bool writable = false;
    EXPECT_EQ(feature->IsWritable(writable), LyrErrorSuccess);
    EXPECT_EQ(writable, c.writable);
}

// Rows from Width to PayloadSize sit in Root's tree. The last five check categories outside it and
// features in none.
INSTANTIATE_TEST_SUITE_P(
    Nodes, AravisFeatureTest,
    ::testing::Values(FeatureCase{"Width", LyrFeatureDataInt, "/ImageFormatControl", true},
                      FeatureCase{"SensorWidth", LyrFeatureDataInt, "/ImageFormatControl", false},
                      FeatureCase{"ExposureTimeAbs", LyrFeatureDataFloat, "/AcquisitionControl", true},
                      FeatureCase{"PixelFormat", LyrFeatureDataEnum, "/ImageFormatControl", true},
                      FeatureCase{"TriggerMode", LyrFeatureDataEnum, "/AcquisitionControl", true},
                      FeatureCase{"AcquisitionStart", LyrFeatureDataCommand, "/AcquisitionControl", true},
                      FeatureCase{"TestRegister", LyrFeatureDataInt, "/Debug", true},
                      FeatureCase{"DeviceVendorName", LyrFeatureDataString, "/DeviceControl", false},
                      FeatureCase{"PayloadSize", LyrFeatureDataInt, "/TransportLayerControl", false},
                      // A category that Root does not reach, and features in no category.
                      FeatureCase{"GainRaw", LyrFeatureDataInt, "/AnalogControl", true},
                      FeatureCase{"GainAuto", LyrFeatureDataEnum, "/AnalogControl", true},
                      FeatureCase{"AcquisitionFrameRate", LyrFeatureDataFloat, "", true},
                      FeatureCase{"TestBoolean", LyrFeatureDataBool, "", true},
                      FeatureCase{"TestStringReg", LyrFeatureDataString, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The fake camera's description leaves a category out of Root's tree and features out of every
// category, as real descriptions do. They come after Root's tree, and only those that are
// controls of their own: not the registers, converters and selector values other nodes are built
// from, not hidden constants, and not the nodes the camera library adds for itself.
TEST_F(AravisDriverTest, FeaturesOutsideRootsTreeComeLast)
{
    OpenFull();
    FeaturePtrVector features;
    ASSERT_EQ(m_Camera->GetFeatures(features), LyrErrorSuccess);
    std::vector<std::string> categories;
    std::vector<std::string> uncategorized;
    for (const FeaturePtr& feature : features)
    {
        std::string name, category;
        ASSERT_EQ(feature->GetName(name), LyrErrorSuccess);
        ASSERT_EQ(feature->GetCategory(category), LyrErrorSuccess);
        // Only consecutive features with the same category collapse into one entry. A category
        // whose features were split up would appear twice and fail the comparison below, so this
        // also checks that each category's features are contiguous.
        if (categories.empty() || categories.back() != category)
            categories.push_back(category);
        // Collected in list order, so the expected list below also fixes the order of
        // uncategorized features.
        if (category.empty())
            uncategorized.push_back(name);
    }
    // Root's categories come first, then the category Root does not reach, then the empty
    // category.
    EXPECT_EQ(categories, (std::vector<std::string>{"/DeviceControl", "/ImageFormatControl", "/AcquisitionControl",
                                                    "/TransportLayerControl", "/Debug", "/AnalogControl", ""}));
    EXPECT_EQ(uncategorized, (std::vector<std::string>{"AcquisitionFrameRate", "TestBoolean", "StructEntry_16_31", "StructEntry_0_15",
                                                       "StructEntry_15", "StructEntry_0_31", "TestStringReg"}));
    // Building blocks of other nodes, hidden constants and nodes the library adds; none of them
    // may be exposed as a feature.
    for (const char* name : {"WidthRegister", "AcquisitionFrameRateConverter", "AcquisitionFramePeriod", "TriggerSelectorInteger",
                             "Device", "Mono8", "ArvGevSCPSPacketSize", "TLParamsLocked"})
    {
        FeaturePtr feature;
        EXPECT_EQ(m_Camera->GetFeatureByName(name, feature), LyrErrorNotFound) << name;
    }
}

TEST_F(AravisDriverTest, FeaturesCarryRangesAndEntries)
{
    OpenFull();
    int64_t minimum = 0, maximum = 0, increment = 0, sensorWidth = 0;
    ASSERT_EQ(Get(*m_Camera, "SensorWidth")->GetValue(sensorWidth), LyrErrorSuccess);
    ASSERT_EQ(Get(*m_Camera, "Width")->GetRange(minimum, maximum), LyrErrorSuccess);
    // The minimum of 1 and a maximum equal to the device's own SensorWidth must both be carried
    // through from the node.
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, sensorWidth);
    EXPECT_EQ(Get(*m_Camera, "Width")->GetIncrement(increment), LyrErrorSuccess);
    EXPECT_EQ(increment, 1);

    double low = 0.0, high = 0.0;
    ASSERT_EQ(Get(*m_Camera, "ExposureTimeAbs")->GetRange(low, high), LyrErrorSuccess);
    EXPECT_LT(low, high);

    EnumEntryVector entries;
    ASSERT_EQ(Get(*m_Camera, "TriggerMode")->GetEntries(entries), LyrErrorSuccess);
    std::vector<std::string> names;
    for (const EnumEntry& entry : entries)
    {
        std::string name;
        entry.GetName(name);
        names.push_back(name);
    }
    // Sorted, because the order of the entries is not part of what is checked.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Off", "On"}));
    bool available = false;
    EXPECT_EQ(Get(*m_Camera, "PixelFormat")->IsValueAvailable("Mono8", available), LyrErrorSuccess);
    EXPECT_TRUE(available);

}

TEST_F(AravisDriverTest, WritesReachTheDeviceAndReadBack)
{
    OpenFull();
    EXPECT_EQ(Get(*m_Camera, "Width")->SetValue(int64_t(256)), LyrErrorSuccess);
    int64_t width = 0;
    EXPECT_EQ(Get(*m_Camera, "Width")->GetValue(width), LyrErrorSuccess);
    EXPECT_EQ(width, 256);
    // The payload follows the width on the device itself.
    int64_t payload = 0, height = 0;
    EXPECT_EQ(Get(*m_Camera, "Height")->GetValue(height), LyrErrorSuccess);
    EXPECT_EQ(Get(*m_Camera, "PayloadSize")->GetValue(payload), LyrErrorSuccess);
    // The check assumes one byte per pixel: with a height of 240, a width of 256 gives 61440.
    EXPECT_EQ(payload, 256 * height);

    EXPECT_EQ(Get(*m_Camera, "ExposureTimeAbs")->SetValue(20000.0), LyrErrorSuccess);
    double exposure = 0.0;
    EXPECT_EQ(Get(*m_Camera, "ExposureTimeAbs")->GetValue(exposure), LyrErrorSuccess);
    // A tolerance of 1.0, so a value the device rounds still passes.
    EXPECT_NEAR(exposure, 20000.0, 1.0);

    // Mono16 comes first so Mono8 is a real change back. The loop ends on Mono8, which the integer
    // read below must return as LyrPixelFormatMono8.
    for (const char* format : {"Mono16", "Mono8"})
    {
        EXPECT_EQ(Get(*m_Camera, "PixelFormat")->SetValue(format), LyrErrorSuccess) << format;
        std::string read;
        EXPECT_EQ(Get(*m_Camera, "PixelFormat")->GetValue(read), LyrErrorSuccess);
        EXPECT_EQ(read, format);
    }
    int64_t formatValue = 0;
    EXPECT_EQ(Get(*m_Camera, "PixelFormat")->GetValue(formatValue), LyrErrorSuccess);
    EXPECT_EQ(formatValue, LyrPixelFormatMono8);

    // On then Off, so each value differs from the one before and the camera is left with the
    // trigger off.
    for (const char* mode : {"On", "Off"})
    {
        EXPECT_EQ(Get(*m_Camera, "TriggerMode")->SetValue(mode), LyrErrorSuccess) << mode;
        std::string read;
        EXPECT_EQ(Get(*m_Camera, "TriggerMode")->GetValue(read), LyrErrorSuccess);
        EXPECT_EQ(read, mode);
    }
}

// The fake camera keeps gain and frame period in big-endian registers.
TEST_F(AravisDriverTest, FeaturesOutsideRootsTreeReachTheDevice)
{
    OpenFull();
    // Assembles four big-endian bytes into a number: {0x00, 0x00, 0x9C, 0x40} gives 40000.
    const auto registerValue = [this](uint64_t address) {
        std::vector<uint8_t> bytes(4);
        uint32_t completed = 0;
        EXPECT_EQ(m_Camera->ReadMemory(address, bytes, completed), LyrErrorSuccess);
        return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    };
    ASSERT_EQ(Get(*m_Camera, "GainRaw")->SetValue(int64_t(7)), LyrErrorSuccess);
    int64_t gain = 0;
    EXPECT_EQ(Get(*m_Camera, "GainRaw")->GetValue(gain), LyrErrorSuccess);
    EXPECT_EQ(gain, 7);
    // The register is read straight from memory, so this shows the write reached the device and
    // not only a cached value.
    EXPECT_EQ(registerValue(0x110), 7u);

    ASSERT_EQ(Get(*m_Camera, "GainAuto")->SetValue("Continuous"), LyrErrorSuccess);
    std::string mode;
    EXPECT_EQ(Get(*m_Camera, "GainAuto")->GetValue(mode), LyrErrorSuccess);
    EXPECT_EQ(mode, "Continuous");

    // The frame rate is the inverse of the frame period in microseconds.
    ASSERT_EQ(Get(*m_Camera, "AcquisitionFrameRate")->SetValue(25.0), LyrErrorSuccess);
    double rate = 0.0;
    EXPECT_EQ(Get(*m_Camera, "AcquisitionFrameRate")->GetValue(rate), LyrErrorSuccess);
    EXPECT_NEAR(rate, 25.0, 0.01);
    // 25 frames per second gives a period of 1,000,000 / 25 = 40000 microseconds.
    EXPECT_EQ(registerValue(0x138), 40000u);

    // A structure entry's description has no increment: GenICam's default of one holds.
    ASSERT_EQ(Get(*m_Camera, "StructEntry_0_15")->SetValue(int64_t(0xBEEF)), LyrErrorSuccess);
    int64_t entry = 0, increment = 0;
    EXPECT_EQ(Get(*m_Camera, "StructEntry_0_15")->GetValue(entry), LyrErrorSuccess);
    EXPECT_EQ(entry, 0xBEEF);
    EXPECT_EQ(Get(*m_Camera, "StructEntry_0_15")->GetIncrement(increment), LyrErrorSuccess);
    EXPECT_EQ(increment, 1);
}

TEST_F(AravisDriverTest, RefusedWritesReportTheirReason)
{
    OpenFull();
    int64_t widthBefore = 0, sensorWidth = 0;
    ASSERT_EQ(Get(*m_Camera, "Width")->GetValue(widthBefore), LyrErrorSuccess);
    ASSERT_EQ(Get(*m_Camera, "SensorWidth")->GetValue(sensorWidth), LyrErrorSuccess);
    // One above SensorWidth and 0, below the minimum of 1, are both out of range.
    EXPECT_EQ(Get(*m_Camera, "Width")->SetValue(sensorWidth + 1), LyrErrorInvalidValue);
    EXPECT_EQ(Get(*m_Camera, "Width")->SetValue(int64_t(0)), LyrErrorInvalidValue);
    EXPECT_EQ(Get(*m_Camera, "PixelFormat")->SetValue("NoSuchFormat"), LyrErrorInvalidValue);
    // DeviceVendorName is read-only, so this is an access error, not a value error.
    EXPECT_EQ(Get(*m_Camera, "DeviceVendorName")->SetValue("Other"), LyrErrorInvalidAccess);
    // A double written to an integer feature is a type error.
    EXPECT_EQ(Get(*m_Camera, "Width")->SetValue(1.5), LyrErrorWrongType);
    int64_t width = 0;
    EXPECT_EQ(Get(*m_Camera, "Width")->GetValue(width), LyrErrorSuccess);
    // None of the refused writes may have changed the device.
    EXPECT_EQ(width, widthBefore);
}

TEST_F(AravisDriverTest, ReadOnlyOpenReadsButDoesNotWrite)
{
    ASSERT_EQ(m_Camera->Open(LyrAccessModeRead), LyrErrorSuccess);
    int64_t width = 0;
    EXPECT_EQ(Get(*m_Camera, "Width")->GetValue(width), LyrErrorSuccess);
    EXPECT_GT(width, 0);
    // Even writing back the value just read is refused under read access.
    EXPECT_EQ(Get(*m_Camera, "Width")->SetValue(width), LyrErrorInvalidAccess);
    uint32_t completed = 0;
    // Raw memory writes are refused too, not only feature writes.
    EXPECT_EQ(m_Camera->WriteMemory(0x100, {0, 0, 1, 0}, completed), LyrErrorInvalidAccess);
    StreamPtrVector streams;
    // Streams are still listed under read access.
    EXPECT_EQ(m_Camera->GetStreams(streams), LyrErrorSuccess);
    EXPECT_EQ(m_Camera->Close(), LyrErrorSuccess);
    // Closed again, a full open takes control.
    EXPECT_EQ(m_Camera->Open(LyrAccessModeFull), LyrErrorSuccess);
    EXPECT_EQ(Get(*m_Camera, "Width")->SetValue(width), LyrErrorSuccess);
}

// Another application that controls the camera leaves this one read access only, and the
// camera list says so as it happens.
TEST_F(AravisDriverTest, CameraControlledElsewhereOpensReadOnly)
{
    auto recorder = std::make_shared<ListRecorder>();
    ASSERT_EQ(System().RegisterCameraListObserver(recorder), LyrErrorSuccess);
    TransportLayerPtr transportLayer;
    ASSERT_EQ(m_Camera->GetTransportLayer(transportLayer), LyrErrorSuccess);
    // Set on the transport layer before the other controller starts, so it is in force when the
    // change has to be noticed.
    ASSERT_EQ(Get(*transportLayer, "DeviceDiscoveryInterval")->SetValue(int64_t(100)), LyrErrorSuccess);
    ChildProcess other;
    // The child program takes control of the camera by its id. The test then waits up to 15
    // seconds for the permitted access to drop to read only.
    ASSERT_TRUE(other.Start({LYR_ARAVIS_CONTROLLER, FakeCamera::kId}));
    const auto access = [&] {
        LyrAccessModeType mode = LyrAccessModeNone;
        m_Camera->GetPermittedAccess(mode);
        return mode;
    };
    ASSERT_TRUE(Eventually([&] { return access() == LyrAccessModeRead; }, std::chrono::milliseconds(15000)));
    // The list's observers hear of it on the SDK's notification thread, after the access changed.
    EXPECT_TRUE(Eventually([&] { return recorder->Saw(FakeCamera::kId, UpdateTriggerOpenStateChanged); },
                           std::chrono::milliseconds(5000)));
    // A full open is refused while the other controller holds the camera; a read open still
    // succeeds and reads work.
    EXPECT_EQ(m_Camera->Open(LyrAccessModeFull), LyrErrorInvalidAccess);
    ASSERT_EQ(m_Camera->Open(LyrAccessModeRead), LyrErrorSuccess);
    int64_t width = 0;
    EXPECT_EQ(Get(*m_Camera, "Width")->GetValue(width), LyrErrorSuccess);
    EXPECT_GT(width, 0);
    EXPECT_EQ(m_Camera->Close(), LyrErrorSuccess);

    // Once the child stops, control is released and the permitted access must return to both full
    // and read.
    other.Stop();
    EXPECT_TRUE(Eventually([&] { return access() == (LyrAccessModeFull | LyrAccessModeRead); }, std::chrono::milliseconds(15000)));
}

TEST_F(AravisDriverTest, RegistersReachTheDevice)
{
    OpenFull();
    // The fake camera keeps its width in the big-endian register at 0x100.
    uint32_t completed = 0;
    // The big-endian bytes {0x00, 0x00, 0x01, 0x40} make 0x140, that is 320, which Width must then
    // read back. completed reports all 4 bytes written.
    EXPECT_EQ(m_Camera->WriteMemory(0x100, {0x00, 0x00, 0x01, 0x40}, completed), LyrErrorSuccess);
    EXPECT_EQ(completed, 4u);
    int64_t width = 0;
    EXPECT_EQ(Get(*m_Camera, "Width")->GetValue(width), LyrErrorSuccess);
    EXPECT_EQ(width, 0x140);
    ASSERT_EQ(Get(*m_Camera, "Width")->SetValue(int64_t(200)), LyrErrorSuccess);
    std::vector<uint8_t> bytes(4);
    EXPECT_EQ(m_Camera->ReadMemory(0x100, bytes, completed), LyrErrorSuccess);
    // 200 fits in one byte, so only the last byte of the big-endian register is non-zero.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00, 0x00, 0x00, 200}));
}

TEST_F(AravisDriverTest, SettingsFileRoundTrip)
{
    OpenFull();
    // The file lives in googletest's temporary directory and is removed at the end.
    const std::string path = ::testing::TempDir() + "aravis-settings.xml";
    ASSERT_EQ(Get(*m_Camera, "Width")->SetValue(int64_t(320)), LyrErrorSuccess);
    ASSERT_EQ(Get(*m_Camera, "TriggerMode")->SetValue("On"), LyrErrorSuccess);
    ASSERT_EQ(Get(*m_Camera, "GainRaw")->SetValue(int64_t(3)), LyrErrorSuccess);
    ASSERT_EQ(Get(*m_Camera, "AcquisitionFrameRate")->SetValue(20.0), LyrErrorSuccess);
    // Saved after four values are set and then changed again, so LoadSettings must restore every
    // one of them. This includes GainRaw and AcquisitionFrameRate, which lie outside Root's tree.
    ASSERT_EQ(m_Camera->SaveSettings(path.c_str()), LyrErrorSuccess);
    ASSERT_EQ(Get(*m_Camera, "Width")->SetValue(int64_t(128)), LyrErrorSuccess);
    ASSERT_EQ(Get(*m_Camera, "TriggerMode")->SetValue("Off"), LyrErrorSuccess);
    ASSERT_EQ(Get(*m_Camera, "GainRaw")->SetValue(int64_t(9)), LyrErrorSuccess);
    ASSERT_EQ(Get(*m_Camera, "AcquisitionFrameRate")->SetValue(50.0), LyrErrorSuccess);
    EXPECT_EQ(m_Camera->LoadSettings(path.c_str()), LyrErrorSuccess);
    int64_t width = 0, gain = 0;
    std::string mode;
    double rate = 0.0;
    EXPECT_EQ(Get(*m_Camera, "Width")->GetValue(width), LyrErrorSuccess);
    EXPECT_EQ(Get(*m_Camera, "TriggerMode")->GetValue(mode), LyrErrorSuccess);
    EXPECT_EQ(Get(*m_Camera, "GainRaw")->GetValue(gain), LyrErrorSuccess);
    EXPECT_EQ(Get(*m_Camera, "AcquisitionFrameRate")->GetValue(rate), LyrErrorSuccess);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(mode, "On");
    EXPECT_EQ(gain, 3);
    EXPECT_NEAR(rate, 20.0, 0.01);
    std::remove(path.c_str());
}

namespace {

// Announces and queues frames of the current payload size (plus "extra" bytes) and starts the
// acquisition.
class Acquisition
{
public:
    // Order of steps: announce every frame, start capture, queue every frame, then run
    // AcquisitionStart. requeue goes to the collector; extra may be negative to make frames too
    // small.
    Acquisition(const CameraPtr& camera, size_t frameCount, bool requeue,
                FrameAllocationMode mode = FrameAllocationAnnounceFrame, int64_t extra = 0)
        : m_Camera(camera)
        , m_Collector(std::make_shared<FrameCollector>(camera, requeue))
    {
        int64_t payload = 0;
        EXPECT_EQ(Get(*camera, "PayloadSize")->GetValue(payload), LyrErrorSuccess);
        for (size_t k = 0; k < frameCount; ++k)
        {
            // The payload is read once, so every frame has the same size. For example, 76800 with
            // -32000 extra gives 44800 bytes.
            auto frame = std::make_shared<Frame>(payload + extra, mode);
            EXPECT_EQ(frame->RegisterObserver(m_Collector), LyrErrorSuccess);
            EXPECT_EQ(camera->AnnounceFrame(frame), LyrErrorSuccess);
            m_Frames.push_back(frame);
        }
        EXPECT_EQ(camera->StartCapture(), LyrErrorSuccess);
        for (const FramePtr& frame : m_Frames)
            EXPECT_EQ(camera->QueueFrame(frame), LyrErrorSuccess);
        EXPECT_EQ(Get(*camera, "AcquisitionStart")->RunCommand(), LyrErrorSuccess);
    }

    // Return codes are ignored, so Stop can still tidy up after a camera has vanished and its
    // calls fail.
    void Stop()
    {
        // Also after the camera is gone, when the stop command is gone with it.
        FeaturePtr stop;
        // AcquisitionStop runs only when the feature can still be found.
        if (m_Camera->GetFeatureByName("AcquisitionStop", stop) == LyrErrorSuccess)
            stop->RunCommand();
        m_Camera->EndCapture();
        m_Camera->FlushQueue();
        m_Camera->RevokeAllFrames();
    }

    FrameCollector& Collector() { return *m_Collector; }
    std::vector<FramePtr>& Frames() { return m_Frames; }

private:
    CameraPtr m_Camera;
    std::shared_ptr<FrameCollector> m_Collector;
    std::vector<FramePtr> m_Frames;
};

// Returns -1 when the camera lists no stream. Only the first stream is read.
int64_t StreamCounter(const CameraPtr& camera, const char* name)
{
    StreamPtrVector streams;
    EXPECT_EQ(camera->GetStreams(streams), LyrErrorSuccess);
    if (streams.empty())
        return -1;
    int64_t value = -1;
    EXPECT_EQ(Get(*streams.front(), name)->GetValue(value), LyrErrorSuccess);
    return value;
}

} // namespace

// allocation mode goes to the Frame constructor; extra is added to the payload size when the frame
// is made.
struct FrameCase
{
    const char* name;
    FrameAllocationMode mode;
    // Bytes beyond the payload size; negative: the frame is too small.
    int64_t extra;
};

using AravisFrameTest = AravisCaseTest<FrameCase>;

// The library receives straight into the frames, whoever allocated them. The fake camera draws a
// diagonal ramp that moves with the frame: every row is the row above shifted by one pixel. A
// frame too small for the payload takes the rows that fit and is reported too small.
TEST_P(AravisFrameTest, FramesHoldTheFakePattern)
{
    const FrameCase& c = GetParam();
    constexpr uint32_t kWidth = kStreamWidth;
    constexpr uint32_t kHeight = kStreamHeight;
    OpenForStreaming();
    // Four frames, not requeued, so each is delivered at most once and WaitFor(4) means every
    // frame came back.
    Acquisition acquisition(m_Camera, 4, false, c.mode, c.extra);
    ASSERT_TRUE(acquisition.Collector().WaitFor(4));
    acquisition.Stop();

    const bool fits = c.extra >= 0;
    // Only whole rows are checked. For SmallerThanThePayload: (320 × 240 − 32000) / 320 = 44800 /
    // 320 = 140 rows.
    const uint32_t rows = fits ? kHeight : uint32_t((int64_t(kWidth) * kHeight + c.extra) / kWidth);
    const auto records = acquisition.Collector().Records();
    for (size_t k = 0; k < records.size(); ++k)
    {
        SCOPED_TRACE(k);
        // Every delivered frame must have the status that matches the row's size.
        EXPECT_EQ(records[k].status, fits ? LyrFrameStatusComplete : LyrFrameStatusTooSmall);
        if (fits)
        {
            EXPECT_EQ(records[k].width, kWidth);
            EXPECT_EQ(records[k].height, kHeight);
            EXPECT_EQ(records[k].format, LyrPixelFormatMono8);
        }
        if (k > 0)
        {
            // Frame ids rise strictly in delivery order.
            EXPECT_GT(records[k].frameId, records[k - 1].frameId);
        }
    }
    for (const FramePtr& frame : acquisition.Frames())
    {
        const uint8_t* image = nullptr;
        ASSERT_EQ(frame->GetBuffer(image), LyrErrorSuccess);
        bool ramp = true;
        // Starts at row 1 and stops one pixel short of the right edge, so each pixel compares with
        // its neighbour up and to the right.
        for (uint32_t y = 1; y < rows && ramp; ++y)
            for (uint32_t x = 0; x + 1 < kWidth && ramp; ++x)
                ramp = image[y * kWidth + x] == image[(y - 1) * kWidth + x + 1];
        EXPECT_TRUE(ramp);
        // A uniform image would pass the ramp check, so two neighbouring pixels must differ.
        EXPECT_NE(image[0], image[1]);
        // The fake camera sends images without chunks.
        bool chunks = true;
        EXPECT_EQ(frame->ContainsChunkData(chunks), LyrErrorSuccess);
        EXPECT_FALSE(chunks);
    }
    // A frame too small counts as incomplete.
    EXPECT_EQ(StreamCounter(m_Camera, "StreamIncompleteFrameCount"), fits ? 0 : int64_t(records.size()));
    EXPECT_EQ(StreamCounter(m_Camera, "StreamDeliveredFrameCount"), int64_t(records.size()));
}

// The -320 × 100 bytes take exactly 100 rows off the payload.
INSTANTIATE_TEST_SUITE_P(Frames, AravisFrameTest,
                         ::testing::Values(FrameCase{"AllocatedByTheFrame", FrameAllocationAnnounceFrame, 0},
                                           FrameCase{"AllocatedWhenAnnounced", FrameAllocationAllocAndAnnounceFrame, 0},
                                           FrameCase{"LargerThanThePayload", FrameAllocationAnnounceFrame, 4096},
                                           FrameCase{"SmallerThanThePayload", FrameAllocationAllocAndAnnounceFrame, -320 * 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the application does to take frames back while the camera keeps sending.
enum class Withdrawal { RevokeOne, RevokeAll, Flush, EndCapture };

// Each case takes frames back while the camera keeps sending. free chooses between dropping them
// and marking them for a later check.
struct WithdrawalCase
{
    const char* name;
    Withdrawal withdrawal;
    // Frees the frames taken back at once; otherwise marks them and checks that nothing
    // writes into them any more.
    bool free;
};

using AravisWithdrawalTest = AravisCaseTest<WithdrawalCase>;

TEST_P(AravisWithdrawalTest, NothingWritesIntoFramesTakenBack)
{
    const WithdrawalCase& c = GetParam();
    constexpr size_t kFrames = 8;
    OpenForStreaming();
    // Eight frames, not requeued, so frames stay queued while the test takes them back.
    Acquisition acquisition(m_Camera, kFrames, false);
    // Waits for one delivery, so the stream is running when frames are taken back.
    ASSERT_TRUE(acquisition.Collector().WaitFor(1));
    std::vector<FramePtr>& frames = acquisition.Frames();
    // The newest frame is the one the camera reaches last.
    std::vector<FramePtr*> withdrawn;
    switch (c.withdrawal)
    {
    case Withdrawal::RevokeOne:
        // Only the last frame is revoked; the other seven stay queued.
        ASSERT_EQ(m_Camera->RevokeFrame(frames.back()), LyrErrorSuccess);
        withdrawn.push_back(&frames.back());
        break;
    case Withdrawal::RevokeAll:
        ASSERT_EQ(m_Camera->RevokeAllFrames(), LyrErrorSuccess);
        break;
    case Withdrawal::Flush:
        ASSERT_EQ(m_Camera->FlushQueue(), LyrErrorSuccess);
        break;
    case Withdrawal::EndCapture:
        ASSERT_EQ(m_Camera->EndCapture(), LyrErrorSuccess);
        break;
    }
    // Every withdrawal other than RevokeOne covers all frames.
    if (withdrawn.empty())
        for (FramePtr& frame : frames)
            withdrawn.push_back(&frame);
    constexpr uint8_t kMark = 0xA5;
    for (FramePtr* frame : withdrawn)
    {
        if (c.free)
        {
            // This drops the test's reference; the null entry is skipped by the check below.
            frame->reset();
            continue;
        }
        uint8_t* buffer = nullptr;
        ASSERT_EQ((*frame)->GetBuffer(buffer), LyrErrorSuccess);
        uint32_t size = 0;
        ASSERT_EQ((*frame)->GetBufferSize(size), LyrErrorSuccess);
        // The whole buffer is marked. Any byte the stream writes later shows up as a non-mark
        // value below.
        std::fill(buffer, buffer + size, kMark);
    }
    // Long enough for the camera to send every frame that was queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    for (FramePtr* frame : withdrawn)
    {
        if (!*frame)
            continue;
        const uint8_t* buffer = nullptr;
        ASSERT_EQ((*frame)->GetBuffer(buffer), LyrErrorSuccess);
        uint32_t size = 0;
        ASSERT_EQ((*frame)->GetBufferSize(size), LyrErrorSuccess);
        EXPECT_TRUE(std::all_of(buffer, buffer + size, [](uint8_t value) { return value == kMark; }));
    }

    // Streaming goes on with the frames still there.
    const size_t received = acquisition.Collector().Records().size();
    switch (c.withdrawal)
    {
    case Withdrawal::RevokeOne:
        // After one frame is revoked, the remaining seven must still all arrive.
        EXPECT_TRUE(acquisition.Collector().WaitFor(kFrames - 1));
        break;
    case Withdrawal::RevokeAll:
        // Nothing is left to receive into, so there is no further delivery to wait for.
        break;
    case Withdrawal::Flush:
        // After the flush, one frame queued again must bring exactly one more delivery.
        ASSERT_EQ(m_Camera->QueueFrame(frames.front()), LyrErrorSuccess);
        EXPECT_TRUE(acquisition.Collector().WaitFor(received + 1));
        break;
    case Withdrawal::EndCapture:
        // Capture restarts without queueing anything, and one more frame must still arrive.
        ASSERT_EQ(m_Camera->StartCapture(), LyrErrorSuccess);
        EXPECT_TRUE(acquisition.Collector().WaitFor(received + 1));
        break;
    }
    acquisition.Stop();
}

INSTANTIATE_TEST_SUITE_P(WhileStreaming, AravisWithdrawalTest,
                         ::testing::Values(WithdrawalCase{"RevokeOneAndFree", Withdrawal::RevokeOne, true},
                                           WithdrawalCase{"RevokeOne", Withdrawal::RevokeOne, false},
                                           WithdrawalCase{"RevokeAllAndFree", Withdrawal::RevokeAll, true},
                                           WithdrawalCase{"RevokeAll", Withdrawal::RevokeAll, false},
                                           WithdrawalCase{"Flush", Withdrawal::Flush, false},
                                           WithdrawalCase{"EndCapture", Withdrawal::EndCapture, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every frame the camera sends while no frame is queued is lost and counted once.
TEST_F(AravisDriverTest, FramesSentWithNoFrameQueuedCountAsUnderruns)
{
    OpenForStreaming();
    // One frame, not requeued: after its first delivery nothing is queued until the test queues it
    // again.
    Acquisition acquisition(m_Camera, 1, false);
    FrameCollector& collector = acquisition.Collector();
    ASSERT_TRUE(collector.WaitFor(1));
    // For 300 ms the camera keeps sending with no frame queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(m_Camera->QueueFrame(acquisition.Frames().front()), LyrErrorSuccess);
    ASSERT_TRUE(collector.WaitFor(2));
    const int64_t underruns = StreamCounter(m_Camera, "StreamUnderrunCount");
    acquisition.Stop();
    const auto records = collector.Records();
    ASSERT_EQ(records[1].status, LyrFrameStatusComplete);
    // The ids jump over the frames sent while nothing was queued.
    EXPECT_GT(records[1].frameId, records[0].frameId + 1);
    // If the ids are 5 and 9, frames 6, 7 and 8 were lost, so the counter must read 3.
    EXPECT_EQ(underruns, int64_t(records[1].frameId - records[0].frameId - 1));
}

// With packets lost on the way and no resends asked for, frames come in incomplete: they are
// reported so and counted, never passed off as good.
TEST_F(AravisDriverTest, LostPacketsMakeFramesIncomplete)
{
    // The fixture's lossless setup is torn down and restarted with loss. Here the SDK is shut down
    // before the camera reference is dropped.
    ASSERT_EQ(System().Shutdown(), LyrErrorSuccess);
    m_Camera.reset();
    m_Fake.Kill();
    StartWith(100);
    OpenFull();
    StreamPtrVector streams;
    ASSERT_EQ(m_Camera->GetStreams(streams), LyrErrorSuccess);
    // Resends are turned off on the first stream before acquisition, so lost packets stay lost.
    ASSERT_EQ(Get(*streams.front(), "GVSPPacketResend")->SetValue(false), LyrErrorSuccess);
    Acquisition acquisition(m_Camera, 4, true);
    // Ten deliveries from four requeued frames; the wait is long because lossy frames may be slow.
    ASSERT_TRUE(acquisition.Collector().WaitFor(10, std::chrono::milliseconds(30000)));
    acquisition.Stop();
    size_t incomplete = 0;
    for (const auto& record : acquisition.Collector().Records())
        incomplete += record.status == LyrFrameStatusIncomplete ? 1 : 0;
    EXPECT_GT(incomplete, 0u);
    // The stream counter must match the incomplete records one for one.
    EXPECT_EQ(StreamCounter(m_Camera, "StreamIncompleteFrameCount"), static_cast<int64_t>(incomplete));
}

// With packets lost on the way and resends asked for, the stream's statistics show the requests
// and the packets that stayed missing (the fake camera sends nothing again), and the bytes that
// came in.
TEST_F(AravisDriverTest, LostPacketsAreAskedForAgainAndCounted)
{
    ASSERT_EQ(System().Shutdown(), LyrErrorSuccess);
    m_Camera.reset();
    m_Fake.Kill();
    StartWith(100);
    OpenFull();
    Acquisition acquisition(m_Camera, 4, true);
    ASSERT_TRUE(acquisition.Collector().WaitFor(10, std::chrono::milliseconds(30000)));
    acquisition.Stop();
    // At least the ten deliveries waited for; more may have come before the stop.
    EXPECT_GE(StreamCounter(m_Camera, "StreamDeliveredFrameCount"), 10);
    EXPECT_GT(StreamCounter(m_Camera, "StreamPacketResendRequestCount"), 0);
    // Requests are made but nothing is resent, so resent stays 0 while missing rises.
    EXPECT_EQ(StreamCounter(m_Camera, "StreamResentPacketCount"), 0);
    EXPECT_GT(StreamCounter(m_Camera, "StreamMissingPacketCount"), 0);
    EXPECT_GT(StreamCounter(m_Camera, "StreamReceivedByteCount"), 0);
}

// A camera that vanishes while it streams is reported removed and closed; the application's
// own clean-up still works.
TEST_F(AravisDriverTest, CameraThatVanishesMidStreamIsReportedGone)
{
    auto recorder = std::make_shared<ListRecorder>();
    ASSERT_EQ(System().RegisterCameraListObserver(recorder), LyrErrorSuccess);
    OpenFull();
    TransportLayerPtr transportLayer;
    ASSERT_EQ(m_Camera->GetTransportLayer(transportLayer), LyrErrorSuccess);
    // Set before the camera is killed, so it is in force when the removal has to be noticed.
    ASSERT_EQ(Get(*transportLayer, "DeviceDiscoveryInterval")->SetValue(int64_t(200)), LyrErrorSuccess);
    // Taken while the camera is open, to check how the feature behaves once the camera is gone.
    const FeaturePtr width = Get(*m_Camera, "Width");
    Acquisition acquisition(m_Camera, 4, true);
    ASSERT_TRUE(acquisition.Collector().WaitFor(2));
    // The fake program is killed with frames still streaming.
    m_Fake.Kill();
    EXPECT_TRUE(Eventually([&] { return recorder->Saw(FakeCamera::kId, UpdateTriggerPluggedOut); }, std::chrono::milliseconds(20000)));
    CameraPtr found;
    // Once the removal has been reported, the id no longer resolves.
    EXPECT_EQ(System().GetCameraByID(FakeCamera::kId, found), LyrErrorNotFound);
    int64_t value = 0;
    // A feature held from before now reports the device as not open.
    EXPECT_EQ(width->GetValue(value), LyrErrorDeviceNotOpen);
    acquisition.Stop();
    // Close reports DeviceNotOpen, since the camera was already closed when it was removed.
    EXPECT_EQ(m_Camera->Close(), LyrErrorDeviceNotOpen);
}

TEST_F(AravisDriverTest, ActionCommandFeatureSendsTheActionPacket)
{
    // A second device address on the loopback, where the fake camera does not listen.
    constexpr uint32_t kListener = 0x7F000002;
    // Listens where the action packet goes; the checks below only see it if it was sent to this
    // address and port.
    UdpListener device(kListener, 3956);
    ASSERT_TRUE(device.IsOpen());
    InterfacePtr iface;
    ASSERT_EQ(m_Camera->GetInterface(iface), LyrErrorSuccess);
    ASSERT_EQ(Get(*iface, "ActionDeviceKey")->SetValue(int64_t(0x11223344)), LyrErrorSuccess);
    ASSERT_EQ(Get(*iface, "ActionGroupKey")->SetValue(int64_t(7)), LyrErrorSuccess);
    ASSERT_EQ(Get(*iface, "ActionGroupMask")->SetValue(int64_t(0xFFFFFFFF)), LyrErrorSuccess);
    ASSERT_EQ(Get(*iface, "GevActionDestinationIPAddress")->SetValue(int64_t(kListener)), LyrErrorSuccess);
    // Run on another thread because RunCommand waits for an answer, which this thread sends after
    // receiving the packet.
    auto sent = std::async(std::launch::async, [&] { return Get(*iface, "ActionCommand")->RunCommand(); });
    std::vector<uint8_t> packet;
    ASSERT_TRUE(device.Receive(packet));
    // Bytes 6 and 7 are copied from the received packet, so the expectation does not fix them. The
    // rest must carry the device key, group key and group mask set above.
    const std::vector<uint8_t> expected{0x42, 0x01, 0x01, 0x00, 0x00, 0x0C, packet[6], packet[7],
                                        0x11, 0x22, 0x33, 0x44, 0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(packet, expected);
    // The answer returns bytes 6 and 7 of the packet, and the command then reports success.
    device.Answer({0, 0, 0x01, 0x01, 0, 0, packet[6], packet[7]});
    EXPECT_EQ(sent.get(), LyrErrorSuccess);
}

// Without a camera on the network the transport layer and its interface are there all the
// same; force IP goes out as a broadcast.
class AravisWithoutCameraTest : public ::testing::Test
{
protected:
    // The SDK starts with no fake camera running, so the transport layer and interface exist
    // without any device.
    void SetUp() override { ASSERT_EQ(System().Startup(), LyrErrorSuccess); }
    void TearDown() override { EXPECT_EQ(System().Shutdown(), LyrErrorSuccess); }
};

TEST_F(AravisWithoutCameraTest, ForceIpFeatureBroadcastsThePacket)
{
    TransportLayerPtr transportLayer;
    ASSERT_EQ(System().GetTransportLayerByID("Aravis::GigEVision", transportLayer), LyrErrorSuccess);
    CameraPtrVector cameras;
    ASSERT_EQ(System().GetCameras(cameras), LyrErrorSuccess);
    // No camera is listed, so nothing else answers the broadcast.
    EXPECT_TRUE(cameras.empty());
    // The loopback network's broadcast address; the device answers from the address it was given.
    UdpListener device(0x7FFFFFFF, 3956);
    UdpListener forced(0x7F000005, 3956);
    ASSERT_TRUE(device.IsOpen() && forced.IsOpen());
    // These three values must appear in the packet at the offsets checked below.
    ASSERT_EQ(Get(*transportLayer, "GevDeviceForceMACAddress")->SetValue(int64_t(0x0A0B0C0D0E0Fll)), LyrErrorSuccess);
    ASSERT_EQ(Get(*transportLayer, "GevDeviceForceIPAddress")->SetValue(int64_t(0x7F000005)), LyrErrorSuccess);
    ASSERT_EQ(Get(*transportLayer, "GevDeviceForceSubnetMask")->SetValue(int64_t(0xFF000000)), LyrErrorSuccess);
    // Run on another thread because RunCommand waits for the answer sent below.
    auto sent = std::async(std::launch::async, [&] { return Get(*transportLayer, "GevDeviceForceIP")->RunCommand(); });
    std::vector<uint8_t> packet;
    ASSERT_TRUE(device.Receive(packet));
    ASSERT_EQ(packet.size(), 64u);
    EXPECT_EQ(std::vector<uint8_t>(packet.begin(), packet.begin() + 6), (std::vector<uint8_t>{0x42, 0x01, 0x00, 0x04, 0x00, 0x38}));
    // Bytes 10 to 15 carry the MAC set above, bytes 28 to 31 the IP and bytes 44 to 47 the subnet
    // mask.
    EXPECT_EQ(std::vector<uint8_t>(packet.begin() + 10, packet.begin() + 16), (std::vector<uint8_t>{0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F}));
    EXPECT_EQ(std::vector<uint8_t>(packet.begin() + 28, packet.begin() + 32), (std::vector<uint8_t>{0x7F, 0, 0, 5}));
    EXPECT_EQ(std::vector<uint8_t>(packet.begin() + 44, packet.begin() + 48), (std::vector<uint8_t>{0xFF, 0, 0, 0}));
    // The answer is sent from the forced address, and it returns bytes 6 and 7 of the packet, so
    // the command reports success.
    forced.AnswerInPlaceOf(device, {0, 0, 0x00, 0x05, 0, 0, packet[6], packet[7]});
    EXPECT_EQ(sent.get(), LyrErrorSuccess);
}
