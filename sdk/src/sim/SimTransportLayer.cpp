/*
 * Builds one simulated transport layer as a feature module: constant identity strings, an
 * interface list browsed by InterfaceSelector, and Force IP by MAC address on GigE Vision and
 * mixed layers. The owner adds interfaces with AddInterface under the context's mutex. ForceIP
 * searches the devices of every interface in the order the interfaces were added. Retire, which
 * the destructor also calls, retires the context and then empties the interface list under its
 * lock.
 */
#include "SimTransportLayer.h"

#include "SimDevice.h"
#include "SimInterface.h"

#include "core/AccessContext.h"
#include "core/FeatureSet.h"
#include "core/ModuleCore.h"
#include "core/ModuleFeatureBuilder.h"

#include <algorithm>

namespace LyrApi {
namespace sim {

using detail::ModuleFeatureBuilder;
using detail::ParameterStore;

namespace {

// Any type not listed, including types added later, is reported as "Custom".
std::string TypeText(LyrTransportLayerType type)
{
    switch (type)
    {
    case LyrTransportLayerTypeGEV: return "GEV";
    case LyrTransportLayerTypeU3V: return "U3V";
    case LyrTransportLayerTypeMixed: return "Mixed";
    default: return "Custom";
    }
}

} // namespace

// The module, with its path "lyrsim:" followed by the ID, must exist before Build, because the
// TLPath feature is read from m_pModule->Info().path.
SimTransportLayer::SimTransportLayer(TransportLayerDescription description)
    : m_Description(std::move(description))
    , m_pContext(std::make_shared<detail::AccessContext>(detail::AccessContext::Kind::Module, m_Description.id))
    , m_pStore(std::make_shared<ParameterStore>())
    , m_pFeatures(std::make_shared<detail::FeatureSet>(m_pContext))
{
    detail::ModuleInfo info;
    info.id = m_Description.id;
    info.name = m_Description.name;
    info.model = m_Description.model;
    info.vendor = m_Description.vendor;
    info.version = m_Description.version;
    info.path = "lyrsim:" + m_Description.id;
    info.type = m_Description.type;
    m_pModule = std::make_shared<detail::ModuleCore>(info, m_pFeatures);
    Build();
}

SimTransportLayer::~SimTransportLayer()
{
    Retire();
}

void SimTransportLayer::Retire()
{
    m_pContext->Retire();
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    m_Interfaces.clear();
}

void SimTransportLayer::AddInterface(const std::shared_ptr<SimInterface>& iface)
{
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    m_Interfaces.push_back(iface);
}

void SimTransportLayer::Build()
{
    ModuleFeatureBuilder builder(m_pFeatures, m_pStore);
    SimTransportLayer* const self = this;
    builder.SetCategory("/SystemInformation");
    // Each identity string is copied into its getter, so the feature reports the value from
    // construction time. The builder reference is used only while Build runs.
    const auto constant = [&builder](const std::string& name, const std::string& text, const std::string& description) {
        builder.String(builder.Info(name, description), {[text] { return text; }, {}, 128});
    };
    constant("TLVendorName", m_Description.vendor, "Manufacturer of the transport layer.");
    constant("TLModelName", m_Description.model, "Model of the transport layer.");
    constant("TLID", m_Description.id, "Identifier of the transport layer.");
    constant("TLPath", m_pModule->Info().path, "Where the transport layer comes from.");
    constant("TLType", TypeText(m_Description.type), "Transport technology.");
    constant("TLVersion", m_Description.version, "Version of the transport layer.");

    builder.SetCategory("/InterfaceEnumeration");
    // Resets only the selector to 0; the interface list stays the same.
    builder.Command(builder.Info("InterfaceUpdateList", "Looks for the interfaces again."), {[self] {
                                                                                              // The simulated interfaces are fixed
                                                                                              // by the scene; a search finds them
                                                                                              // again and restarts the selection.
                                                                                              self->m_pStore->Int("InterfaceSelector") = 0;
                                                                                              return LyrErrorSuccess;
                                                                                          },
                                                                                          {}});
    // The setter stores any index. The reported range is 0 to size − 1, or 0 to 0 with no
    // interfaces. For example, two interfaces give 0..1.
    builder.Integer(builder.Info("InterfaceSelector", "Interface whose ID InterfaceID shows."),
                    {[self] { return self->m_pStore->Int("InterfaceSelector"); },
                     [self](int64_t index) {
                         self->m_pStore->Int("InterfaceSelector") = index;
                         return LyrErrorSuccess;
                     },
                     [] { return int64_t(0); }, [self] { return std::max<int64_t>(int64_t(self->m_Interfaces.size()) - 1, 0); }, {}})
        ->SetSelectedNames({"InterfaceID"});
    builder.String(builder.Info("InterfaceID", "Identifier of the selected interface."),
                   {[self] {
                        const size_t index = static_cast<size_t>(self->m_pStore->Int("InterfaceSelector"));
                        // Gives an empty string when the selector is at or past the end of the
                        // list.
                        return index < self->m_Interfaces.size() ? self->m_Interfaces[index]->Description().id : std::string();
                    },
                    {}, 64});

    // U3V and custom layers stop here and get no Force IP features.
    if (m_Description.type != LyrTransportLayerTypeGEV && m_Description.type != LyrTransportLayerTypeMixed)
        return;
    builder.SetCategory("/GigEVision/ForceIP");
    auto macInfo = builder.Info("GevDeviceForceMACAddress", "MAC address of the device that GevDeviceForceIP addresses.");
    macInfo.representation = "MACAddress";
    // The target MAC is limited to 48 bits. ForceIP compares it exactly with each device's MAC.
    builder.IntValue(macInfo, ModuleFeatureBuilder::Fixed("GevDeviceForceMACAddress"), 0, 0xFFFFFFFFFFFFll);
    for (const char* name : {"GevDeviceForceIPAddress", "GevDeviceForceSubnetMask", "GevDeviceForceGateway"})
    {
        auto info = builder.Info(name, "Address configuration that GevDeviceForceIP sends.");
        info.representation = "IPV4Address";
        builder.IntValue(info, ModuleFeatureBuilder::Fixed(name), 0, 0xFFFFFFFFll);
    }
    builder.Command(builder.Info("GevDeviceForceIP", "Gives the device with the MAC address above the address configuration above."),
                    {[self] { return self->ForceIP(); }, {}});
}

// Checks interfaces in the order they were added, and the devices within each as copied by
// Devices(). The first device whose NetworkAddress succeeds and whose MAC matches gets the
// configuration, and its result is returned. Unlike the interface's action command, this does not
// check whether the device is reachable. Devices without a network address are skipped.
LyrErrorType SimTransportLayer::ForceIP()
{
    ParameterStore& store = *m_pStore;
    const uint64_t mac = static_cast<uint64_t>(store.Int("GevDeviceForceMACAddress"));
    for (const auto& iface : m_Interfaces)
    {
        for (const auto& device : iface->Devices())
        {
            uint32_t ip = 0;
            uint64_t deviceMac = 0;
            if (device->NetworkAddress(ip, deviceMac) && deviceMac == mac)
                return device->ForceIP(static_cast<uint32_t>(store.Int("GevDeviceForceIPAddress")),
                                       static_cast<uint32_t>(store.Int("GevDeviceForceSubnetMask")),
                                       static_cast<uint32_t>(store.Int("GevDeviceForceGateway")));
        }
    }
    // Nobody answered the broadcast.
    return LyrErrorTimeout;
}

} // namespace sim
} // namespace LyrApi
