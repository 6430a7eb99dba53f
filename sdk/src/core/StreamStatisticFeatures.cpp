/*
 * Registers the stream statistics as expert, volatile integer features whose getters call read on
 * each access and turn the unsigned counters into signed values.
 */
#include "StreamStatisticFeatures.h"

#include "ModuleFeatureBuilder.h"

#include <cstdint>

namespace LyrApi {
namespace detail {

namespace {

int64_t Clamped(uint64_t count)
{
    // Counters above INT64_MAX are reported as INT64_MAX rather than wrapping to negative numbers.
    return count > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(count);
}

} // namespace

void StreamStatisticFeatures::AddCounter(ModuleFeatureBuilder& builder, const std::string& name, std::function<int64_t()> count,
                                         const std::string& description)
{
    auto info = builder.Info(name, description, LyrFeatureVisibilityExpert);
    info.isVolatile = true;
    // Fixed lambdas returning 0 and INT64_MAX sit beside the getter, the same span Clamped can
    // yield; no setter is given.
    builder.Integer(info, {std::move(count), {}, [] { return int64_t(0); }, [] { return INT64_MAX; }, {}});
}

void StreamStatisticFeatures::Add(ModuleFeatureBuilder& builder, const Read& read)
{
    builder.SetCategory("/StreamStatistics");
    // Each lambda copies read and calls it on every access, so every value reflects the engine at
    // that moment.
    AddCounter(builder, "StreamDeliveredFrameCount", [read] { return Clamped(read().delivered); },
               "Frames delivered since the stream was opened.");
    AddCounter(builder, "StreamIncompleteFrameCount", [read] { return Clamped(read().incomplete); },
               "Frames delivered incomplete.");
    AddCounter(builder, "StreamLostFrameCount", [read] { return Clamped(read().lost); },
               "Frames the camera sent that never arrived, seen as gaps in the frame IDs.");
    AddCounter(builder, "StreamUnderrunCount", [read] { return Clamped(read().underruns); },
               "Frames lost because no buffer was queued.");
    AddCounter(builder, "StreamReceivedByteCount", [read] { return Clamped(read().bytes); },
               "Payload bytes of the frames delivered.");
}

} // namespace detail
} // namespace LyrApi
