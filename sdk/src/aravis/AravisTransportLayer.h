#pragma once

#include "HostNetwork.h"

#include <LyrApi/LyrApiTypes.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace LyrApi {
namespace detail {
class AccessContext;
class FeatureSet;
class ModuleCore;
class ParameterStore;
}
namespace aravis {

// One transport technology of the camera library (GigE Vision or USB3 Vision) as a transport
// layer module: its identity, the discovery interval and, for GigE Vision, forcing an IP
// configuration onto a device chosen by its MAC address.
class AravisTransportLayer
{
public:
    AravisTransportLayer(LyrTransportLayerType type, std::vector<HostNetwork> networks, std::function<void()> discoverNow);
    ~AravisTransportLayer();

    const std::shared_ptr<detail::ModuleCore>& Module() const { return m_pModule; }
    const std::string& Id() const;
    LyrTransportLayerType Type() const { return m_Type; }
    std::chrono::milliseconds DiscoveryInterval() const;
    void Retire();

    static std::string IdOf(LyrTransportLayerType type);

private:
    void Build();
    LyrErrorType ForceIp();

    const LyrTransportLayerType m_Type;
    const std::vector<HostNetwork> m_Networks;
    const std::function<void()> m_DiscoverNow;
    std::shared_ptr<detail::AccessContext> m_pContext;
    std::shared_ptr<detail::ParameterStore> m_pStore;
    std::shared_ptr<detail::FeatureSet> m_pFeatures;
    std::shared_ptr<detail::ModuleCore> m_pModule;
};

} // namespace aravis
} // namespace LyrApi
