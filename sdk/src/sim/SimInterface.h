#pragma once

#include "SceneDescription.h"

#include "core/ParameterStore.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace LyrApi {
namespace detail {
class AccessContext;
class FeatureSet;
class ModuleCore;
class ModuleFeatureBuilder;
} // namespace detail
namespace sim {

class SimDevice;

// A simulated interface (network port, USB host controller, CSI-2 port): its device list with
// per-device information behind DeviceSelector, Force IP by device and, on GigE interfaces,
// action commands.
class SimInterface
{
public:
    SimInterface(InterfaceDescription description, const std::string& transportLayerId);
    ~SimInterface();

    const InterfaceDescription& Description() const { return m_Description; }
    const std::shared_ptr<detail::ModuleCore>& Module() const { return m_pModule; }

    void AddDevice(const std::shared_ptr<SimDevice>& device);
    void RemoveDevice(const std::string& deviceId);
    std::vector<std::shared_ptr<SimDevice>> Devices() const;
    void Retire();

private:
    void Build();
    void BuildGigE(detail::ModuleFeatureBuilder& builder);
    // Locked: the device DeviceSelector points at, or null.
    std::shared_ptr<SimDevice> SelectedDevice() const;
    LyrErrorType SendAction();

    const InterfaceDescription m_Description;
    std::shared_ptr<detail::AccessContext> m_pContext;
    std::shared_ptr<detail::ParameterStore> m_pStore;
    std::shared_ptr<detail::FeatureSet> m_pFeatures;
    std::shared_ptr<detail::ModuleCore> m_pModule;
    // Guarded by the context's lock: the devices found by the last discovery (plugging and
    // DeviceUpdateList both discover).
    std::vector<std::shared_ptr<SimDevice>> m_Devices;
};

} // namespace sim
} // namespace LyrApi
