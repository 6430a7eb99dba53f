/*
 * Registers /ImageFormatControl for a simulated device, seeding the parameter store from the
 * camera description before binding features to it. Width, Height, OffsetX and OffsetY share one
 * usable area, computed from the sensor size and the current binning. Each bound is recomputed on
 * every query from the other member of its pair, so in-range values keep Width + OffsetX inside
 * the area. The binning setters shrink the region when the area shrinks. PixelFormat lists every
 * format of the camera's kind, but only the described ones pass the availability check. Region,
 * binning and format are writable only while not acquiring.
 */
#include "ImageFormatFeatures.h"

#include "PixelFormatTable.h"
#include "SimDevice.h"

#include "core/ModuleFeatureBuilder.h"

#include <algorithm>

namespace LyrApi {
namespace sim {

using detail::ModuleFeatureBuilder;
using detail::ParameterStore;

namespace {

constexpr int64_t kMinimumWidth = 64;
constexpr int64_t kMinimumHeight = 64;
constexpr int64_t kWidthIncrement = 8;
constexpr int64_t kHeightIncrement = 2;

// Integer division rounds down for non-negative values: AlignDown(1001, 8) is 1000, and
// AlignDown(968, 8) stays 968.
int64_t AlignDown(int64_t value, int64_t increment)
{
    return value / increment * increment;
}

// The formats a model lists: every format of its kind (mono or colour), of which the model
// supports the ones its description names.
EnumEntryVector FormatEntries(const CameraDescription& description)
{
    EnumEntryVector entries;
    for (const PixelFormatTable::Entry& format : PixelFormatTable::Entries())
    {
        const bool listed = std::find(description.pixelFormats.begin(), description.pixelFormats.end(), format.code) != description.pixelFormats.end();
        // True for a mono format on a mono camera and for a non-mono format on a colour camera.
        // Listed formats of the other kind are added through the listed test.
        const bool sameKind = (format.family == PixelFormatTable::Family::Mono) != description.color;
        if (listed || sameKind)
            entries.emplace_back(format.name, format.name, "", static_cast<int64_t>(format.code));
    }
    return entries;
}

} // namespace

void ImageFormatFeatures::Add(ModuleFeatureBuilder& builder, SimDevice& device)
{
    const CameraDescription& description = device.Description();
    ParameterStore& store = device.Store();
    SimDevice* const d = &device;
    const auto notAcquiring = [d] { return !d->Acquiring(); };
    builder.SetCategory("/ImageFormatControl");

    const int64_t sensorWidth = description.sensorWidth;
    const int64_t sensorHeight = description.sensorHeight;
    store.Int("BinningHorizontal") = 1;
    store.Int("BinningVertical") = 1;
    store.Int("Width") = sensorWidth;
    store.Int("Height") = sensorHeight;
    // The description must list at least one format; the first one is the start value.
    store.Int("PixelFormat") = description.pixelFormats.front();
    // OffsetX and OffsetY are not written above, so their Default copies take whatever the store
    // already holds for them.
    for (const char* key : {"Width", "Height", "OffsetX", "OffsetY", "PixelFormat"})
        store.Int(std::string("Default.") + key) = store.Int(key);

    builder.IntValue(builder.Info("SensorWidth", "Width of the sensor in pixels.", LyrFeatureVisibilityExpert),
                     ModuleFeatureBuilder::Fixed("SensorWidthValue"), sensorWidth, sensorWidth, 1, false);
    store.Int("SensorWidthValue") = sensorWidth;
    builder.IntValue(builder.Info("SensorHeight", "Height of the sensor in pixels.", LyrFeatureVisibilityExpert),
                     ModuleFeatureBuilder::Fixed("SensorHeightValue"), sensorHeight, sensorHeight, 1, false);
    store.Int("SensorHeightValue") = sensorHeight;

    // The usable area shrinks with binning; Width and Offset share it.
    const auto areaWidth = [d, sensorWidth] { return AlignDown(sensorWidth / d->Store().Int("BinningHorizontal"), kWidthIncrement); };
    const auto areaHeight = [d, sensorHeight] { return AlignDown(sensorHeight / d->Store().Int("BinningVertical"), kHeightIncrement); };
    builder.Integer(builder.Info("WidthMax", "Largest Width at the current binning.", LyrFeatureVisibilityExpert),
                    {areaWidth, {}, areaWidth, areaWidth, {}});
    builder.Integer(builder.Info("HeightMax", "Largest Height at the current binning.", LyrFeatureVisibilityExpert),
                    {areaHeight, {}, areaHeight, areaHeight, {}});

    // These factories make getter and setter lambdas bound to one store key. The setters write
    // without checking any range.
    const auto settable = [d](const char* key) {
        return [d, key](int64_t value) {
            d->Store().Int(key) = value;
            return LyrErrorSuccess;
        };
    };
    const auto value = [d](const char* key) { return [d, key] { return d->Store().Int(key); }; };
    const auto constant = [](int64_t number) { return [number] { return number; }; };

    builder.Integer(builder.Info("Width", "Width of the image in pixels."),
                    {value("Width"), settable("Width"), constant(kMinimumWidth),
                     [d, areaWidth] { return areaWidth() - d->Store().Int("OffsetX"); }, constant(kWidthIncrement)})
        ->SetWritableWhen(notAcquiring);
    builder.Integer(builder.Info("Height", "Height of the image in pixels."),
                    {value("Height"), settable("Height"), constant(kMinimumHeight),
                     [d, areaHeight] { return areaHeight() - d->Store().Int("OffsetY"); }, constant(kHeightIncrement)})
        ->SetWritableWhen(notAcquiring);
    builder.Integer(builder.Info("OffsetX", "Horizontal offset of the image from the sensor's left edge."),
                    {value("OffsetX"), settable("OffsetX"), constant(0),
                     [d, areaWidth] { return areaWidth() - d->Store().Int("Width"); }, constant(kWidthIncrement)})
        ->SetWritableWhen(notAcquiring);
    builder.Integer(builder.Info("OffsetY", "Vertical offset of the image from the sensor's top edge."),
                    {value("OffsetY"), settable("OffsetY"), constant(0),
                     [d, areaHeight] { return areaHeight() - d->Store().Int("Height"); }, constant(kHeightIncrement)})
        ->SetWritableWhen(notAcquiring);

    // A coarser binning keeps the region inside the smaller area, as the sensor does.
    const auto binning = [d, sensorWidth, sensorHeight](const char* key) {
        // Example: on a 1920-wide sensor with Width 800 and OffsetX 400 at binning 1, setting
        // BinningHorizontal to 2 makes the area 960. Width stays at 800 and OffsetX drops to 160.
        // Width is clamped before OffsetX so that the offset bound uses the new width.
        return [d, key, sensorWidth, sensorHeight](int64_t factor) {
            ParameterStore& s = d->Store();
            s.Int(key) = factor;
            const int64_t width = AlignDown(sensorWidth / s.Int("BinningHorizontal"), kWidthIncrement);
            const int64_t height = AlignDown(sensorHeight / s.Int("BinningVertical"), kHeightIncrement);
            s.Int("Width") = std::min(s.Int("Width"), width);
            s.Int("OffsetX") = std::min(s.Int("OffsetX"), width - s.Int("Width"));
            s.Int("Height") = std::min(s.Int("Height"), height);
            s.Int("OffsetY") = std::min(s.Int("OffsetY"), height - s.Int("Height"));
            return LyrErrorSuccess;
        };
    };
    builder.Integer(builder.Info("BinningHorizontal", "Number of sensor columns combined into one pixel.", LyrFeatureVisibilityExpert),
                    {value("BinningHorizontal"), binning("BinningHorizontal"), constant(1), constant(2), {}})
        ->SetWritableWhen(notAcquiring);
    builder.Integer(builder.Info("BinningVertical", "Number of sensor rows combined into one pixel.", LyrFeatureVisibilityExpert),
                    {value("BinningVertical"), binning("BinningVertical"), constant(1), constant(2), {}})
        ->SetWritableWhen(notAcquiring);

    const std::vector<LyrPixelFormatType> supported = description.pixelFormats;
    builder.Enumeration(builder.Info("PixelFormat", "Format of the pixels the device sends."), FormatEntries(description),
                        {value("PixelFormat"), settable("PixelFormat"), [supported](const EnumEntry& entry) {
                             int64_t code = 0;
                             entry.GetValue(code);
                             return std::find(supported.begin(), supported.end(), code) != supported.end();
                         }})
        ->SetWritableWhen(notAcquiring);

    // Read from the device on every query rather than held in the store.
    builder.Integer(builder.Info("PayloadSize", "Bytes of one frame's payload: the image and, with chunk mode, the chunk data."),
                    {[d] { return d->PayloadSize(); }, {}, constant(0), constant(INT64_MAX), {}});
}

} // namespace sim
} // namespace LyrApi
