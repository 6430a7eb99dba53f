#pragma once

#include <cstddef>

namespace LyrApi {
namespace detail {
class ModuleFeatureBuilder;
}
namespace sim {

class SimDevice;

// The host-side modules of an open simulated camera: its local device and its streams.
class ModuleFeatures
{
public:
    static void AddLocalDevice(detail::ModuleFeatureBuilder& builder, SimDevice& device);
    static void AddStream(detail::ModuleFeatureBuilder& builder, SimDevice& device, size_t index);
};

} // namespace sim
} // namespace LyrApi
