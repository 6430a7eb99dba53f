#pragma once

#include "HostNetwork.h"

#include <LyrApi/LyrApiTypes.h>

#include <functional>
#include <memory>
#include <string>

namespace LyrApi {
namespace detail {
class AccessContext;
class FeatureSet;
class ModuleCore;
}
namespace sim {
class ParameterStore;
class SimFeatureBuilder;
}
namespace aravis {

// An interface module: for GigE Vision one network of this machine, with its address and the
// action command sent on it; for USB3 Vision the machine's USB buses as one.
class AravisInterface
{
public:
    // network is used for GigE Vision only.
    AravisInterface(LyrTransportLayerType type, const std::string& transportLayerId, const HostNetwork& network,
                    std::function<void()> discoverNow, std::function<int64_t(const std::string& interfaceId)> deviceCount);
    ~AravisInterface();

    const std::shared_ptr<detail::ModuleCore>& Module() const { return m_pModule; }
    const std::string& Id() const;
    const HostNetwork& Network() const { return m_Network; }
    void Retire();

private:
    void Build();
    void BuildGigE(sim::SimFeatureBuilder& builder);
    LyrErrorType SendAction();

    const LyrTransportLayerType m_Type;
    const HostNetwork m_Network;
    const std::function<void()> m_DiscoverNow;
    const std::function<int64_t(const std::string& interfaceId)> m_DeviceCount;
    std::shared_ptr<detail::AccessContext> m_pContext;
    std::shared_ptr<sim::ParameterStore> m_pStore;
    std::shared_ptr<detail::FeatureSet> m_pFeatures;
    std::shared_ptr<detail::ModuleCore> m_pModule;
};

} // namespace aravis
} // namespace LyrApi
