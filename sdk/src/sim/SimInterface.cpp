/*
 * Builds one simulated interface as a feature module and keeps the list of devices plugged into
 * it. The constructor creates an access context, a parameter store and a feature set, then
 * registers every feature once in Build. The feature callbacks hold a raw pointer to the interface
 * and read the device list and the store each time they run, so they always show current data. The
 * owner calls AddDevice and RemoveDevice under the context's mutex. DeviceSelector is kept in the
 * store, and RemoveDevice pulls it back into range. Retire, which the destructor also calls,
 * retires the context and empties the list.
 */
#include "SimInterface.h"

#include "SimDevice.h"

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

// Registers a 32-bit integer feature shown as an IPv4 address. Its value is kept in the store
// under the feature's own name, so other code reads it back with store.Int(name).
std::shared_ptr<detail::IntegerNode> Address(ModuleFeatureBuilder& builder, const std::string& name, const std::string& description)
{
    auto info = builder.Info(name, description);
    info.representation = "IPV4Address";
    return builder.IntValue(info, ModuleFeatureBuilder::Fixed(name), 0, 0xFFFFFFFFll);
}

// DeviceAccessStatus reports a device's status as its position in this list, so the order sets the
// enumeration values. "Unknown" is index 0, which is also reported when no device is selected.
const std::vector<std::string>& AccessStatuses()
{
    static const std::vector<std::string> entries{"Unknown", "ReadWrite", "ReadOnly", "NoAccess", "Busy", "OpenReadWrite", "OpenReadOnly"};
    return entries;
}

} // namespace

// Members are initialised in the order they are declared. m_Description comes first because the
// context's ID is taken from it. Build runs last because it needs both the feature set and the
// store.
SimInterface::SimInterface(InterfaceDescription description, const std::string& transportLayerId)
    : m_Description(std::move(description))
    , m_pContext(std::make_shared<detail::AccessContext>(detail::AccessContext::Kind::Module, m_Description.id))
    , m_pStore(std::make_shared<ParameterStore>())
    , m_pFeatures(std::make_shared<detail::FeatureSet>(m_pContext))
{
    detail::ModuleInfo info;
    info.id = m_Description.id;
    info.name = m_Description.name;
    info.model = m_Description.name;
    info.parentId = transportLayerId;
    info.type = m_Description.type;
    m_pModule = std::make_shared<detail::ModuleCore>(info, m_pFeatures);
    Build();
}

SimInterface::~SimInterface()
{
    Retire();
}

// The context is retired before its mutex is taken. Clearing the list under that mutex waits for
// any AddDevice, RemoveDevice or Devices call that already holds it.
void SimInterface::Retire()
{
    m_pContext->Retire();
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    m_Devices.clear();
}

// Appends without checking for duplicates. A device ID added twice is listed twice, and
// RemoveDevice later removes every entry with that ID.
void SimInterface::AddDevice(const std::shared_ptr<SimDevice>& device)
{
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    m_Devices.push_back(device);
}

void SimInterface::RemoveDevice(const std::string& deviceId)
{
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    m_Devices.erase(std::remove_if(m_Devices.begin(), m_Devices.end(),
                                   [&](const std::shared_ptr<SimDevice>& device) { return device->Description().id == deviceId; }),
                    m_Devices.end());
    // Clamps the selector to the new last index. With 3 devices and the selector at 2, removing
    // one leaves 2 devices, so the selector becomes min(2, 1) = 1. An empty list gives max(-1, 0)
    // = 0.
    m_pStore->Int("DeviceSelector") = std::min<int64_t>(m_pStore->Int("DeviceSelector"), std::max<int64_t>(int64_t(m_Devices.size()) - 1, 0));
}

std::vector<std::shared_ptr<SimDevice>> SimInterface::Devices() const
{
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    return m_Devices;
}

// Any index outside [0, size) gives null. The Device features then read as empty and
// SetReadableWhen marks them unreadable.
std::shared_ptr<SimDevice> SimInterface::SelectedDevice() const
{
    const int64_t index = m_pStore->Int("DeviceSelector");
    return index >= 0 && index < static_cast<int64_t>(m_Devices.size()) ? m_Devices[static_cast<size_t>(index)] : nullptr;
}

void SimInterface::Build()
{
    ModuleFeatureBuilder builder(m_pFeatures, m_pStore);
    SimInterface* const self = this;
    builder.SetCategory("/InterfaceInformation");
    const std::string id = m_Description.id;
    // The ID is copied into the getter, so the feature keeps its text even if m_Description is not
    // reachable through self.
    builder.String(builder.Info("InterfaceID", "Identifier of the interface."), {[id] { return id; }, {}, 64});

    builder.SetCategory("/DeviceEnumeration");
    builder.Command(builder.Info("DeviceUpdateList", "Looks for the devices on this interface again."),
                    {[self] {
                         // Discovery keeps the list current as devices come and go; a new search
                         // finds the same devices and starts the selection from the first.
                         self->m_pStore->Int("DeviceSelector") = 0;
                         return LyrErrorSuccess;
                     },
                     {}});
    // The count is read from the live list on each access, so it changes when devices are plugged
    // or unplugged.
    builder.Integer(builder.Info("DeviceCount", "Number of devices found on this interface."),
                    {[self] { return static_cast<int64_t>(self->m_Devices.size()); }, {}, [] { return int64_t(0); },
                     [] { return INT64_MAX; }, {}});
    // The setter stores any index it is given. Only the reported range, 0 to size − 1 (or 0 to 0
    // when empty), limits it: with 3 devices the range is 0..2. SetSelectedNames lists the
    // features whose values depend on this selector.
    builder.Integer(builder.Info("DeviceSelector", "Device whose information the Device features show."),
                    {[self] { return self->m_pStore->Int("DeviceSelector"); },
                     [self](int64_t index) {
                         self->m_pStore->Int("DeviceSelector") = index;
                         return LyrErrorSuccess;
                     },
                     [] { return int64_t(0); }, [self] { return std::max<int64_t>(int64_t(self->m_Devices.size()) - 1, 0); }, {}})
        ->SetSelectedNames({"DeviceID", "DeviceVendorName", "DeviceModelName", "DeviceAccessStatus"});

    // Turns a captureless reader of one field into a getter that looks up the selected device on
    // every read. It returns an empty string when no device is selected.
    const auto text = [self](std::string (*field)(const SimDevice&)) {
        return [self, field] {
            const auto device = self->SelectedDevice();
            return device ? field(*device) : std::string();
        };
    };
    builder.String(builder.Info("DeviceID", "Identifier of the selected device."),
                   {text([](const SimDevice& d) { return d.Description().id; }), {}, 64})
        ->SetReadableWhen([self] { return self->SelectedDevice() != nullptr; });
    builder.String(builder.Info("DeviceVendorName", "Manufacturer of the selected device."),
                   {text([](const SimDevice& d) { return d.Description().vendor; }), {}, 64})
        ->SetReadableWhen([self] { return self->SelectedDevice() != nullptr; });
    builder.String(builder.Info("DeviceModelName", "Model of the selected device."),
                   {text([](const SimDevice& d) { return d.Description().model; }), {}, 64})
        ->SetReadableWhen([self] { return self->SelectedDevice() != nullptr; });
    builder.Enumeration(builder.Info("DeviceAccessStatus", "Whether the selected device can be opened now."),
                        ModuleFeatureBuilder::Entries(AccessStatuses()),
                        {[self] {
                             const auto device = self->SelectedDevice();
                             // The status text is turned into its position in AccessStatuses. For
                             // example, "ReadOnly" gives 2. With no selected device the result is
                             // 0.
                             const int index = device ? static_cast<int>(std::find(AccessStatuses().begin(), AccessStatuses().end(),
                                                                                    device->AccessStatus())
                                                                          - AccessStatuses().begin())
                                                      : 0;
                             return static_cast<int64_t>(index);
                         },
                         {},
                         {}})
        ->SetReadableWhen([self] { return self->SelectedDevice() != nullptr; });
    // The GigE address and action features exist only on interfaces of type GEV.
    if (m_Description.type == LyrTransportLayerTypeGEV)
        BuildGigE(builder);
}

void SimInterface::BuildGigE(ModuleFeatureBuilder& builder)
{
    SimInterface* const self = this;
    // Makes a getter for one address field: 0 gives the IP, 1 the subnet mask and anything else
    // the MAC. Every field reads 0 when nothing is selected or NetworkAddress fails. The mask
    // comes from CurrentSubnetMask, not from NetworkAddress.
    const auto network = [self](int which) {
        return [self, which] {
            const auto device = self->SelectedDevice();
            uint32_t ip = 0;
            uint64_t mac = 0;
            if (!device || !device->NetworkAddress(ip, mac))
                return int64_t(0);
            if (which == 0)
                return static_cast<int64_t>(ip);
            if (which == 1)
                return static_cast<int64_t>(device->CurrentSubnetMask());
            return static_cast<int64_t>(mac);
        };
    };
    auto ipInfo = builder.Info("GevDeviceIPAddress", "Current IP address of the selected device.");
    ipInfo.representation = "IPV4Address";
    builder.Integer(ipInfo, {network(0), {}, [] { return int64_t(0); }, [] { return int64_t(0xFFFFFFFF); }, {}})
        ->SetReadableWhen([self] { return self->SelectedDevice() != nullptr; });
    auto maskInfo = builder.Info("GevDeviceSubnetMask", "Current subnet mask of the selected device.");
    maskInfo.representation = "IPV4Address";
    builder.Integer(maskInfo, {network(1), {}, [] { return int64_t(0); }, [] { return int64_t(0xFFFFFFFF); }, {}})
        ->SetReadableWhen([self] { return self->SelectedDevice() != nullptr; });
    auto macInfo = builder.Info("GevDeviceMACAddress", "MAC address of the selected device.");
    macInfo.displayName = "Device MAC Address";
    macInfo.representation = "MACAddress";
    // The upper bound, 0xFFFFFFFFFFFF, limits the value to the 48 bits of a MAC address.
    builder.Integer(macInfo, {network(2), {}, [] { return int64_t(0); }, [] { return int64_t(0xFFFFFFFFFFFFll); }, {}})
        ->SetReadableWhen([self] { return self->SelectedDevice() != nullptr; });

    builder.SetCategory("/GigEVision/ForceIP");
    // These three values sit unused in the store until GevDeviceForceIP reads them.
    Address(builder, "GevDeviceForceIPAddress", "IP address that GevDeviceForceIP gives the selected device.");
    Address(builder, "GevDeviceForceSubnetMask", "Subnet mask that GevDeviceForceIP gives the selected device.");
    Address(builder, "GevDeviceForceGateway", "Gateway that GevDeviceForceIP gives the selected device.");
    // Returns LyrErrorNotFound when no device is selected. Otherwise it passes the stored values,
    // cast to 32 bits, to the device and returns the device's result.
    builder.Command(builder.Info("GevDeviceForceIP", "Gives the selected device the address configuration above until it restarts."),
                    {[self] {
                         const auto device = self->SelectedDevice();
                         if (!device)
                             return LyrErrorNotFound;
                         ParameterStore& store = *self->m_pStore;
                         return device->ForceIP(static_cast<uint32_t>(store.Int("GevDeviceForceIPAddress")),
                                                    static_cast<uint32_t>(store.Int("GevDeviceForceSubnetMask")),
                                               static_cast<uint32_t>(store.Int("GevDeviceForceGateway")));
                     },
                     {}});

    builder.SetCategory("/GigEVision/ActionControl");
    // Sets the stored destination to the broadcast value, which SendAction treats as every device,
    // before its feature is registered below.
    m_pStore->Int("GevActionDestinationIPAddress") = 0xFFFFFFFF;
    // The three keys share one description and a 32-bit range, and each is stored under its own
    // name.
    for (const char* name : {"ActionDeviceKey", "ActionGroupKey", "ActionGroupMask"})
        builder.IntValue(builder.Info(name, "Key the action command carries."), ModuleFeatureBuilder::Fixed(name), 0, 0xFFFFFFFFll);
    builder.BoolValue(builder.Info("ActionScheduledTimeEnable", "Whether the devices act at ActionScheduledTime instead of at once."),
                      ModuleFeatureBuilder::Fixed("ActionScheduledTimeEnable"));
    builder.IntValue(builder.Info("ActionScheduledTime", "Device time, in ticks, at which the devices act."),
                     ModuleFeatureBuilder::Fixed("ActionScheduledTime"), 0, INT64_MAX);
    Address(builder, "GevActionDestinationIPAddress", "Device the command goes to; 255.255.255.255 sends it to every device.");
    builder.Command(builder.Info("ActionCommand", "Sends the action command."), {[self] { return self->SendAction(); }, {}});
}

// Sends to each device that is reachable, has a network address, and whose IP equals the
// destination, unless the destination is 0xFFFFFFFF, which matches every device. Each key is cast
// to 32 bits, and the enable flag is any non-zero stored value. The result is LyrErrorSuccess even
// when no device received the command.
LyrErrorType SimInterface::SendAction()
{
    ParameterStore& store = *m_pStore;
    const uint32_t destination = static_cast<uint32_t>(store.Int("GevActionDestinationIPAddress"));
    for (const auto& device : m_Devices)
    {
        uint32_t ip = 0;
        uint64_t mac = 0;
        if (!device->IsReachable() || !device->NetworkAddress(ip, mac) || (destination != 0xFFFFFFFF && destination != ip))
            continue;
        device->Action(static_cast<uint32_t>(store.Int("ActionDeviceKey")), static_cast<uint32_t>(store.Int("ActionGroupKey")),
                       static_cast<uint32_t>(store.Int("ActionGroupMask")), store.Int("ActionScheduledTimeEnable") != 0,
                       static_cast<uint64_t>(store.Int("ActionScheduledTime")));
    }
    return LyrErrorSuccess;
}

} // namespace sim
} // namespace LyrApi
