#pragma once

#include <cstddef>

namespace LyrApi {
namespace sim {

class SimDevice;
class SimFeatureBuilder;

// The host-side modules of an open simulated camera: its local device and its streams.
class ModuleFeatures
{
public:
    static void AddLocalDevice(SimFeatureBuilder& builder, SimDevice& device);
    static void AddStream(SimFeatureBuilder& builder, SimDevice& device, size_t index);
};

} // namespace sim
} // namespace LyrApi
