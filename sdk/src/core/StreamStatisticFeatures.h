#pragma once

#include "StreamEngine.h"

#include <cstdint>
#include <functional>
#include <string>

namespace LyrApi {
namespace detail {

class ModuleFeatureBuilder;

// The statistics features every driver's stream module offers, under "/StreamStatistics". The
// counters come from the stream engine the device has attached; read gives zeros while none is.
// The features are volatile: they change with every frame.
class StreamStatisticFeatures
{
public:
    using Read = std::function<StreamEngine::Counters()>;

    static void Add(ModuleFeatureBuilder& builder, const Read& read);
    // A further counter in the category, volatile like the others.
    static void AddCounter(ModuleFeatureBuilder& builder, const std::string& name, std::function<int64_t()> count,
                           const std::string& description);
};

} // namespace detail
} // namespace LyrApi
