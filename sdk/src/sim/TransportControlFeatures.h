#pragma once

namespace LyrApi {
namespace detail {
class ModuleFeatureBuilder;
}
namespace sim {

class SimDevice;

// Transport-specific features: the GigE Vision addresses, packet size and timestamp latch, or
// the USB3 / CSI-2 timestamp latch; action command keys on GigE devices.
class TransportControlFeatures
{
public:
    static void Add(detail::ModuleFeatureBuilder& builder, SimDevice& device);
};

} // namespace sim
} // namespace LyrApi
