/*
 * The public simulation controls: each function checks its C-string arguments, usually checks that
 * the SDK is started, and then forwards to the single SimDriver or to one plugged device. Loading
 * a scene parses it first and passes it to the driver only when parsing succeeds, so a bad file or
 * string leaves the driver's scene as it was. ForgetKeptValues works without the driver.
 */
#include <LyrApi/Simulation.h>

#include "DefaultScene.h"
#include "DeviceStateFile.h"
#include "SceneParser.h"
#include "SimDevice.h"
#include "SimDriver.h"

namespace LyrApi {
namespace Simulation {

using sim::SimDevice;
using sim::SimDriver;

namespace {

SimDriver& Driver()
{
    return *SimDriver::Instance();
}

// Runs fn with the plugged device of that ID while the SDK runs.
template <typename Fn>
LyrErrorType WithDevice(const char* cameraId, Fn&& fn)
{
    // The checks run in a fixed order: a null ID gives LyrErrorBadParameter, a stopped SDK gives
    // LyrErrorApiNotStarted, and an unplugged ID gives LyrErrorNotFound. Only after all three does
    // it return fn's own result.
    if (cameraId == nullptr)
        return LyrErrorBadParameter;
    if (!Driver().IsStarted())
        return LyrErrorApiNotStarted;
    const std::shared_ptr<SimDevice> device = Driver().Device(cameraId);
    if (!device)
        return LyrErrorNotFound;
    return fn(*device);
}

// A parse error is returned as it is and the driver is not touched. On success, a stopped driver
// keeps the scene for its next Start, and a running one replaces its devices.
LyrErrorType UseScene(LyrErrorType parsed, const sim::SceneDescription& scene)
{
    if (parsed != LyrErrorSuccess)
        return parsed;
    Driver().UseScene(scene);
    return LyrErrorSuccess;
}

} // namespace

LyrErrorType LoadSceneFile(const char* filePath, std::string& message)
{
    if (filePath == nullptr)
        return LyrErrorBadParameter;
    sim::SceneDescription scene;
    return UseScene(sim::SceneParser::ParseFile(filePath, scene, message), scene);
}

LyrErrorType LoadSceneString(const char* sceneJson, std::string& message)
{
    if (sceneJson == nullptr)
        return LyrErrorBadParameter;
    sim::SceneDescription scene;
    return UseScene(sim::SceneParser::ParseText(sceneJson, scene, message), scene);
}

// The built-in scene is loaded like any string, and its parse message is dropped.
LyrErrorType LoadDefaultScene()
{
    std::string message;
    return LoadSceneString(sim::DefaultScene::Json(), message);
}

LyrErrorType AddCamera(const char* cameraJson, std::string& message)
{
    if (cameraJson == nullptr)
        return LyrErrorBadParameter;
    if (!Driver().IsStarted())
        return LyrErrorApiNotStarted;
    sim::CameraDescription camera;
    // The camera is parsed against the current scene, so the check for a started driver must come
    // first.
    if (const LyrErrorType error = sim::SceneParser::ParseCamera(cameraJson, Driver().CurrentScene(), camera, message))
        return error;
    const LyrErrorType error = Driver().AddCamera(camera);
    // Only the duplicate-ID case gets a message here; other errors keep whatever message the
    // parser or driver set.
    if (error == LyrErrorAlready)
        message = "a camera with the ID " + camera.id + " is plugged in already";
    return error;
}

LyrErrorType UnplugCamera(const char* cameraId)
{
    if (cameraId == nullptr)
        return LyrErrorBadParameter;
    if (!Driver().IsStarted())
        return LyrErrorApiNotStarted;
    return Driver().UnplugCamera(cameraId);
}

LyrErrorType PlugCamera(const char* cameraId)
{
    if (cameraId == nullptr)
        return LyrErrorBadParameter;
    if (!Driver().IsStarted())
        return LyrErrorApiNotStarted;
    return Driver().PlugCamera(cameraId);
}

LyrErrorType SetHeldByAnotherApplication(const char* cameraId, bool held)
{
    return WithDevice(cameraId, [&](SimDevice& device) { return device.SetHeldByAnotherApplication(held); });
}

LyrErrorType SetCameraIPConfiguration(const char* cameraId, uint32_t ip, uint32_t subnetMask, uint32_t gateway)
{
    return WithDevice(cameraId, [&](SimDevice& device) {
        // Only GigE Vision cameras have an IP configuration; for other families the result is
        // LyrErrorNotSupported.
        if (device.Description().family != sim::CameraDescription::Family::GigEVision)
            return LyrErrorNotSupported;
        device.SetIPConfiguration(ip, subnetMask, gateway);
        return LyrErrorSuccess;
    });
}

LyrErrorType InjectFault(const char* objectName, const char* operation, LyrErrorType code, int32_t times)
{
    // Rejects a success code and a count of zero. Negative counts are passed on to the driver.
    if (objectName == nullptr || operation == nullptr || code == LyrErrorSuccess || times == 0)
        return LyrErrorBadParameter;
    return Driver().InjectFault(objectName, operation, code, times);
}

LyrErrorType ClearFaults()
{
    return Driver().ClearFaults();
}

LyrErrorType SetLatency(const char* objectName, const char* operation, uint32_t milliseconds)
{
    if (objectName == nullptr || *objectName == '\0')
        return LyrErrorBadParameter;
    // A missing operation is passed on as an empty string, while an empty object name is rejected.
    return Driver().SetLatency(objectName, operation != nullptr ? operation : "", milliseconds);
}

LyrErrorType SetAnswering(const char* cameraId, bool answering)
{
    if (cameraId == nullptr)
        return LyrErrorBadParameter;
    // There is no started check here; the driver itself returns LyrErrorApiNotStarted or
    // LyrErrorNotFound.
    return Driver().SetAnswering(cameraId, answering);
}

LyrErrorType SetStreamFaults(const char* cameraId, const StreamFaults& faults)
{
    return WithDevice(cameraId, [&](SimDevice& device) {
        device.SetStreamFaults(faults);
        return LyrErrorSuccess;
    });
}

LyrErrorType SetManualFrameMode(const char* cameraId, bool manual)
{
    return WithDevice(cameraId, [&](SimDevice& device) {
        device.SetManualFrameMode(manual);
        return LyrErrorSuccess;
    });
}

LyrErrorType StepFrames(const char* cameraId, uint32_t count)
{
    return WithDevice(cameraId, [&](SimDevice& device) {
        device.StepFrames(count);
        return LyrErrorSuccess;
    });
}

LyrErrorType SetInputLineLevel(const char* cameraId, const char* lineName, bool high)
{
    if (lineName == nullptr)
        return LyrErrorBadParameter;
    return WithDevice(cameraId, [&](SimDevice& device) { return device.SetInputLineLevel(lineName, high); });
}

LyrErrorType ForgetKeptValues(uint32_t& removed, std::string& message)
{
    unsigned int count = 0;
    // The count goes through an unsigned int because RemoveAll takes one, and it is then copied to
    // the uint32_t output.
    const LyrErrorType result = sim::DeviceStateFile::RemoveAll(count, message);
    removed = count;
    return result;
}

} // namespace Simulation
} // namespace LyrApi
