/*
 * Tests the simulation's fault injection and scene loading. A fault is keyed by an object name and
 * an operation name, makes that call return the given error, and with a count wears off after that
 * many calls; without one it stays until ClearFaults. Other objects and operations keep working
 * while a fault is set. Scene loading replaces the whole scene only when the entire description is
 * valid, and AddCamera validates and rejects a single camera on its own.
 */
#include "SdkTest.h"

using namespace LyrApi;

// object is the name the fault is registered under: the system, a transport layer ID, a camera ID,
// a feature name or a camera-qualified feature path; call performs the operation once and returns
// its result.
struct FaultCase
{
    const char* object;
    const char* operation;
    std::function<LyrErrorType()> call;
};

class FaultInjectionTest : public SdkTest
{
};

TEST_F(FaultInjectionTest, NamedOperationOfNamedObjectFails)
{
    const CameraPtr color = Open(kColor);
    // The colour camera is opened first so the lambdas that capture it by reference can reach its
    // streams and features.
    const FaultCase cases[] = {
        {"System", "GetCameras", [] { CameraPtrVector c; return System().GetCameras(c); }},
        {"LyrGigETL", "GetInterfaces", [] { TransportLayerPtr tl; System().GetTransportLayerByID("LyrGigETL", tl); InterfacePtrVector i; return tl->GetInterfaces(i); }},
        {kMono, "Open", [] { return Camera(kMono)->Open(LyrAccessModeFull); }},
        {kColor, "GetStreams", [&] { StreamPtrVector s; return color->GetStreams(s); }},
        {"Width", "SetValue", [&] { return Feature(*color, "Width")->SetValue(int64_t(640)); }},
        {"DEV_02005E10A002/AcquisitionStart", "RunCommand", [&] { return Feature(*color, "AcquisitionStart")->RunCommand(); }},
    };
    for (const FaultCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.object) + "." + c.operation);
        // With a count of 2 the first two calls return LyrErrorIO and the third returns something
        // else, e.g. success for Open.
        ASSERT_EQ(Simulation::InjectFault(c.object, c.operation, LyrErrorIO, 2), LyrErrorSuccess);
        EXPECT_EQ(c.call(), LyrErrorIO);
        EXPECT_EQ(c.call(), LyrErrorIO);
        const LyrErrorType third = c.call();
        EXPECT_NE(third, LyrErrorIO) << "the fault wore off after two calls";
        // A third Open that succeeds leaves the mono camera open, so it is closed here.
        if (std::string(c.operation) == "Open" && third == LyrErrorSuccess)
        {
            Camera(kMono)->Close();
        }
    }
}

TEST_F(FaultInjectionTest, OtherObjectsAndOperationsAreUntouched)
{
    ASSERT_EQ(Simulation::InjectFault(kMono, "Open", LyrErrorTimeout), LyrErrorSuccess);
    EXPECT_EQ(Camera(kMono)->Open(LyrAccessModeFull), LyrErrorTimeout);
    // Without a count the same fault is returned on every call.
    EXPECT_EQ(Camera(kMono)->Open(LyrAccessModeFull), LyrErrorTimeout) << "without a count it stays";
    std::string model;
    // GetModel on the same camera and Open on another camera are unaffected.
    EXPECT_EQ(Camera(kMono)->GetModel(model), LyrErrorSuccess);
    EXPECT_EQ(Camera(kColor)->Open(LyrAccessModeFull), LyrErrorSuccess);
    ASSERT_EQ(Simulation::ClearFaults(), LyrErrorSuccess);
    EXPECT_EQ(Camera(kMono)->Open(LyrAccessModeFull), LyrErrorSuccess);
    // LyrErrorSuccess is no fault, so injecting it is rejected.
    EXPECT_EQ(Simulation::InjectFault(kMono, "Open", LyrErrorSuccess), LyrErrorBadParameter);
}

TEST_F(FaultInjectionTest, SceneReplacementIsAllOrNothing)
{
    std::string message;
    // The second camera's MAC is invalid, so the whole load fails and the message names the entry
    // by index.
    EXPECT_EQ(Simulation::LoadSceneString(R"({"transportLayers": [{"id": "T", "name": "T", "type": "GigEVision",
        "interfaces": [{"id": "I", "name": "I", "type": "GigEVision", "subnet": "10.0.0.0", "subnetMask": "255.0.0.0"}]}],
        "cameras": [{"id": "A", "model": "M", "interfaces": ["I"], "mac": "02:00:00:00:00:01", "ip": "10.0.0.1"},
                    {"id": "B", "model": "M", "interfaces": ["I"], "mac": "nonsense"}]})", message),
              LyrErrorBadParameter);
    EXPECT_NE(message.find("cameras[1]"), std::string::npos) << message;
    CameraPtrVector cameras;
    ASSERT_EQ(System().GetCameras(cameras), LyrErrorSuccess);
    // The camera count is still nine, so even camera A from the rejected scene was not added.
    EXPECT_EQ(cameras.size(), 9u);

    // A valid scene with one USB3 camera replaces everything, leaving exactly one camera.
    ASSERT_EQ(Simulation::LoadSceneString(R"({"transportLayers": [{"id": "T", "name": "T", "type": "USB3Vision",
        "interfaces": [{"id": "I", "name": "I", "type": "USB3Vision"}]}],
        "cameras": [{"id": "A", "model": "M", "family": "USB3Vision", "interfaces": ["I"], "pixelFormats": ["Mono8"]}]})",
                                          message),
              LyrErrorSuccess)
        << message;
    ASSERT_EQ(System().GetCameras(cameras), LyrErrorSuccess);
    ASSERT_EQ(cameras.size(), 1u);
    // A camera ID already present is refused with LyrErrorAlready.
    EXPECT_EQ(Simulation::AddCamera(R"({"id": "A", "model": "M", "family": "USB3Vision", "interfaces": ["I"]})", message),
              LyrErrorAlready);
    EXPECT_EQ(Simulation::AddCamera(R"({"id": "B", "model": "M", "family": "USB3Vision", "interfaces": ["I"],
        "streamFaults": {"dropEvery": 10, "incompleteEvery": 7}})", message),
              LyrErrorSuccess)
        << message;
    ASSERT_EQ(System().GetCameras(cameras), LyrErrorSuccess);
    EXPECT_EQ(cameras.size(), 2u);
    // A streamFaults entry with stallEvery is rejected, and the message names streamFaults.
    EXPECT_EQ(Simulation::AddCamera(R"({"id": "C", "model": "M", "family": "USB3Vision", "interfaces": ["I"],
        "streamFaults": {"stallEvery": 2}})", message),
              LyrErrorBadParameter);
    EXPECT_NE(message.find("streamFaults"), std::string::npos) << message;
}
