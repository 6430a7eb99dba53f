/*
 * Builds the transport-layer module of one technology, GigE Vision or USB3 Vision, with an
 * identity taken from the library's version. Its features are constant system information, a
 * discovery interval, a command that searches for devices now and, for GigE Vision only, the
 * ForceIP features. Feature values live in the shared parameter store, and the interval is read
 * from it under the access context's mutex. ForceIp broadcasts on every host network through
 * GvcpSender and starts a search when a device accepts.
 */
#include "AravisTransportLayer.h"

#include "GvcpSender.h"

#include "core/AccessContext.h"
#include "core/FeatureSet.h"
#include "core/ModuleCore.h"
#include "core/ModuleFeatureBuilder.h"

#include <arv.h>

#include <utility>

namespace LyrApi {
namespace aravis {

using detail::ModuleFeatureBuilder;
using detail::ParameterStore;

namespace {

// The default of DeviceDiscoveryInterval; its feature accepts 100 ms up to 3600000 ms, one hour.
constexpr int64_t kDefaultDiscoveryIntervalMs = 2000;

std::string LibraryVersion()
{
    // Major, minor and micro numbers joined with dots.
    return std::to_string(arv_get_major_version()) + "." + std::to_string(arv_get_minor_version()) + "."
           + std::to_string(arv_get_micro_version());
}

} // namespace

std::string AravisTransportLayer::IdOf(LyrTransportLayerType type)
{
    // Any type other than GEV gets the USB3 Vision id.
    return type == LyrTransportLayerTypeGEV ? "Aravis::GigEVision" : "Aravis::USB3Vision";
}

AravisTransportLayer::AravisTransportLayer(LyrTransportLayerType type, std::vector<HostNetwork> networks,
                                           std::function<void()> discoverNow)
    : m_Type(type)
    , m_Networks(std::move(networks))
    , m_DiscoverNow(std::move(discoverNow))
    , m_pContext(std::make_shared<detail::AccessContext>(detail::AccessContext::Kind::Module, IdOf(type)))
    , m_pStore(std::make_shared<ParameterStore>())
    , m_pFeatures(std::make_shared<detail::FeatureSet>(m_pContext))
{
    detail::ModuleInfo info;
    info.id = IdOf(type);
    info.name = type == LyrTransportLayerTypeGEV ? "GigE Vision" : "USB3 Vision";
    info.model = "Aravis";
    info.vendor = "Aravis";
    info.version = LibraryVersion();
    // Reads as "aravis-" plus the version, a colon and the protocol name.
    info.path = "aravis-" + LibraryVersion() + ":" + (type == LyrTransportLayerTypeGEV ? "GigEVision" : "USB3Vision");
    info.type = type;
    // Created before Build, which reads the module's info.
    m_pModule = std::make_shared<detail::ModuleCore>(info, m_pFeatures);
    Build();
}

AravisTransportLayer::~AravisTransportLayer()
{
    // Retires the access context whether or not Retire was called before.
    Retire();
}

const std::string& AravisTransportLayer::Id() const
{
    return m_pModule->Info().id;
}

void AravisTransportLayer::Retire()
{
    m_pContext->Retire();
}

std::chrono::milliseconds AravisTransportLayer::DiscoveryInterval() const
{
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    // The interval can change through its feature, so the store is read under the access context's
    // mutex; the stored value is in milliseconds.
    return std::chrono::milliseconds(m_pStore->Int("DeviceDiscoveryInterval"));
}

void AravisTransportLayer::Build()
{
    ModuleFeatureBuilder builder(m_pFeatures, m_pStore);
    const detail::ModuleInfo& module = m_pModule->Info();
    // Each constant becomes a string feature whose getter returns its own copy of text, so the
    // value outlives this call.
    const auto constant = [&builder](const std::string& name, const std::string& text, const std::string& description) {
        builder.String(builder.Info(name, description), {[text] { return text; }, {}, 128});
    };
    builder.SetCategory("/SystemInformation");
    constant("TLVendorName", module.vendor, "Manufacturer of the transport layer.");
    constant("TLModelName", module.model, "Model of the transport layer.");
    constant("TLID", module.id, "Identifier of the transport layer.");
    constant("TLPath", module.path, "Where the transport layer comes from.");
    constant("TLType", m_Type == LyrTransportLayerTypeGEV ? "GEV" : "U3V", "Transport technology.");
    constant("TLVersion", module.version, "Version of the transport layer.");

    builder.SetCategory("/DeviceEnumeration");
    // The default goes into the store before the feature that reads it through Fixed is made.
    m_pStore->Int("DeviceDiscoveryInterval") = kDefaultDiscoveryIntervalMs;
    auto interval = builder.Info("DeviceDiscoveryInterval", "Time between two searches for devices that came or went.");
    interval.unit = "ms";
    builder.IntValue(interval, ModuleFeatureBuilder::Fixed("DeviceDiscoveryInterval"), 100, 3600000);
    // The command keeps its own copy of the function rather than this object.
    const std::function<void()> discoverNow = m_DiscoverNow;
    // The command reports success whatever the search finds.
    builder.Command(builder.Info("DeviceUpdateList", "Looks for devices again now."), {[discoverNow] {
                                                                                         discoverNow();
                                                                                         return LyrErrorSuccess;
                                                                                     },
                                                                                     {}});

    // USB3 Vision ends here, with no ForceIP features.
    if (m_Type != LyrTransportLayerTypeGEV)
        return;
    builder.SetCategory("/GigEVision/ForceIP");
    auto macInfo = builder.Info("GevDeviceForceMACAddress", "MAC address of the device that GevDeviceForceIP addresses.");
    macInfo.representation = "MACAddress";
    // 0xFFFFFFFFFFFF is the largest 48-bit value, the width of a MAC address; the addresses below
    // stop at 32 bits, an IPv4 address.
    builder.IntValue(macInfo, ModuleFeatureBuilder::Fixed("GevDeviceForceMACAddress"), 0, 0xFFFFFFFFFFFFll);
    for (const char* name : {"GevDeviceForceIPAddress", "GevDeviceForceSubnetMask", "GevDeviceForceGateway"})
    {
        auto info = builder.Info(name, "Address configuration that GevDeviceForceIP sends.");
        info.representation = "IPV4Address";
        builder.IntValue(info, ModuleFeatureBuilder::Fixed(name), 0, 0xFFFFFFFFll);
    }
    // The command holds this raw pointer, so it may run only while this layer exists.
    AravisTransportLayer* const self = this;
    builder.Command(builder.Info("GevDeviceForceIP", "Gives the device with the MAC address above the address configuration above "
                                                     "until it restarts."),
                    {[self] { return self->ForceIp(); }, {}});
}

LyrErrorType AravisTransportLayer::ForceIp()
{
    ParameterStore& store = *m_pStore;
    // The device may sit on a foreign subnet: the command goes out as a broadcast on every
    // network until the device answers. A network that cannot send, or a device that refuses on
    // one, leaves the others to try.
    std::vector<GvcpSender::Target> targets;
    for (const HostNetwork& network : m_Networks)
    {
        GvcpSender::Target target;
        // Each network's broadcast address, sent from that network's own address.
        target.destination = network.Broadcast();
        target.source = network.address;
        target.broadcast = true;
        targets.push_back(target);
    }
    // Stored values are narrowed to the protocol's widths: the MAC address kept in 64 bits, the
    // IPv4 fields in 32.
    const LyrErrorType result = GvcpSender().ForceIp(targets, static_cast<uint64_t>(store.Int("GevDeviceForceMACAddress")),
                                                     static_cast<uint32_t>(store.Int("GevDeviceForceIPAddress")),
                                                     static_cast<uint32_t>(store.Int("GevDeviceForceSubnetMask")),
                                                     static_cast<uint32_t>(store.Int("GevDeviceForceGateway")));
    // A search runs only on success, so the device shows up again under its new address.
    if (result == LyrErrorSuccess)
        m_DiscoverNow();
    return result;
}

} // namespace aravis
} // namespace LyrApi
