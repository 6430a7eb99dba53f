/*
 * Implements the process-wide entry point: a singleton LyrSystem holding a SystemCore built over
 * the shared set of built-in drivers. Each lookup first rejects a null argument, then runs
 * SystemCore's Check, then delegates, and writes its output only on success. Startup and Shutdown
 * pass straight to the core. SelectDrivers acts on the shared driver set directly, and the version
 * and error-text queries need no started system.
 */
#include <LyrApi/LyrSystem.h>

#include "ApiAccess.h"
#include "DriverSet.h"
#include "ErrorText.h"
#include "SystemCore.h"

#include "sim/SimDriver.h"
#ifdef LYR_HAVE_ARAVIS
#include "aravis/AravisDriver.h"
#endif

#include <LyrApi/Camera.h>

namespace LyrApi {

namespace {

// The project's version, which also names the shared library (its major number is the SOVERSION).
constexpr LyrVersionInfo kVersion{LYRAPI_VERSION_MAJOR, LYRAPI_VERSION_MINOR, LYRAPI_VERSION_PATCH};

// The process's drivers: the simulation the control API steers, and real cameras where built in.
const std::shared_ptr<detail::DriverSet>& BuiltInDrivers()
{
    // Built once on first use and shared by SystemCore and SelectDrivers, so a selection changes
    // the very set the core works with.
    static const std::shared_ptr<detail::DriverSet> drivers = [] {
        auto set = std::make_shared<detail::DriverSet>();
        // The simulation driver is always present; the Aravis driver is added only when built with
        // LYR_HAVE_ARAVIS.
        set->Add("sim", sim::SimDriver::Instance());
#ifdef LYR_HAVE_ARAVIS
        set->Add("aravis", std::make_shared<aravis::AravisDriver>());
#endif
        return set;
    }();
    return drivers;
}

} // namespace

LyrSystem& LyrSystem::GetInstance()
{
    // A function-local static: created on first call, destroyed at process exit.
    static LyrSystem instance;
    return instance;
}

LyrSystem::LyrSystem()
    : m_pCore(std::make_unique<detail::SystemCore>(BuiltInDrivers()))
{
}

LyrSystem::~LyrSystem() = default;

detail::SystemCore& detail::ApiAccess::System()
{
    // Goes through GetInstance, so the first use from anywhere in the SDK creates the system.
    return *LyrSystem::GetInstance().m_pCore;
}

LyrErrorType LyrSystem::GetLastErrorText(std::string& text) const
{
    // Runs without Check, so it also works before Startup or after a failed one.
    text = detail::ErrorText::Last();
    return LyrErrorSuccess;
}

LyrErrorType LyrSystem::QueryVersion(LyrVersionInfo& version) const
{
    version = kVersion;
    return LyrErrorSuccess;
}

LyrErrorType LyrSystem::SelectDrivers(const char* names)
{
    if (names == nullptr)
        return LyrErrorBadParameter;
    // No Check here, so drivers can be chosen before Startup; what the names mean is up to
    // DriverSet.
    BuiltInDrivers()->Select(names);
    return LyrErrorSuccess;
}

LyrErrorType LyrSystem::Startup()
{
    return m_pCore->Startup();
}

LyrErrorType LyrSystem::Shutdown()
{
    return m_pCore->Shutdown();
}

LyrErrorType LyrSystem::GetTransportLayers(TransportLayerPtrVector& transportLayers) const
{
    if (const LyrErrorType error = m_pCore->Check("GetTransportLayers"))
        return error;
    TransportLayerPtrVector found = m_pCore->TransportLayers();
    // No transport layers at all is reported as LyrErrorNoTL, unlike GetInterfaces and GetCameras,
    // which succeed with an empty list.
    if (found.empty())
        return LyrErrorNoTL;
    transportLayers = std::move(found);
    return LyrErrorSuccess;
}

LyrErrorType LyrSystem::GetTransportLayerByID(const char* id, TransportLayerPtr& transportLayer) const
{
    if (id == nullptr)
        return LyrErrorBadParameter;
    if (const LyrErrorType error = m_pCore->Check("GetTransportLayerByID"))
        return error;
    TransportLayerPtr found = m_pCore->TransportLayerById(id);
    if (!found)
        return LyrErrorNotFound;
    transportLayer = std::move(found);
    return LyrErrorSuccess;
}

LyrErrorType LyrSystem::GetInterfaces(InterfacePtrVector& interfaces) const
{
    if (const LyrErrorType error = m_pCore->Check("GetInterfaces"))
        return error;
    interfaces = m_pCore->Interfaces();
    return LyrErrorSuccess;
}

LyrErrorType LyrSystem::GetInterfaceByID(const char* id, InterfacePtr& interfacePtr) const
{
    if (id == nullptr)
        return LyrErrorBadParameter;
    if (const LyrErrorType error = m_pCore->Check("GetInterfaceByID"))
        return error;
    InterfacePtr found = m_pCore->InterfaceById(id);
    if (!found)
        return LyrErrorNotFound;
    interfacePtr = std::move(found);
    return LyrErrorSuccess;
}

LyrErrorType LyrSystem::GetCameras(CameraPtrVector& cameras) const
{
    if (const LyrErrorType error = m_pCore->Check("GetCameras"))
        return error;
    cameras = m_pCore->Cameras();
    return LyrErrorSuccess;
}

LyrErrorType LyrSystem::GetCameraByID(const char* idIpOrMac, CameraPtr& camera) const
{
    if (idIpOrMac == nullptr)
        return LyrErrorBadParameter;
    if (const LyrErrorType error = m_pCore->Check("GetCameraByID"))
        return error;
    CameraPtr found = m_pCore->FindCamera(idIpOrMac);
    if (!found)
        return LyrErrorNotFound;
    camera = std::move(found);
    return LyrErrorSuccess;
}

LyrErrorType LyrSystem::OpenCameraByID(const char* idIpOrMac, LyrAccessModeType accessMode, CameraPtr& camera)
{
    CameraPtr found;
    // The lookup's errors (null ID, SDK not started, not found) are returned unchanged.
    if (const LyrErrorType error = GetCameraByID(idIpOrMac, found))
        return error;
    if (const LyrErrorType error = found->Open(accessMode))
        return error;
    // The camera is handed out only after Open succeeds, so a failed open leaves the caller's
    // pointer untouched.
    camera = std::move(found);
    return LyrErrorSuccess;
}

LyrErrorType LyrSystem::RegisterCameraListObserver(const ICameraListObserverPtr& observer)
{
    if (const LyrErrorType error = m_pCore->Check("RegisterCameraListObserver"))
        return error;
    // Duplicate and null observers are handled by CameraList.
    return m_pCore->CameraList().Register(observer);
}

LyrErrorType LyrSystem::UnregisterCameraListObserver(const ICameraListObserverPtr& observer)
{
    if (const LyrErrorType error = m_pCore->Check("UnregisterCameraListObserver"))
        return error;
    return m_pCore->CameraList().Unregister(observer);
}

} // namespace LyrApi
