/*
 * Registers a device's diagnostic features: a polled heartbeat counter derived from the device
 * clock, two temperature thresholds held in the parameter store, and two constant strings placed
 * outside any category. Each SetCategory call applies to the features registered after it, so the
 * order of the calls decides where each feature lands.
 */
#include "DiagnosticFeatures.h"

#include "SimDevice.h"

#include "core/ModuleFeatureBuilder.h"

namespace LyrApi {
namespace sim {

using detail::ModuleFeatureBuilder;
using detail::ParameterStore;

void DiagnosticFeatures::Add(ModuleFeatureBuilder& builder, SimDevice& device)
{
    // The getter lambdas capture this raw pointer and run on later reads, so the device must
    // outlive the registered features.
    SimDevice* const d = &device;
    ParameterStore& store = device.Store();

    builder.SetCategory("/DeviceControl/DeviceDiagnostics");
    // Ten heartbeats a second since power-on; nothing notifies its changes, so readers poll it.
    auto heartbeatInfo = builder.Info("DeviceHeartbeatCount", "Heartbeats the device has sent since power-on.",
                                      LyrFeatureVisibilityExpert);
    heartbeatInfo.isVolatile = true;
    heartbeatInfo.sfncNamespace = "Custom";
    // Converts timestamp ticks into tenths of a second. For example, a tick frequency of
    // 1000000000 and a timestamp of 3500000000 give 35.
    builder.Integer(heartbeatInfo, {[d] { return static_cast<int64_t>(d->TimestampNow() * 10 / d->Description().timestampTickFrequency); },
                                    {}, [] { return int64_t(0); }, [] { return INT64_MAX; }, {}});

    builder.SetCategory("/DeviceControl/DeviceDiagnostics/SensorBoard/Thermal/Limits");
    // The defaults are written before the features bound to these keys are registered. Reads
    // return 70 and -5 until a write changes them.
    store.Float("DeviceTemperatureLimitHigh") = 70.0;
    store.Float("DeviceTemperatureLimitLow") = -5.0;
    auto highInfo = builder.Info("DeviceTemperatureLimitHigh",
                                 "Alarm threshold of the sensor board. Keep it < 85 \u00b0C and above the low limit.",
                                 LyrFeatureVisibilityGuru);
    highInfo.unit = "C";
    highInfo.sfncNamespace = "Custom";
    builder.FloatValue(highInfo, ModuleFeatureBuilder::Fixed("DeviceTemperatureLimitHigh"), 0.0, 85.0);
    auto lowInfo = builder.Info("DeviceTemperatureLimitLow", "Lower alarm threshold of the sensor board.",
                                LyrFeatureVisibilityGuru);
    lowInfo.unit = "C";
    lowInfo.sfncNamespace = "Custom";
    builder.FloatValue(lowInfo, ModuleFeatureBuilder::Fixed("DeviceTemperatureLimitLow"), -40.0, 20.0);

    // Some device descriptions leave features outside every category.
    builder.SetCategory("");
    const std::string scanType = "Areascan";
    builder.String(builder.Info("DeviceScanType", "Scan type of the sensor."), {[scanType] { return scanType; }, {}, 16});
    const std::string manifest = "1.2.0";
    builder.String(builder.Info("DeviceManifestVersion", "Version of the device's description file.",
                                LyrFeatureVisibilityUnknown),
                   {[manifest] { return manifest; }, {}, 16});
}

} // namespace sim
} // namespace LyrApi
