/*
 * Covers the system singleton's start and stop, scene loading, discovery across transport layers,
 * camera lookup by several text forms, camera-list observers and values kept across restarts, all
 * against simulated cameras. The lifecycle tests drive LyrSystem directly; the others use the
 * SdkTest fixture and Simulation calls to plug, unplug or alter cameras, then check what the SDK
 * reports. The observer tests depend on notifications running on an SDK thread, in order, and only
 * to observers registered before a change was reported. KeptValuesTest turns value keeping on
 * through an environment variable and forgets kept values before and after each test, so tests do
 * not leak values into one another.
 */
#include "ChangeRecorder.h"
#include "SdkTest.h"

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>

using namespace LyrApi;

// Start-up and shutdown in every order a program may get them.
TEST(SystemLifecycleTest, StartupShutdownInAnyOrderIsSafe)
{
    LyrSystem& system = LyrSystem::GetInstance();
    LyrVersionInfo version;
    EXPECT_EQ(system.QueryVersion(version), LyrErrorSuccess);
    EXPECT_EQ(version.major, 1u);

    // Shutdown returns success whether or not the system was started; afterwards queries report
    // LyrErrorApiNotStarted.
    EXPECT_EQ(system.Shutdown(), LyrErrorSuccess);
    CameraPtrVector cameras;
    EXPECT_EQ(system.GetCameras(cameras), LyrErrorApiNotStarted);
    CameraPtr camera;
    EXPECT_EQ(system.GetCameraByID(SdkTest::kMono, camera), LyrErrorApiNotStarted);

    ASSERT_EQ(system.Startup(), LyrErrorSuccess);
    // A second Startup while already started also succeeds.
    ASSERT_EQ(system.Startup(), LyrErrorSuccess);
    ASSERT_EQ(system.GetCameraByID(SdkTest::kMono, camera), LyrErrorSuccess);
    ASSERT_EQ(camera->Open(LyrAccessModeFull), LyrErrorSuccess);
    // Shutdown succeeds with a camera still open, and repeating it succeeds too.
    EXPECT_EQ(system.Shutdown(), LyrErrorSuccess);
    EXPECT_EQ(system.Shutdown(), LyrErrorSuccess);

    // Objects kept past Shutdown fail cleanly.
    std::string id;
    // The camera object outlives the session but each call on it fails with LyrErrorApiNotStarted.
    EXPECT_EQ(camera->GetID(id), LyrErrorApiNotStarted);
    EXPECT_EQ(camera->Close(), LyrErrorApiNotStarted);
}

TEST(SystemLifecycleTest, BadSceneFileFailsStartupWithItsCode)
{
    LyrSystem& system = LyrSystem::GetInstance();
    std::string message;
    // A missing file reports LyrErrorNotFound, and the message names the path it tried.
    EXPECT_EQ(Simulation::LoadSceneFile("/nonexistent/scene.json", message), LyrErrorNotFound);
    EXPECT_NE(message.find("/nonexistent/scene.json"), std::string::npos);
    // Text that does not parse as JSON reports LyrErrorXml.
    EXPECT_EQ(Simulation::LoadSceneString("{ not json", message), LyrErrorXml);
    EXPECT_EQ(Simulation::LoadSceneString(R"({"transportLayers": [], "cameras": [{"id": "X", "model": "M",
        "interfaces": ["nowhere"]}]})", message), LyrErrorBadParameter);
    // The message points at the camera entry whose interface does not exist.
    EXPECT_NE(message.find("cameras[0]"), std::string::npos) << message;
    // None of the bad scenes replaced the built-in one.
    ASSERT_EQ(Simulation::LoadDefaultScene(), LyrErrorSuccess);
    ASSERT_EQ(system.Startup(), LyrErrorSuccess);
    CameraPtrVector cameras;
    EXPECT_EQ(system.GetCameras(cameras), LyrErrorSuccess);
    // The default scene lists nine cameras.
    EXPECT_EQ(cameras.size(), 9u);
    EXPECT_EQ(system.Shutdown(), LyrErrorSuccess);
}

class DiscoveryTest : public SdkTest
{
};

TEST_F(DiscoveryTest, DefaultSceneListsEveryModuleWithItsType)
{
    TransportLayerPtrVector transportLayers;
    ASSERT_EQ(System().GetTransportLayers(transportLayers), LyrErrorSuccess);
    std::vector<std::pair<std::string, int>> found;
    for (const TransportLayerPtr& tl : transportLayers)
    {
        std::string name;
        LyrTransportLayerType type = LyrTransportLayerTypeUnknown;
        EXPECT_EQ(tl->GetName(name), LyrErrorSuccess);
        EXPECT_EQ(tl->GetType(type), LyrErrorSuccess);
        found.emplace_back(name, type);
        InterfacePtrVector interfaces;
        EXPECT_EQ(tl->GetInterfaces(interfaces), LyrErrorSuccess);
        // Each transport layer in the default scene has exactly one interface.
        EXPECT_EQ(interfaces.size(), 1u) << name;
    }
    const std::vector<std::pair<std::string, int>> expected{
        {"Lyr GigE Vision TL", 1}, {"Lyr USB3 Vision TL", 7}, {"Lyr CSI-2 TL", 10}, {"Lyr Mixed TL", 11}};
    // The pairs are compared in order, so the order of discovery is checked as well as names and
    // types.
    EXPECT_EQ(found, expected);

    CameraPtrVector cameras;
    ASSERT_EQ(System().GetCameras(cameras), LyrErrorSuccess);
    std::set<std::string> extendedIds;
    for (const CameraPtr& camera : cameras)
    {
        std::string extendedId;
        EXPECT_EQ(camera->GetExtendedID(extendedId), LyrErrorSuccess);
        extendedIds.insert(extendedId);
    }
    // The set drops duplicates, so equal sizes mean every extended ID is distinct.
    EXPECT_EQ(extendedIds.size(), cameras.size()) << "extended IDs are unique across transport layers";
}

TEST_F(DiscoveryTest, OneDeviceUnderTwoTransportLayersSharesItsAccess)
{
    TransportLayerPtr mixed;
    ASSERT_EQ(System().GetTransportLayerByID("LyrMixedTL", mixed), LyrErrorSuccess);
    CameraPtrVector viaMixed;
    ASSERT_EQ(mixed->GetCameras(viaMixed), LyrErrorSuccess);
    ASSERT_EQ(viaMixed.size(), 1u);
    std::string id;
    viaMixed[0]->GetID(id);
    EXPECT_EQ(id, kMono);
    const CameraPtr viaGigE = Camera(kMono);
    // The same device reached through another transport layer is a separate camera object.
    ASSERT_NE(viaGigE, viaMixed[0]);

    ASSERT_EQ(viaGigE->Open(LyrAccessModeFull), LyrErrorSuccess);
    // A full open through GigE keeps a second full open out, even through the other transport
    // layer.
    EXPECT_EQ(viaMixed[0]->Open(LyrAccessModeFull), LyrErrorInvalidAccess);
    LyrAccessModeType permitted = LyrAccessModeNone;
    EXPECT_EQ(viaMixed[0]->GetPermittedAccess(permitted), LyrErrorSuccess);
    // While another opener holds full access, read access is all that remains permitted.
    EXPECT_EQ(permitted, LyrAccessModeRead);
    EXPECT_EQ(viaMixed[0]->Open(LyrAccessModeRead), LyrErrorSuccess);
    EXPECT_EQ(viaGigE->Close(), LyrErrorSuccess);
    EXPECT_EQ(viaMixed[0]->Close(), LyrErrorSuccess);
}

struct LookupCase
{
    const char* text;
    const char* expectedId;
};

class CameraLookupTest : public SdkTest, public ::testing::WithParamInterface<LookupCase>
{
};

TEST_P(CameraLookupTest, FindsByIdAddressOrMac)
{
    CameraPtr camera;
    const LyrErrorType error = System().GetCameraByID(GetParam().text, camera);
    // A null expected ID marks text that must not resolve to any camera.
    if (GetParam().expectedId == nullptr)
    {
        EXPECT_EQ(error, LyrErrorNotFound);
        return;
    }
    ASSERT_EQ(error, LyrErrorSuccess);
    std::string id;
    camera->GetID(id);
    EXPECT_EQ(id, GetParam().expectedId);
}

// Plain IDs, full extended paths, IP addresses, MAC addresses with colons or dashes in either
// case, and bare hex digits all resolve; unknown addresses, invalid addresses and unknown IDs do
// not.
INSTANTIATE_TEST_SUITE_P(Texts, CameraLookupTest,
                         ::testing::Values(LookupCase{"DEV_02005E10A002", "DEV_02005E10A002"},
                                           LookupCase{"LyrMixedTL::Mixed_Eth0::DEV_02005E10A001", "DEV_02005E10A001"},
                                           LookupCase{"169.254.10.2", "DEV_02005E10A002"},
                                           LookupCase{"02:00:5E:10:A0:02", "DEV_02005E10A002"},
                                           LookupCase{"02-00-5e-10-a0-02", "DEV_02005E10A002"},
                                           LookupCase{"0A1B2C3D4E5F", "DEV_0A1B2C3D4E5F"},
                                           LookupCase{"169.254.10.99", nullptr}, LookupCase{"300.1.1.1", nullptr},
                                           LookupCase{"DEV_UNKNOWN", nullptr}));

class CameraListObserverTest : public SdkTest
{
};

TEST_F(CameraListObserverTest, ReportsPlugUnplugAndChangeOnAnSdkThreadInOrder)
{
    auto recorder = std::make_shared<ChangeRecorder>();
    ASSERT_EQ(System().RegisterCameraListObserver(recorder), LyrErrorSuccess);
    // Registering the same observer twice reports LyrErrorAlready.
    EXPECT_EQ(System().RegisterCameraListObserver(recorder), LyrErrorAlready);

    ASSERT_EQ(Simulation::UnplugCamera(kUsb), LyrErrorSuccess);
    ASSERT_EQ(Simulation::SetHeldByAnotherApplication(kCsi, true), LyrErrorSuccess);
    ASSERT_EQ(Simulation::PlugCamera(kUsb), LyrErrorSuccess);
    // Waits for the last of the three changes, so all three are recorded by then.
    ASSERT_TRUE(recorder->WaitFor([](const ChangeRecorder::Change& c) { return c.reason == UpdateTriggerPluggedIn; }));

    const auto changes = recorder->Changes();
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].reason, UpdateTriggerPluggedOut);
    EXPECT_EQ(changes[1].reason, UpdateTriggerOpenStateChanged);
    EXPECT_EQ(changes[2].reason, UpdateTriggerPluggedIn);
    // The unplugged and replugged camera are reported under the same name.
    EXPECT_EQ(changes[0].name, changes[2].name);
    for (const auto& change : changes)
        EXPECT_NE(change.thread, std::this_thread::get_id());

    CameraPtr camera;
    EXPECT_EQ(System().GetCameraByID(kUsb, camera), LyrErrorSuccess);
    EXPECT_EQ(System().UnregisterCameraListObserver(recorder), LyrErrorSuccess);
    recorder->Clear();
    // Unplugged after the recorder was unregistered, so it must hear nothing of this or the
    // replug.
    ASSERT_EQ(Simulation::UnplugCamera(kUsb), LyrErrorSuccess);
    // A later registered observer proves the notification went out; the removed one stayed quiet.
    auto witness = std::make_shared<ChangeRecorder>();
    ASSERT_EQ(System().RegisterCameraListObserver(witness), LyrErrorSuccess);
    ASSERT_EQ(Simulation::PlugCamera(kUsb), LyrErrorSuccess);
    ASSERT_TRUE(witness->WaitFor([](const ChangeRecorder::Change&) { return true; }));
    EXPECT_TRUE(recorder->Changes().empty());
}

// Holds the notification thread inside its first callback until released.
class BlockingObserver : public ICameraListObserver
{
public:
    void CameraListChanged(CameraPtr, UpdateTriggerType) override
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Entered = true;
        m_Changed.notify_all();
        // Keeps the notification thread inside this callback, so later changes wait in its queue.
        m_Changed.wait(lock, [this] { return m_Released; });
    }
    void WaitEntered()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait(lock, [this] { return m_Entered; });
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Released = true;
        m_Changed.notify_all();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Entered = false;
    bool m_Released = false;
};

TEST_F(CameraListObserverTest, ObserverHearsOnlyOfChangesAfterItsRegistration)
{
    auto blocker = std::make_shared<BlockingObserver>();
    ASSERT_EQ(System().RegisterCameraListObserver(blocker), LyrErrorSuccess);
    ASSERT_EQ(Simulation::UnplugCamera(kUsb), LyrErrorSuccess);
    // Returns once the unplug report has reached the blocker.
    blocker->WaitEntered();
    // Happens while the notification thread is busy, so its report is still queued ...
    ASSERT_EQ(Simulation::PlugCamera(kUsb), LyrErrorSuccess);
    // ... when this observer arrives.
    auto recorder = std::make_shared<ChangeRecorder>();
    ASSERT_EQ(System().RegisterCameraListObserver(recorder), LyrErrorSuccess);
    // Releasing lets the queued replug report go out, which the recorder must not receive.
    blocker->Release();

    ASSERT_EQ(Simulation::SetHeldByAnotherApplication(kCsi, true), LyrErrorSuccess);
    ASSERT_TRUE(recorder->WaitFor([](const ChangeRecorder::Change& c) { return c.reason == UpdateTriggerOpenStateChanged; }));
    const auto changes = recorder->Changes();
    // Exactly one change: the fresh one, not the replug reported before the recorder registered.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].reason, UpdateTriggerOpenStateChanged);
    EXPECT_EQ(System().UnregisterCameraListObserver(blocker), LyrErrorSuccess);
    EXPECT_EQ(System().UnregisterCameraListObserver(recorder), LyrErrorSuccess);
}

TEST_F(CameraListObserverTest, UnplugClosesTheOpenCamera)
{
    const CameraPtr camera = Open(kUsb);
    const FeaturePtr width = Feature(*camera, "Width");
    ASSERT_EQ(Simulation::UnplugCamera(kUsb), LyrErrorSuccess);
    int64_t value = 0;
    // Unplugging closes the camera, so a feature taken earlier reports it is not open.
    EXPECT_EQ(width->GetValue(value), LyrErrorDeviceNotOpen);
    EXPECT_EQ(camera->Close(), LyrErrorDeviceNotOpen);
    CameraPtr gone;
    // The unplugged camera can no longer be looked up.
    EXPECT_EQ(System().GetCameraByID(kUsb, gone), LyrErrorNotFound);
}

// Simulated cameras keep changed values between SDK starts (and processes) when asked to: what a
// full opener changed, not the camera's run-time state, and nothing after they were forgotten.
class KeptValuesTest : public SdkTest
{
protected:
    void SetUp() override
    {
        ::setenv("LYR_SIM_STATE", "keep", 1);
        uint32_t removed = 0;
        std::string message;
        ASSERT_EQ(LyrApi::Simulation::ForgetKeptValues(removed, message), LyrErrorSuccess) << message;
        SdkTest::SetUp();
    }
    void TearDown() override
    {
        // The base fixture tears down first, then kept values are forgotten and keeping is
        // switched off, so later tests start with defaults.
        SdkTest::TearDown();
        uint32_t removed = 0;
        std::string message;
        EXPECT_EQ(LyrApi::Simulation::ForgetKeptValues(removed, message), LyrErrorSuccess) << message;
        ::setenv("LYR_SIM_STATE", "off", 1);
    }

    static void Restart()
    {
        ASSERT_EQ(System().Shutdown(), LyrErrorSuccess);
        ASSERT_EQ(System().Startup(), LyrErrorSuccess);
    }

    static double Exposure()
    {
        // Read access is enough to read a value; closing lets the next full Open in the test
        // succeed.
        const LyrApi::CameraPtr camera = Open(kMono, LyrApi::LyrAccessModeRead);
        double value = 0.0;
        EXPECT_EQ(Feature(*camera, "ExposureTime")->GetValue(value), LyrErrorSuccess);
        EXPECT_EQ(camera->Close(), LyrErrorSuccess);
        return value;
    }
};

TEST_F(KeptValuesTest, ChangedValuesOutliveARestartUntilForgotten)
{
    const double defaultExposure = Exposure();
    {
        const LyrApi::CameraPtr camera = Open(kMono);
        ASSERT_EQ(Feature(*camera, "ExposureTime")->SetValue(5000.0), LyrErrorSuccess);
        // Acquisition is left running when the camera closes, to show that this state is not
        // carried over.
        ASSERT_EQ(Feature(*camera, "AcquisitionStart")->RunCommand(), LyrErrorSuccess);
        ASSERT_EQ(camera->Close(), LyrErrorSuccess);
    }
    Restart();
    EXPECT_EQ(Exposure(), 5000.0);
    // The acquisition that ran when the camera closed is not kept: its format can change.
    {
        const LyrApi::CameraPtr camera = Open(kMono);
        // Width only accepts a new value when no acquisition is running, so success here shows the
        // acquisition was not restored.
        EXPECT_EQ(Feature(*camera, "Width")->SetValue(int64_t(640)), LyrErrorSuccess);
        EXPECT_EQ(camera->Close(), LyrErrorSuccess);
    }
    uint32_t removed = 0;
    std::string message;
    ASSERT_EQ(LyrApi::Simulation::ForgetKeptValues(removed, message), LyrErrorSuccess) << message;
    // Only kMono had values changed by a full opener, and one removal is reported.
    EXPECT_EQ(removed, 1u);
    Restart();
    // After forgetting and restarting, the exposure is back to the value read before any change.
    EXPECT_EQ(Exposure(), defaultExposure);
}
