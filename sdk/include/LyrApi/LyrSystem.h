#pragma once

#include <LyrApi/LyrApiExport.h>
#include <LyrApi/LyrApiTypes.h>
#include <LyrApi/SharedPointerDefines.h>

#include <memory>
#include <string>

namespace LyrApi {

// Entry point of the SDK: one per process. Every call but QueryVersion, Startup and Shutdown
// fails with LyrErrorApiNotStarted before Startup and after Shutdown.
//
// Threads: Startup starts the SDK's own threads (the notification thread, which calls every
// ICameraListObserver and IFeatureObserver, and a timer thread for device-side timing); each
// capturing camera adds a delivery thread. Shutdown closes every open camera, stops capture and
// joins every SDK thread before it returns. It must not be called from inside a callback
// (LyrErrorInvalidCall).
class LYRAPI_EXPORT LyrSystem
{
public:
    static LyrSystem& GetInstance();

    LyrSystem(const LyrSystem&) = delete;
    LyrSystem& operator=(const LyrSystem&) = delete;

    LyrErrorType QueryVersion(LyrVersionInfo& version) const;

    // Chooses the drivers the next Startup runs: comma-separated names, "sim" (simulated
    // cameras) and "aravis" (GigE Vision and USB3 Vision cameras); empty chooses every driver
    // built in, which is also the default. The environment variable LYR_DRIVERS, when set,
    // overrides the choice. While the SDK runs, the running drivers stay until Shutdown.
    LyrErrorType SelectDrivers(const char* names);

    // Loads the device scene and discovers transport layers, interfaces and cameras. A second
    // call while started succeeds and changes nothing. Fails when the scene named by the
    // environment variable LYR_SIM_SCENE cannot be loaded (the reason goes to standard error).
    LyrErrorType Startup();
    // Safe without Startup and when called twice.
    LyrErrorType Shutdown();

    LyrErrorType GetTransportLayers(TransportLayerPtrVector& transportLayers) const;
    LyrErrorType GetTransportLayerByID(const char* id, TransportLayerPtr& transportLayer) const;
    LyrErrorType GetInterfaces(InterfacePtrVector& interfaces) const;
    LyrErrorType GetInterfaceByID(const char* id, InterfacePtr& interfacePtr) const;
    // Every camera of every transport layer; a device seen through two transport layers appears
    // twice.
    LyrErrorType GetCameras(CameraPtrVector& cameras) const;
    // Accepts a camera ID, an extended ID, an IPv4 address ("169.254.1.2") or a MAC address
    // (":" or "-" separated, either case). The first matching camera wins.
    LyrErrorType GetCameraByID(const char* idIpOrMac, CameraPtr& camera) const;
    LyrErrorType OpenCameraByID(const char* idIpOrMac, LyrAccessModeType accessMode, CameraPtr& camera);

    // The camera library's own words for the last failure of a feature access or an open made
    // on this thread ("GigE Vision device timeout", the reason a stream cannot be made), to go
    // with the error code; empty when that failure came with none. Works also before Startup.
    LyrErrorType GetLastErrorText(std::string& text) const;

    // The SDK keeps the observer until it is unregistered or the SDK shuts down. See
    // ICameraListObserver for thread and order.
    LyrErrorType RegisterCameraListObserver(const ICameraListObserverPtr& observer);
    LyrErrorType UnregisterCameraListObserver(const ICameraListObserverPtr& observer);

private:
    friend class detail::ApiAccess;

    LYRAPI_INTERNAL LyrSystem();
    LYRAPI_INTERNAL ~LyrSystem();

    std::unique_ptr<detail::SystemCore> m_pCore;
};

} // namespace LyrApi
