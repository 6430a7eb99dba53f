/*
 * Builds one interface module of the SDK: a GigE Vision interface per host network, or the single
 * USB3 Vision interface. Its device features ask the DeviceList callback, which the driver answers
 * from its own list, so the interface stores only the selector index and the action settings in
 * m_pStore. DeviceUpdateList calls the discoverNow callback; GigE interfaces also show the
 * network's addresses and an action command, whose keys, time and destination SendAction reads
 * from the store when the command runs.
 */
#include "AravisInterface.h"

#include "AravisDevice.h"
#include "GvcpSender.h"

#include "core/AccessContext.h"
#include "core/FeatureSet.h"
#include "core/ModuleCore.h"
#include "core/ModuleFeatureBuilder.h"

#include <algorithm>
#include <utility>

namespace LyrApi {
namespace aravis {

using detail::ModuleFeatureBuilder;
using detail::ParameterStore;

namespace {

constexpr int64_t kEveryDevice = 0xFFFFFFFF;

std::string InterfaceId(LyrTransportLayerType type, const std::string& transportLayerId, const HostNetwork& network)
{
    // The transport layer's id, "::" and the network name for GigE or "USB" for USB3 Vision, so
    // two networks under one transport layer differ only by name.
    return transportLayerId + "::" + (type == LyrTransportLayerTypeGEV ? network.name : std::string("USB"));
}

} // namespace

AravisInterface::AravisInterface(LyrTransportLayerType type, const std::string& transportLayerId, const HostNetwork& network,
                                 std::function<void()> discoverNow, DeviceList devices)
    : m_Type(type)
    , m_Network(network)
    , m_DiscoverNow(std::move(discoverNow))
    , m_Devices(std::move(devices))
    , m_pContext(std::make_shared<detail::AccessContext>(detail::AccessContext::Kind::Module, InterfaceId(type, transportLayerId, network)))
    , m_pStore(std::make_shared<ParameterStore>())
    , m_pFeatures(std::make_shared<detail::FeatureSet>(m_pContext))
{
    detail::ModuleInfo info;
    info.id = InterfaceId(type, transportLayerId, network);
    info.name = type == LyrTransportLayerTypeGEV ? network.name : "USB3 Vision";
    info.parentId = transportLayerId;
    info.type = type;
    m_pModule = std::make_shared<detail::ModuleCore>(info, m_pFeatures);
    // Must come after m_pModule is set, because Build reads Id() from the module's info.
    Build();
}

AravisInterface::~AravisInterface()
{
    Retire();
}

const std::string& AravisInterface::Id() const
{
    return m_pModule->Info().id;
}

void AravisInterface::Retire()
{
    m_pContext->Retire();
}

void AravisInterface::Build()
{
    ModuleFeatureBuilder builder(m_pFeatures, m_pStore);
    builder.SetCategory("/InterfaceInformation");
    const std::string id = Id();
    builder.String(builder.Info("InterfaceID", "Identifier of the interface."), {[id] { return id; }, {}, 128});
    builder.SetCategory("/DeviceEnumeration");
    // The features hold this as a raw pointer, so they must not be called once the interface is
    // destroyed.
    AravisInterface* const self = this;
    builder.Command(builder.Info("DeviceUpdateList", "Looks for the devices again now."), {[self] {
                                                                                             self->m_DiscoverNow();
                                                                                             // The next search may find them in another order.
                                                                                             self->m_pStore->Int("DeviceSelector") = 0;
                                                                                             return LyrErrorSuccess;
                                                                                         },
                                                                                         {}});
    auto count = builder.Info("DeviceCount", "Number of devices found on this interface.");
    count.isVolatile = true;
    // Asks the driver on every read, hence volatile: discovery may change the count between two
    // reads.
    builder.Integer(count, {[self] { return int64_t(self->m_Devices(self->Id()).size()); }, {}, [] { return int64_t(0); },
                            [] { return INT64_MAX; }, {}});
    BuildSelectedDevice(builder);
    if (m_Type == LyrTransportLayerTypeGEV)
        BuildGigE(builder);
}

std::shared_ptr<AravisDevice> AravisInterface::SelectedDevice() const
{
    const std::vector<std::shared_ptr<AravisDevice>> devices = m_Devices(Id());
    const int64_t index = m_pStore->Int("DeviceSelector");
    // An index outside the current list, e.g. 3 with two devices, gives no device rather than an
    // error, and the device features then read empty and are not readable.
    return index >= 0 && index < static_cast<int64_t>(devices.size()) ? devices[static_cast<size_t>(index)] : nullptr;
}

void AravisInterface::BuildSelectedDevice(ModuleFeatureBuilder& builder)
{
    AravisInterface* const self = this;
    auto selector = builder.Info("DeviceSelector", "Device whose information the Device features show.");
    selector.isVolatile = true;
    builder.Integer(selector, {[self] { return self->m_pStore->Int("DeviceSelector"); },
                               [self](int64_t index) {
                                   // Stored as given; SelectedDevice treats any index outside the
                                   // list as no device.
                                   self->m_pStore->Int("DeviceSelector") = index;
                                   return LyrErrorSuccess;
                               },
                               [] { return int64_t(0); },
                               [self] { return std::max<int64_t>(int64_t(self->m_Devices(self->Id()).size()) - 1, 0); }, {}})
        ->SetSelectedNames({"DeviceID", "DeviceVendorName", "DeviceModelName", "DeviceSerialNumber"});
    // The pointer to member picks which DiscoveredDevice field the feature shows; nothing selected
    // reads as an empty string.
    const auto text = [&builder, self](const std::string& name, const std::string& description, std::string DiscoveredDevice::*field) {
        auto info = builder.Info(name, description);
        info.isVolatile = true;
        builder.String(info, {[self, field] {
                                  const auto device = self->SelectedDevice();
                                  return device ? device->Found().*field : std::string();
                              },
                              {}, 128})
            ->SetReadableWhen([self] { return self->SelectedDevice() != nullptr; });
    };
    text("DeviceID", "Identifier of the selected device.", &DiscoveredDevice::id);
    text("DeviceVendorName", "Manufacturer of the selected device.", &DiscoveredDevice::vendor);
    text("DeviceModelName", "Model of the selected device.", &DiscoveredDevice::model);
    text("DeviceSerialNumber", "Serial number of the selected device.", &DiscoveredDevice::serialNumber);
}

void AravisInterface::BuildGigE(ModuleFeatureBuilder& builder)
{
    const auto address = [&builder](const std::string& name, const std::string& description, std::function<int64_t()> get) {
        auto info = builder.Info(name, description);
        info.representation = "IPV4Address";
        builder.Integer(info, {std::move(get), {}, [] { return int64_t(0); }, [] { return int64_t(0xFFFFFFFF); }, {}});
    };
    AravisInterface* const self = this;
    const auto device = [&builder, self](const std::string& name, const std::string& description, const std::string& representation,
                                         int64_t maximum, bool mac) {
        auto info = builder.Info(name, description);
        info.representation = representation;
        info.isVolatile = true;
        builder.Integer(info, {[self, mac] {
                                   const auto selected = self->SelectedDevice();
                                   uint32_t ip = 0;
                                   uint64_t physical = 0;
                                   // No selection, or a device that reports no network address,
                                   // reads as 0.
                                   if (!selected || !selected->NetworkAddress(ip, physical))
                                       return int64_t(0);
                                   return mac ? int64_t(physical) : int64_t(ip);
                               },
                               {}, [] { return int64_t(0); }, [maximum] { return maximum; }, {}})
            ->SetReadableWhen([self] { return self->SelectedDevice() != nullptr; });
    };
    device("GevDeviceIPAddress", "Current IP address of the selected device.", "IPV4Address", 0xFFFFFFFFll, false);
    // The maximum is 48 bits, the size of a MAC address.
    device("GevDeviceMACAddress", "MAC address of the selected device.", "MACAddress", 0xFFFFFFFFFFFFll, true);
    // Copied, so the address features return the network as it was when the interface was built.
    const HostNetwork network = m_Network;
    address("GevInterfaceSubnetIPAddress", "IP address of this machine on the interface.", [network] { return int64_t(network.address); });
    address("GevInterfaceSubnetMask", "Subnet mask of the interface.", [network] { return int64_t(network.subnetMask); });

    builder.SetCategory("/GigEVision/ActionControl");
    // Set before the feature is bound, so a destination never written broadcasts.
    m_pStore->Int("GevActionDestinationIPAddress") = kEveryDevice;
    for (const char* name : {"ActionDeviceKey", "ActionGroupKey", "ActionGroupMask"})
        builder.IntValue(builder.Info(name, "Key the action command carries."), ModuleFeatureBuilder::Fixed(name), 0, 0xFFFFFFFFll);
    builder.BoolValue(builder.Info("ActionScheduledTimeEnable", "Whether the devices act at ActionScheduledTime instead of at once."),
                      ModuleFeatureBuilder::Fixed("ActionScheduledTimeEnable"));
    builder.IntValue(builder.Info("ActionScheduledTime", "Device time, in ticks, at which the devices act."),
                     ModuleFeatureBuilder::Fixed("ActionScheduledTime"), 0, INT64_MAX);
    auto destination = builder.Info("GevActionDestinationIPAddress", "Device the command goes to; 255.255.255.255 sends it to every "
                                                                     "device on the interface.");
    destination.representation = "IPV4Address";
    builder.IntValue(destination, ModuleFeatureBuilder::Fixed("GevActionDestinationIPAddress"), 0, 0xFFFFFFFFll);
    builder.Command(builder.Info("ActionCommand", "Sends the action command."), {[self] { return self->SendAction(); }, {}});
}

LyrErrorType AravisInterface::SendAction()
{
    ParameterStore& store = *m_pStore;
    const int64_t destination = store.Int("GevActionDestinationIPAddress");
    GvcpSender::Target target;
    // The interface's own address is the source, so the command leaves through this network.
    target.source = m_Network.address;
    target.broadcast = destination == kEveryDevice;
    // A single device receives it directly; every device is reached through m_Network.Broadcast()
    // rather than 255.255.255.255.
    target.destination = target.broadcast ? m_Network.Broadcast() : static_cast<uint32_t>(destination);
    // The feature ranges keep the keys within 32 bits and the time non-negative, so these casts
    // keep their values; any nonzero enable counts as true.
    return GvcpSender().Action(target, static_cast<uint32_t>(store.Int("ActionDeviceKey")), static_cast<uint32_t>(store.Int("ActionGroupKey")),
                               static_cast<uint32_t>(store.Int("ActionGroupMask")), store.Int("ActionScheduledTimeEnable") != 0,
                               static_cast<uint64_t>(store.Int("ActionScheduledTime")));
}

} // namespace aravis
} // namespace LyrApi
