#pragma once

#include <cstdint>

namespace LyrApi {
namespace detail {
class ModuleFeatureBuilder;
}
namespace sim {

class SimDevice;

// A load of extra features in nested categories (blocks of 400, groups of 40), so that a
// simulated camera can have as many features as real ones (300 to 2000). Every 40th one is a
// volatile read-only value that the SDK does not poll.
class SyntheticFeatures
{
public:
    static void Add(detail::ModuleFeatureBuilder& builder, SimDevice& device, uint32_t count);
};

} // namespace sim
} // namespace LyrApi
