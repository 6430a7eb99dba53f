/*
 * Registers device identity, user name, clock-derived readings, a link limit and a hidden service
 * flag under /DeviceControl. It then adds the user set commands and a raw user data block under
 * /UserSetControl. Identity strings are fixed at build time from the camera description; other
 * values live in the device's ParameterStore. Several are seeded there before their node is
 * created, so the first read shows the seeded value. Temperature, Timestamp and DeviceUptime are
 * computed on each read from the device's timestamp counter.
 */
#include "DeviceControlFeatures.h"

#include "SimDevice.h"

#include "core/ModuleFeatureBuilder.h"

#include <chrono>
#include <cmath>

namespace LyrApi {
namespace sim {

using detail::ModuleFeatureBuilder;
using detail::ParameterStore;

namespace {

// Builds a string feature whose getter returns a copy of text captured by value, so it does not
// depend on the caller's string after this call.
std::shared_ptr<detail::StringNode> Constant(ModuleFeatureBuilder& builder, const std::string& name, const std::string& text,
                                             const std::string& description)
{
    return builder.String(builder.Info(name, description), {[text] { return text; }, {}, 64});
}

} // namespace

void DeviceControlFeatures::Add(ModuleFeatureBuilder& builder, SimDevice& device)
{
    // Held by reference; the identity strings are copied out of it below.
    const CameraDescription& description = device.Description();
    ParameterStore& store = device.Store();
    SimDevice* const d = &device;
    builder.SetCategory("/DeviceControl");

    Constant(builder, "DeviceVendorName", description.vendor, "Name of the manufacturer of the device.");
    Constant(builder, "DeviceModelName", description.model, "Model of the device.");
    Constant(builder, "DeviceFirmwareVersion", description.firmwareVersion, "Version of the firmware in the device.");
    Constant(builder, "DeviceSerialNumber", description.serialNumber, "Serial number of the device.");
    Constant(builder, "DeviceID", description.id, "Identifier of the device.");

    // Seeded before the node is built, so DeviceUserID first reads the description's userId.
    store.Text("DeviceUserID") = description.userId;
    builder.StringValue(builder.Info("DeviceUserID", "User-programmable name of the device."),
                        ModuleFeatureBuilder::Fixed("DeviceUserID"), 16);

    auto temperatureInfo = builder.Info("DeviceTemperature", "Temperature of the device's sensor board in degrees Celsius.");
    temperatureInfo.isVolatile = true;
    temperatureInfo.unit = "C";
    builder.Float(temperatureInfo, {[d] {
                                        // Seconds since the counter started: ticks divided by the
                                        // description's tick frequency, in floating point so
                                        // fractions remain.
                                        const double seconds = double(d->TimestampNow()) / double(d->Description().timestampTickFrequency);
                                        // While idle the reading swings between 39.5 and 42.5
                                        // around 41.0, with a period of about 44 seconds (2π times
                                        // 7). Acquiring adds 3.0, so at zero seconds it reads 44.0
                                        // instead of 41.0.
                                        return 41.0 + 1.5 * std::sin(seconds / 7.0) + (d->Acquiring() ? 3.0 : 0.0);
                                    },
                                    {}, [] { return -40.0; }, [] { return 120.0; }, {}});

    auto timestampInfo = builder.Info("Timestamp", "Current value of the device's timestamp counter in ticks.", LyrFeatureVisibilityExpert);
    timestampInfo.isVolatile = true;
    builder.Integer(timestampInfo, {[d] { return static_cast<int64_t>(d->TimestampNow()); }, {}, [] { return int64_t(0); },
                                    [] { return INT64_MAX; }, {}});

    // Polled by the SDK itself, so observers hear about every second.
    auto uptimeInfo = builder.Info("DeviceUptime", "Seconds since the device was powered on.", LyrFeatureVisibilityExpert);
    uptimeInfo.isVolatile = true;
    uptimeInfo.pollingTime = 1000;
    uptimeInfo.unit = "s";
    uptimeInfo.sfncNamespace = "Custom";
    // Integer division truncates: with a tick frequency of 125000000, 374999999 ticks read as 2
    // seconds.
    builder.Integer(uptimeInfo, {[d] { return static_cast<int64_t>(d->TimestampNow() / d->Description().timestampTickFrequency); }, {},
                                 [] { return int64_t(0); }, [] { return INT64_MAX; }, {}});

    auto flagsInfo = builder.Info("DeviceUserFlags", "Free bit field for the user's own bookkeeping.", LyrFeatureVisibilityExpert);
    flagsInfo.representation = "HexNumber";
    flagsInfo.sfncNamespace = "Custom";
    // The range 0 to 0xFFFFFFFF holds exactly 32 bits, shown as a hex number.
    builder.IntValue(flagsInfo, ModuleFeatureBuilder::Fixed("DeviceUserFlags"), 0, 0xFFFFFFFFll);

    // Seeded at the top of its range of 1000000 to 125000000 in steps of 1000.
    store.Int("DeviceLinkThroughputLimit") = 125000000;
    builder.IntValue(builder.Info("DeviceLinkThroughputLimit", "Upper limit of the data rate the device sends, in bytes per second.",
                                  LyrFeatureVisibilityGuru),
                     ModuleFeatureBuilder::Fixed("DeviceLinkThroughputLimit"), 1000000, 125000000, 1000)
        ->SetWritableWhen([d] { return !d->Acquiring(); });

    auto debugInfo = builder.Info("DeviceDebugMode", "Service mode of the manufacturer.", LyrFeatureVisibilityInvisible);
    debugInfo.sfncNamespace = "Custom";
    builder.BoolValue(debugInfo, ModuleFeatureBuilder::Fixed("DeviceDebugMode"));

    builder.SetCategory("/UserSetControl");
    // The selector's entry index decides the set: index 0 is Default and index 1 is UserSet1,
    // which both commands below rely on.
    const std::vector<std::string> userSets{"Default", "UserSet1"};
    auto selector = builder.EnumValue(builder.Info("UserSetSelector", "User set that UserSetLoad and UserSetSave act on."),
                                      ModuleFeatureBuilder::Fixed("UserSetSelector"), userSets);
    selector->SetSelectedNames({"UserSetLoad", "UserSetSave"});
    // Integer keys copied by load and save; ExposureTime is a float and is copied separately.
    static const char* const kSaved[] = {"Width", "Height", "OffsetX", "OffsetY", "PixelFormat"};
    auto userSetLoad = builder.Command(builder.Info("UserSetLoad", "Loads the selected user set into the device."),
                                       {[d] {
                                            ParameterStore& s = d->Store();
                                            // Any selector value other than 0 maps to UserSet1.
                                            const std::string set = s.Int("UserSetSelector") == 0 ? "Default" : "UserSet1";
                                            for (const char* key : kSaved)
                                                s.Int(key) = s.Int(set + "." + key);
                                            s.Float("ExposureTime") = s.Float(set + ".ExposureTime");
                                            return LyrErrorSuccess;
                                        },
                                        {}});
    // Allowed only while the device is not acquiring, because loading rewrites Width, Height, the
    // offsets and PixelFormat.
    userSetLoad->SetWritableWhen([d] { return !d->Acquiring(); });
    builder.Command(builder.Info("UserSetSave", "Saves the device's current settings into the selected user set."),
                    {[d] {
                         ParameterStore& s = d->Store();
                         // The factory defaults cannot be overwritten.
                         if (s.Int("UserSetSelector") == 0)
                             return LyrErrorInvalidAccess;
                         // Saving always targets UserSet1, the only writable set; the selector
                         // check above has already refused Default.
                         for (const char* key : kSaved)
                             s.Int(std::string("UserSet1.") + key) = s.Int(key);
                         s.Float("UserSet1.ExposureTime") = s.Float("ExposureTime");
                         return LyrErrorSuccess;
                     },
                     {}});

    // Sized to 16 zero bytes before the node is built, matching the 16 given to Raw below.
    store.Bytes("UserDataBlock").assign(16, 0);
    auto dataInfo = builder.Info("UserDataBlock", "16 bytes of user data kept in the device.", LyrFeatureVisibilityExpert);
    dataInfo.sfncNamespace = "Custom";
    // The getter and setter hold their own shared_ptr to the store, keeping it alive as long as
    // they exist.
    const std::shared_ptr<ParameterStore> shared = device.StorePtr();
    builder.Raw(dataInfo, {[shared] { return shared->Bytes("UserDataBlock"); },
                           [shared](const std::vector<uint8_t>& bytes) {
                               // The setter stores the given bytes as they are and always reports
                               // success.
                               shared->Bytes("UserDataBlock") = bytes;
                               return LyrErrorSuccess;
                           },
                           16});
}

} // namespace sim
} // namespace LyrApi
