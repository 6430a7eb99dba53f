/*
 * Registers the transport-layer features of a simulated device with the feature builder, choosing
 * the set by the device's camera family. GigE Vision devices get their current and persistent
 * network addresses, multicast group, MAC address, packet size, timestamp tick frequency, a
 * timestamp latch and action command keys. Every other family gets only a timestamp latch under
 * /DeviceControl. Store-backed values are seeded before their features are registered. The MAC
 * address and tick frequency are instead captured by value in getter lambdas.
 */
#include "TransportControlFeatures.h"

#include "SimDevice.h"

#include "core/ModuleFeatureBuilder.h"

namespace LyrApi {
namespace sim {

using detail::ModuleFeatureBuilder;
using detail::ParameterStore;

namespace {

// Registers an integer over the full unsigned 32-bit range, step 1, represented as an IPv4 address
// and backed by the store entry of the same name; writability is fixed by the caller.
std::shared_ptr<detail::IntegerNode> Address(ModuleFeatureBuilder& builder, const std::string& name, const std::string& description,
                                             bool writable)
{
    auto info = builder.Info(name, description);
    info.representation = "IPV4Address";
    return builder.IntValue(info, ModuleFeatureBuilder::Fixed(name), 0, 0xFFFFFFFFll, 1, writable);
}

// Pairs a command with a read-only value: running the command is the only way the value changes.
void AddLatch(ModuleFeatureBuilder& builder, SimDevice& device, const std::string& latch, const std::string& value)
{
    // The command captures a raw pointer, so the device must outlive the registered features.
    SimDevice* const d = &device;
    builder.Command(builder.Info(latch, "Copies the current timestamp into " + value + "."), {[d, value] {
                                                                                              d->Store().Int(value) = static_cast<int64_t>(d->TimestampNow());
                                                                                              return LyrErrorSuccess;
                                                                                          },
                                                                                          {}});
    builder.IntValue(builder.Info(value, "Timestamp latched by " + latch + ", in ticks."), ModuleFeatureBuilder::Fixed(value), 0,
                     INT64_MAX, 1, false);
}

void AddGigE(ModuleFeatureBuilder& builder, SimDevice& device)
{
    const CameraDescription& description = device.Description();
    ParameterStore& store = device.Store();
    SimDevice* const d = &device;
    // Seeds the store entries named like the features below: the persistent settings start equal
    // to the current ones from the description.
    builder.SetCategory("/TransportLayerControl/GigEVision");
    store.Int("GevCurrentIPAddress") = description.ip;
    store.Int("GevCurrentSubnetMask") = description.subnetMask;
    store.Int("GevCurrentDefaultGateway") = description.gateway;
    store.Int("GevPersistentIPAddress") = description.ip;
    store.Int("GevPersistentSubnetMask") = description.subnetMask;
    store.Int("GevPersistentDefaultGateway") = description.gateway;
    store.Int("MulticastIPAddress") = 0xEF000001;
    // 1500 lies inside the 576 to 9000 range registered below and on its step of 4 (1500 = 4 ×
    // 375).
    store.Int("GevSCPSPacketSize") = 1500;
    Address(builder, "GevCurrentIPAddress", "IP address the device uses now.", false);
    Address(builder, "GevCurrentSubnetMask", "Subnet mask the device uses now.", false);
    Address(builder, "GevCurrentDefaultGateway", "Default gateway the device uses now.", false);
    builder.BoolValue(builder.Info("GevCurrentIPConfigurationPersistentIP", "Whether the device starts with its persistent IP."),
                      ModuleFeatureBuilder::Fixed("GevCurrentIPConfigurationPersistentIP"));
    Address(builder, "GevPersistentIPAddress", "IP address the device takes at power-on with a persistent IP.", true);
    Address(builder, "GevPersistentSubnetMask", "Subnet mask for the persistent IP.", true);
    Address(builder, "GevPersistentDefaultGateway", "Default gateway for the persistent IP.", true);
    Address(builder, "MulticastIPAddress", "Multicast group the stream goes to when multicast is on.", true);
    auto macInfo = builder.Info("GevDeviceMACAddress", "MAC address of the device's network port.");
    macInfo.displayName = "Device MAC Address";
    macInfo.representation = "MACAddress";
    const int64_t mac = static_cast<int64_t>(description.mac);
    // With no setter this feature is read-only; its range covers 48 bits, and the value is cast
    // from the description at registration, so later description changes are not seen.
    builder.Integer(macInfo, {[mac] { return mac; }, {}, [] { return int64_t(0); }, [] { return int64_t(0xFFFFFFFFFFFFll); }, {}});
    // The writability lambda reads the device's state each time it is asked, so the size locks
    // during acquisition and unlocks after it.
    builder.IntValue(builder.Info("GevSCPSPacketSize", "Size of the stream's packets in bytes.", LyrFeatureVisibilityExpert),
                     ModuleFeatureBuilder::Fixed("GevSCPSPacketSize"), 576, 9000, 4)
        ->SetWritableWhen([d] { return !d->Acquiring(); });
    const int64_t frequency = static_cast<int64_t>(description.timestampTickFrequency);
    builder.Integer(builder.Info("GevTimestampTickFrequency", "Ticks per second of the device's timestamp."),
                    {[frequency] { return frequency; }, {}, [frequency] { return frequency; }, [frequency] { return frequency; }, {}});
    AddLatch(builder, device, "GevTimestampControlLatch", "GevTimestampValue");

    builder.SetCategory("/ActionControl");
    // Seeds the device key with 0 and the group key and mask with 1; all three stay writable over
    // the full 32-bit range.
    store.Int("ActionDeviceKey") = 0;
    store.Int("ActionGroupKey") = 1;
    store.Int("ActionGroupMask") = 1;
    for (const char* name : {"ActionDeviceKey", "ActionGroupKey", "ActionGroupMask"})
        builder.IntValue(builder.Info(name, "Key an action command must carry to trigger this device.", LyrFeatureVisibilityExpert),
                         ModuleFeatureBuilder::Fixed(name), 0, 0xFFFFFFFFll);
}

} // namespace

void TransportControlFeatures::Add(ModuleFeatureBuilder& builder, SimDevice& device)
{
    // GigE devices return early, so they never get the /DeviceControl TimestampLatch; other
    // families get nothing else from here.
    if (device.Description().family == CameraDescription::Family::GigEVision)
    {
        AddGigE(builder, device);
        return;
    }
    builder.SetCategory("/DeviceControl");
    AddLatch(builder, device, "TimestampLatch", "TimestampLatchValue");
}

} // namespace sim
} // namespace LyrApi
