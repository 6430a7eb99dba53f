/*
 * Registers the chunk data category on a camera's feature builder. It adds a chunk mode switch, a
 * selector listing every chunk definition in ChunkLayout's order, a per-selector enable flag and
 * one volatile value feature per chunk, integer or float by the definition's isFloat flag. The
 * mode and enable switches refuse writes while the device is acquiring.
 */
#include "ChunkDataFeatures.h"

#include "FeatureVocabulary.h"
#include "SimDevice.h"

#include "core/ChunkLayout.h"
#include "core/ModuleFeatureBuilder.h"

#include <cfloat>

namespace LyrApi {
namespace sim {

using detail::ModuleFeatureBuilder;

using V = FeatureVocabulary;

void ChunkDataFeatures::Add(ModuleFeatureBuilder& builder, SimDevice& device)
{
    // The lambda captures a raw pointer, so the device must outlive every feature built here.
    SimDevice* const d = &device;
    const auto notAcquiring = [d] { return !d->Acquiring(); };
    // Selector names in definition order; the enum's entries follow this order.
    std::vector<std::string> selectors;
    for (const auto& definition : detail::ChunkLayout::Definitions())
        selectors.emplace_back(definition.selector);
    builder.SetCategory("/ChunkDataControl");
    builder.BoolValue(builder.Info("ChunkModeActive", "Whether frames carry chunk data."), ModuleFeatureBuilder::Fixed("ChunkModeActive"))
        ->SetWritableWhen(notAcquiring);
    builder.EnumValue(builder.Info("ChunkSelector", "Chunk that ChunkEnable switches."), ModuleFeatureBuilder::Fixed("ChunkSelector"),
                      selectors)
        ->SetSelectedNames({"ChunkEnable"});
    // Bound through Selected on ChunkSelector and the same name list, matching the
    // SetSelectedNames link above.
    builder.BoolValue(builder.Info("ChunkEnable", "Whether frames carry the selected chunk."),
                      builder.Selected("ChunkSelector", selectors, "ChunkEnable"))
        ->SetWritableWhen(notAcquiring);
    for (const auto& definition : detail::ChunkLayout::Definitions())
    {
        const std::string key = V::KeyFor("ChunkValue", definition.selector);
        auto info = builder.Info(std::string("Chunk") + definition.selector,
                                 std::string(definition.selector) + " carried by the last frame.", LyrFeatureVisibilityExpert);
        // Volatile because each new frame replaces the value without any write through this
        // feature.
        info.isVolatile = true;
        // Float chunks take the whole finite double range, the others the whole int64 range with
        // step 1.
        if (definition.isFloat)
            builder.FloatValue(info, ModuleFeatureBuilder::Fixed(key), -DBL_MAX, DBL_MAX, false);
        else
            builder.IntValue(info, ModuleFeatureBuilder::Fixed(key), INT64_MIN, INT64_MAX, 1, false);
    }
}

} // namespace sim
} // namespace LyrApi
