/*
 * Adds the features of the local device and of each stream. AddLocalDevice registers constant
 * identity strings from the description and, for CSI-2 cameras only, a clock frequency. AddStream
 * registers the stream's identifier, a fixed buffer alignment and the shared stream statistics.
 * For GigE Vision cameras only, it also adds a packet size and a command that changes it.
 */
#include "ModuleFeatures.h"

#include "SimDevice.h"

#include "core/ModuleFeatureBuilder.h"
#include "core/StreamStatisticFeatures.h"

#include <chrono>

namespace LyrApi {
namespace sim {

using detail::ModuleFeatureBuilder;

namespace {

// The text is captured by value, so the feature keeps reporting what it was at registration.
std::shared_ptr<detail::StringNode> Constant(ModuleFeatureBuilder& builder, const std::string& name, const std::string& text,
                                             const std::string& description)
{
    return builder.String(builder.Info(name, description), {[text] { return text; }, {}, 64});
}

} // namespace

void ModuleFeatures::AddLocalDevice(ModuleFeatureBuilder& builder, SimDevice& device)
{
    const CameraDescription& description = device.Description();
    builder.SetCategory("/DeviceInformation");
    Constant(builder, "DeviceID", description.id, "Identifier of the device.");
    Constant(builder, "DeviceVendorName", description.vendor, "Name of the manufacturer of the device.");
    Constant(builder, "DeviceModelName", description.model, "Model of the device.");
    // Any family other than GigE Vision and USB3 Vision, CSI-2 included, reports "Custom".
    const char* type = description.family == CameraDescription::Family::GigEVision   ? "GEV"
                       : description.family == CameraDescription::Family::USB3Vision ? "U3V"
                                                                       : "Custom";
    Constant(builder, "DeviceType", type, "Transport technology of the device.");
    if (description.family != CameraDescription::Family::CSI2)
        return;
    SimDevice* const d = &device;
    // Seeded before the feature is bound, so the first read returns 445500000. That value lies
    // within the 100000000 to 1500000000 range and on its 100000 step.
    device.Store().Int("CSI2ClockFrequency") = 445500000;
    builder.SetCategory("/CSI2Control");
    auto info = builder.Info("CSI2ClockFrequency", "Clock of the CSI-2 lanes in Hz.", LyrFeatureVisibilityExpert);
    info.unit = "Hz";
    builder.IntValue(info, ModuleFeatureBuilder::Fixed("CSI2ClockFrequency"), 100000000, 1500000000, 100000)
        ->SetWritableWhen([d] { return !d->Acquiring(); });
}

void ModuleFeatures::AddStream(ModuleFeatureBuilder& builder, SimDevice& device, size_t index)
{
    SimDevice* const d = &device;
    builder.SetCategory("/StreamInformation");
    Constant(builder, "StreamID", "Stream" + std::to_string(index), "Identifier of the stream.");
    // Read once here; the feature's lambdas return this copy, so later changes on the device do
    // not reach it.
    const int64_t alignment = device.StreamBufferAlignment();
    builder.Integer(builder.Info("StreamBufferAlignment", "Alignment in bytes every frame buffer of the stream must have."),
                    {[alignment] { return alignment; }, {}, [alignment] { return alignment; }, [alignment] { return alignment; }, {}});
    // The passed lambda fetches the statistics through the device each time it is called.
    detail::StreamStatisticFeatures::Add(builder, [d] { return d->StreamStatistics(); });
    if (device.Description().family != CameraDescription::Family::GigEVision)
        return;
    // Features under "/GigE" mark a GigE Vision stream for the viewer.
    builder.SetCategory("/GigE/GVSP");
    device.Store().Int("GVSPPacketSize") = 1500;
    builder.IntValue(builder.Info("GVSPPacketSize", "Packet size the stream uses, in bytes.", LyrFeatureVisibilityExpert),
                     ModuleFeatureBuilder::Fixed("GVSPPacketSize"), 576, 9000, 4)
        ->SetWritableWhen([d] { return !d->Acquiring(); });
    // The action sets both packet size keys to the same value and passes the Busy key, with the
    // description's delay, to ScheduleCommandDone. The done check reports completion while the
    // store holds 0 under that key.
    builder.Command(builder.Info("GVSPAdjustPacketSize", "Finds the largest packet size the network carries; takes a moment."),
                    {[d] {
                         d->Store().Int("GVSPPacketSize") = 8228;
                         d->Store().Int("GevSCPSPacketSize") = 8228;
                         d->ScheduleCommandDone("GVSPAdjustPacketSize.Busy",
                                                std::chrono::milliseconds(d->Description().packetSizeAdjustMilliseconds));
                         return LyrErrorSuccess;
                     },
                     [d] { return d->Store().Int("GVSPAdjustPacketSize.Busy") == 0; }})
        ->SetWritableWhen([d] { return !d->Acquiring(); });
}

} // namespace sim
} // namespace LyrApi
