#pragma once

#include "HostNetwork.h"

#include <LyrApi/LyrApiTypes.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace LyrApi {
namespace detail {
class AccessContext;
class FeatureSet;
class ModuleCore;
class ModuleFeatureBuilder;
class ParameterStore;
}
namespace aravis {

class AravisDevice;

// An interface module: for GigE Vision one network of this machine, with its address and the
// action command sent on it; for USB3 Vision the machine's USB buses as one. Like every interface
// it shows the identity and address of the device DeviceSelector picks among those found on it.
class AravisInterface
{
public:
    using DeviceList = std::function<std::vector<std::shared_ptr<AravisDevice>>(const std::string& interfaceId)>;

    // network is used for GigE Vision only.
    AravisInterface(LyrTransportLayerType type, const std::string& transportLayerId, const HostNetwork& network,
                    std::function<void()> discoverNow, DeviceList devices);
    ~AravisInterface();

    const std::shared_ptr<detail::ModuleCore>& Module() const { return m_pModule; }
    const std::string& Id() const;
    const HostNetwork& Network() const { return m_Network; }
    void Retire();

private:
    void Build();
    void BuildSelectedDevice(detail::ModuleFeatureBuilder& builder);
    void BuildGigE(detail::ModuleFeatureBuilder& builder);
    std::shared_ptr<AravisDevice> SelectedDevice() const;
    LyrErrorType SendAction();

    const LyrTransportLayerType m_Type;
    const HostNetwork m_Network;
    const std::function<void()> m_DiscoverNow;
    const DeviceList m_Devices;
    std::shared_ptr<detail::AccessContext> m_pContext;
    std::shared_ptr<detail::ParameterStore> m_pStore;
    std::shared_ptr<detail::FeatureSet> m_pFeatures;
    std::shared_ptr<detail::ModuleCore> m_pModule;
};

} // namespace aravis
} // namespace LyrApi
