#pragma once

#include "SceneDescription.h"

#include "core/ParameterStore.h"

#include <LyrCommon/LyrCommonTypes.h>

#include <memory>
#include <vector>

namespace LyrApi {
namespace detail {
class AccessContext;
class FeatureSet;
class ModuleCore;
} // namespace detail
namespace sim {

class SimInterface;

// A simulated transport layer: its identity features, its interface list and, for GigE Vision
// and mixed transport layers, Force IP by MAC address on any of its interfaces.
class SimTransportLayer
{
public:
    explicit SimTransportLayer(TransportLayerDescription description);
    ~SimTransportLayer();

    const TransportLayerDescription& Description() const { return m_Description; }
    const std::shared_ptr<detail::ModuleCore>& Module() const { return m_pModule; }
    void AddInterface(const std::shared_ptr<SimInterface>& iface);
    void Retire();

private:
    void Build();
    LyrErrorType ForceIP();

    const TransportLayerDescription m_Description;
    std::shared_ptr<detail::AccessContext> m_pContext;
    std::shared_ptr<detail::ParameterStore> m_pStore;
    std::shared_ptr<detail::FeatureSet> m_pFeatures;
    std::shared_ptr<detail::ModuleCore> m_pModule;
    // Guarded by the context's lock.
    std::vector<std::shared_ptr<SimInterface>> m_Interfaces;
};

} // namespace sim
} // namespace LyrApi
