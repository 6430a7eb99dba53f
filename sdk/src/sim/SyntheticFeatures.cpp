/*
 * Adds count generated features to a device, named SyntheticValue00000 onward and filed under a
 * new category every 40 features, in blocks of 400. The last feature of each group is a volatile
 * read-only integer. The others cycle through integer, float, on/off enumeration and boolean
 * according to i % 4. For example, i = 85 goes to Block00/Group002 as a float, and i = 439 goes to
 * Block01/Group010 as a volatile integer.
 */
#include "SyntheticFeatures.h"

#include "FeatureVocabulary.h"
#include "SimDevice.h"

#include "core/ModuleFeatureBuilder.h"

#include <cstdio>

namespace LyrApi {
namespace sim {

using detail::ModuleFeatureBuilder;

namespace {

constexpr uint32_t kBlockSize = 400;
constexpr uint32_t kGroupSize = 40;

std::string Numbered(const char* format, uint32_t number)
{
    // snprintf truncates anything longer than the 32-byte buffer.
    char text[32];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

} // namespace

void SyntheticFeatures::Add(ModuleFeatureBuilder& builder, SimDevice& device, uint32_t count)
{
    SimDevice* const d = &device;
    for (uint32_t i = 0; i < count; ++i)
    {
        if (i % kGroupSize == 0)
            builder.SetCategory("/SyntheticControl" + Numbered("/Block%02u", i / kBlockSize) +
                                Numbered("/Group%03u", i / kGroupSize));
        const std::string name = Numbered("SyntheticValue%05u", i);
        if (i % kGroupSize == kGroupSize - 1)
        {
            auto info = builder.Info(name, "A value that changes by itself.", LyrFeatureVisibilityExpert);
            info.isVolatile = true;
            // Reads the device's timestamp divided by 1000 plus the index on every access, so each
            // volatile feature has a different value.
            builder.Integer(info, {[d, i] { return static_cast<int64_t>(d->TimestampNow() / 1000 + i); }, {},
                                   [] { return int64_t(0); }, [] { return INT64_MAX; }, {}});
            continue;
        }
        const auto info = builder.Info(name, "A setting among many.");
        switch (i % 4)
        {
        case 0:
            builder.IntValue(info, ModuleFeatureBuilder::Fixed(name), 0, 100000);
            break;
        case 1:
            builder.FloatValue(info, ModuleFeatureBuilder::Fixed(name), -1000.0, 1000.0);
            break;
        case 2:
            builder.EnumValue(info, ModuleFeatureBuilder::Fixed(name), FeatureVocabulary::OffOn());
            break;
        default:
            builder.BoolValue(info, ModuleFeatureBuilder::Fixed(name));
            break;
        }
    }
}

} // namespace sim
} // namespace LyrApi
