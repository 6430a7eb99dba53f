/*
 * A process-wide simulated driver that turns a scene description into transport layers, interfaces
 * and cameras and registers them with a driver host, then lets tests plug and unplug cameras, swap
 * the whole scene and inject faults or delays through that host. Two locks work together:
 * m_ControlMutex serializes operations that change the topology (start, stop, scene change, add,
 * plug, unplug), while m_Mutex guards only the maps, the scene and the host pointer. m_Mutex is
 * released before any call into the host, a device or an interface. Start must succeed before
 * cameras can be plugged or faults set; Stop tears everything down.
 */
#include "SimDriver.h"

#include "DefaultScene.h"
#include "DeviceStateFile.h"
#include "SceneParser.h"
#include "SimDevice.h"
#include "SimInterface.h"
#include "SimTransportLayer.h"

#include "core/Diagnostics.h"
#include "core/DeviceDelays.h"
#include "core/FaultInjector.h"

#include <cstdlib>

namespace LyrApi {
namespace sim {

// The function-local static is created once on first call, with initialization that is thread-safe
// in C++11, and lives until program exit.
const std::shared_ptr<SimDriver>& SimDriver::Instance()
{
    static const std::shared_ptr<SimDriver> instance = std::make_shared<SimDriver>();
    return instance;
}

SimDriver::SimDriver() = default;

SimDriver::~SimDriver()
{
    // Safe on a driver that never started: TearDown skips the host while the pointer is null, and
    // the maps are empty.
    Stop();
}

// Scene precedence: a scene given to UseScene before Start wins; otherwise the file named by
// LYR_SIM_SCENE if set and non-empty; otherwise the built-in default JSON. On a parse error the
// host is not stored, so IsStarted stays false.
LyrErrorType SimDriver::Start(detail::DriverHost& host)
{
    std::lock_guard<std::mutex> control(m_ControlMutex);
    SceneDescription scene;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        scene = m_Scene;
        if (!m_HasChosenScene)
        {
            std::string message;
            const char* path = std::getenv("LYR_SIM_SCENE");
            const LyrErrorType error = path != nullptr && path[0] != '\0' ? SceneParser::ParseFile(path, scene, message)
                                                                          : SceneParser::ParseText(DefaultScene::Json(), scene, message);
            if (error != LyrErrorSuccess)
            {
                detail::Diagnostics::Report("scene not loaded: %s", message.c_str());
                return error;
            }
        }
        m_pHost = &host;
    }
    // In Reset mode, every kept camera state file is removed before any camera is built, so
    // openers do not load values from earlier runs. A removal failure is only reported and start
    // continues.
    if (DeviceStateFile::ModeFromEnvironment() == DeviceStateFile::Mode::Reset)
    {
        unsigned int removed = 0;
        std::string message;
        if (DeviceStateFile::RemoveAll(removed, message) != LyrErrorSuccess)
            detail::Diagnostics::Report("kept camera values not forgotten: %s", message.c_str());
    }
    // Called outside m_Mutex because Build takes that lock itself and then calls into the host.
    Build(scene);
    return LyrErrorSuccess;
}

void SimDriver::Stop()
{
    std::lock_guard<std::mutex> control(m_ControlMutex);
    // TearDown runs before the host is cleared because it reads m_pHost to call RemoveAll.
    TearDown();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_pHost = nullptr;
    // Forgetting unplugged cameras keeps PlugCamera from reviving them after a restart.
    m_Unplugged.clear();
}

bool SimDriver::IsStarted() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_pHost != nullptr;
}

// When stopped, this only stores the scene for the next Start. When running, it replaces the live
// devices: tear down, forget unplugged cameras, then rebuild. Either way, m_HasChosenScene stops
// Start from reading the environment or the default.
void SimDriver::UseScene(const SceneDescription& scene)
{
    std::lock_guard<std::mutex> control(m_ControlMutex);
    bool running = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_HasChosenScene = true;
        running = m_pHost != nullptr;
        if (!running)
            m_Scene = scene;
    }
    if (!running)
        return;
    TearDown();
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Unplugged.clear();
    }
    Build(scene);
}

SceneDescription SimDriver::CurrentScene() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Scene;
}

// Runs only after m_pHost has been set. Objects are created under m_Mutex and registered with the
// host afterwards. Each transport layer is registered before its interfaces, and interfaces before
// cameras, because Plug looks each camera's interfaces up in m_Interfaces.
void SimDriver::Build(const SceneDescription& scene)
{
    detail::DriverHost* host = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Scene = scene;
        host = m_pHost;
        for (const TransportLayerDescription& description : scene.transportLayers)
        {
            auto tl = std::make_shared<SimTransportLayer>(description);
            for (const InterfaceDescription& interfaceDescription : description.interfaces)
            {
                auto iface = std::make_shared<SimInterface>(interfaceDescription, description.id);
                tl->AddInterface(iface);
                m_Interfaces[interfaceDescription.id] = iface;
            }
            m_TransportLayers.push_back(tl);
        }
    }
    for (const auto& tl : m_TransportLayers)
    {
        host->AddTransportLayer(tl->Module());
        for (const InterfaceDescription& interfaceDescription : tl->Description().interfaces)
            host->AddInterface(m_Interfaces[interfaceDescription.id]->Module());
    }
    for (const CameraDescription& camera : scene.cameras)
        Plug(camera);
}

// Swapping the containers out under the lock empties the members at once. Host removal and
// retiring then run without the lock, in reverse order of building: devices, interfaces, transport
// layers.
void SimDriver::TearDown()
{
    detail::DriverHost* host = nullptr;
    std::map<std::string, std::shared_ptr<SimDevice>> devices;
    std::vector<std::shared_ptr<SimTransportLayer>> transportLayers;
    std::map<std::string, std::shared_ptr<SimInterface>> interfaces;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        host = m_pHost;
        devices.swap(m_Devices);
        transportLayers.swap(m_TransportLayers);
        interfaces.swap(m_Interfaces);
    }
    if (host != nullptr)
        host->RemoveAll();
    for (auto& [id, device] : devices)
        device->Retire();
    for (auto& [id, iface] : interfaces)
        iface->Retire();
    for (auto& tl : transportLayers)
        tl->Retire();
}

// The caller holds m_ControlMutex. This returns early with nothing changed when not started, when
// the id is already plugged, or when any listed interface id is unknown. The device takes its
// subnet and mask from the first listed interface.
LyrErrorType SimDriver::Plug(const CameraDescription& camera)
{
    detail::DriverHost* host = nullptr;
    std::shared_ptr<SimDevice> device;
    std::vector<std::shared_ptr<SimInterface>> interfaces;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        host = m_pHost;
        if (host == nullptr)
            return LyrErrorApiNotStarted;
        if (m_Devices.count(camera.id) != 0)
            return LyrErrorAlready;
        for (const std::string& id : camera.interfaces)
        {
            const auto it = m_Interfaces.find(id);
            if (it == m_Interfaces.end())
                return LyrErrorBadParameter;
            interfaces.push_back(it->second);
        }
        const InterfaceDescription& network = interfaces.front()->Description();
        device = std::make_shared<SimDevice>(camera, network.subnet, network.subnetMask, *host);
        device->Build();
        m_Devices[camera.id] = device;
        // Keeps an id from being in both m_Devices and m_Unplugged.
        m_Unplugged.erase(camera.id);
    }
    for (const auto& iface : interfaces)
        iface->AddDevice(device);
    host->AddDevice(device, camera.interfaces);
    return LyrErrorSuccess;
}

// The camera joins m_Scene only when plugging succeeded, so CurrentScene lists it.
LyrErrorType SimDriver::AddCamera(const CameraDescription& camera)
{
    std::lock_guard<std::mutex> control(m_ControlMutex);
    const LyrErrorType error = Plug(camera);
    if (error == LyrErrorSuccess)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Scene.cameras.push_back(camera);
    }
    return error;
}

LyrErrorType SimDriver::UnplugCamera(const std::string& cameraId)
{
    std::lock_guard<std::mutex> control(m_ControlMutex);
    detail::DriverHost* host = nullptr;
    std::shared_ptr<SimDevice> device;
    std::vector<std::shared_ptr<SimInterface>> interfaces;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto it = m_Devices.find(cameraId);
        if (it == m_Devices.end())
            return LyrErrorNotFound;
        device = it->second;
        m_Devices.erase(it);
        // The description is kept so PlugCamera can bring the same camera back. m_Scene still
        // lists the camera.
        m_Unplugged[cameraId] = device->Description();
        host = m_pHost;
        for (const std::string& id : device->Description().interfaces)
            interfaces.push_back(m_Interfaces[id]);
    }
    // The device is detached from its interfaces and the host before it is retired.
    for (const auto& iface : interfaces)
        iface->RemoveDevice(cameraId);
    host->RemoveDevice(cameraId);
    device->Retire();
    return LyrErrorSuccess;
}

LyrErrorType SimDriver::PlugCamera(const std::string& cameraId)
{
    std::lock_guard<std::mutex> control(m_ControlMutex);
    CameraDescription camera;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto it = m_Unplugged.find(cameraId);
        if (it == m_Unplugged.end())
            return m_Devices.count(cameraId) != 0 ? LyrErrorAlready : LyrErrorNotFound;
        camera = it->second;
    }
    return Plug(camera);
}

// Returns nullptr for unknown or currently unplugged cameras.
std::shared_ptr<SimDevice> SimDriver::Device(const std::string& cameraId) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Devices.find(cameraId);
    return it == m_Devices.end() ? nullptr : it->second;
}

// This and the next two methods forward to the host's fault and delay settings and need a started
// driver.
LyrErrorType SimDriver::InjectFault(const std::string& objectName, const std::string& operation, LyrErrorType code,
                                    int32_t times)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_pHost == nullptr)
        return LyrErrorApiNotStarted;
    m_pHost->Faults().Add(objectName, operation, code, times);
    return LyrErrorSuccess;
}

LyrErrorType SimDriver::ClearFaults()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_pHost == nullptr)
        return LyrErrorApiNotStarted;
    m_pHost->Faults().Clear();
    return LyrErrorSuccess;
}

LyrErrorType SimDriver::SetLatency(const std::string& objectName, const std::string& operation, uint32_t milliseconds)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_pHost == nullptr)
        return LyrErrorApiNotStarted;
    m_pHost->Delays().SetLatency(objectName, operation, milliseconds);
    return LyrErrorSuccess;
}

LyrErrorType SimDriver::SetAnswering(const std::string& cameraId, bool answering)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_pHost == nullptr)
        return LyrErrorApiNotStarted;
    // Only a currently plugged camera can have its answering changed.
    if (m_Devices.count(cameraId) == 0)
        return LyrErrorNotFound;
    m_pHost->Delays().SetAnswering(cameraId, answering);
    return LyrErrorSuccess;
}

} // namespace sim
} // namespace LyrApi
