#pragma once

// Control of the built-in simulated devices, for tests and demonstrations. Everything here acts
// on the running SDK (LyrErrorApiNotStarted otherwise) except the scene loaders, which before
// Startup choose the scene that Startup will use.
//
// Scene files are JSON; see the SDK's README section for the format. The environment variable
// LYR_SIM_SCENE names a scene file that Startup loads instead of the built-in scene.

#include <LyrApi/LyrApiExport.h>
#include <LyrApi/LyrApiTypes.h>

#include <cstdint>
#include <string>

namespace LyrApi {
namespace Simulation {

// Replaces the whole scene. A scene that cannot be read or is invalid changes nothing and
// returns LyrErrorNotFound (missing file), LyrErrorXml (not JSON) or LyrErrorBadParameter (JSON
// that is not a valid scene), with the reason in "message". While started, cameras that leave
// are reported "removed" and the new ones "added".
LYRAPI_EXPORT LyrErrorType LoadSceneFile(const char* filePath, std::string& message);
LYRAPI_EXPORT LyrErrorType LoadSceneString(const char* sceneJson, std::string& message);
// Back to the built-in scene.
LYRAPI_EXPORT LyrErrorType LoadDefaultScene();

// Adds a device described like one entry of a scene's "cameras" list; observers see "added".
LYRAPI_EXPORT LyrErrorType AddCamera(const char* cameraJson, std::string& message);
// Unplugs a device (all its Camera objects): open ones are closed by force, observers see
// "removed". PlugCamera brings an unplugged device back ("added").
LYRAPI_EXPORT LyrErrorType UnplugCamera(const char* cameraId);
LYRAPI_EXPORT LyrErrorType PlugCamera(const char* cameraId);

// Another application takes or releases full access to the device. While it holds the device,
// this process is permitted read-only access. Taking fails with LyrErrorInvalidAccess while this
// process holds full access. Observers see "changed".
LYRAPI_EXPORT LyrErrorType SetHeldByAnotherApplication(const char* cameraId, bool held);
// Changes the device's current IPv4 configuration (addresses in host order: 192.168.0.1 is
// 0xC0A80001), as a DHCP lease would. Observers see "changed".
LYRAPI_EXPORT LyrErrorType SetCameraIPConfiguration(const char* cameraId, uint32_t ip, uint32_t subnetMask, uint32_t gateway);

// Makes an operation fail with "code": "times" times, or always when times is negative.
// objectName is "System", a transport-layer ID, an interface ID, a camera ID (every camera
// object of that device) or extended ID, or for a feature its name ("Width") or its module's ID
// + "/" + its name ("DEV_0242AC1E0001/Width"). operation is the public operation's name
// ("Open", "GetCameras", "SetValue", "RunCommand", "AnnounceFrame", ...).
LYRAPI_EXPORT LyrErrorType InjectFault(const char* objectName, const char* operation, LyrErrorType code, int32_t times = -1);
LYRAPI_EXPORT LyrErrorType ClearFaults();

// Makes the device operations of an object take "milliseconds" longer: feature value reads and
// writes, ranges, commands and IsCommandDone, Open/Close, ReadMemory/WriteMemory, Start/EndCapture,
// and each feature that SaveSettings reads or LoadSettings writes. objectName names the object as
// for InjectFault; a camera ID covers the features of that device too. A null or empty operation
// means every operation. Zero removes the latency set for that object and operation. Where
// several match, the longest counts. Metadata (names, flags, entries) stays instant, as it comes
// from the description the SDK holds.
LYRAPI_EXPORT LyrErrorType SetLatency(const char* objectName, const char* operation, uint32_t milliseconds);
// A device that stops answering: its device operations (as for SetLatency, Force IP included)
// wait the SDK's device timeout of 500 ms and fail with LyrErrorTimeout, until it answers again.
// Close still releases the camera after the wait. LyrErrorNotFound for a device not plugged in.
LYRAPI_EXPORT LyrErrorType SetAnswering(const char* cameraId, bool answering);

struct StreamFaults
{
    uint32_t incompleteEvery = 0;   // every n-th frame is delivered incomplete (0: never)
    uint32_t stallEvery = 0;        // every n-th frame is held back ...
    uint32_t stallMilliseconds = 0; // ... for this long before it is delivered
    uint32_t extraPayloadBytes = 0; // the device sends this much more than PayloadSize says
    uint32_t dropEvery = 0;         // every n-th frame is lost on the way: its frame ID is used,
                                    // nothing is delivered (0: never)
};
LYRAPI_EXPORT LyrErrorType SetStreamFaults(const char* cameraId, const StreamFaults& faults);

// In manual mode the device ignores its frame rate and trigger settings and produces a frame
// only for each step. StepFrames returns at once; the frames are delivered on the camera's
// delivery thread as usual (a step with no queued frame counts as an underrun).
LYRAPI_EXPORT LyrErrorType SetManualFrameMode(const char* cameraId, bool manual);
LYRAPI_EXPORT LyrErrorType StepFrames(const char* cameraId, uint32_t count);

// An external signal drives an input line ("Line0"...) high or low. The triggers whose source is
// that line (or "InputLines" with the line routed to the trigger) fire as their activation says.
// LyrErrorBadParameter for an unknown line, LyrErrorInvalidAccess for a line that is an output.
LYRAPI_EXPORT LyrErrorType SetInputLineLevel(const char* cameraId, const char* lineName, bool high);
// Simulated cameras keep their changed feature values between processes while the machine runs,
// in files beside their cross-process locks (LYR_SIM_STATE=reset forgets them when the SDK starts,
// LYR_SIM_STATE=off neither reads nor writes them). This forgets them now; it works whether the
// SDK runs or not, and cameras already built keep their values until the next start. "removed"
// tells how many files went; LyrErrorIO with the reason in "message" when one could not.
LYRAPI_EXPORT LyrErrorType ForgetKeptValues(uint32_t& removed, std::string& message);

} // namespace Simulation
} // namespace LyrApi
