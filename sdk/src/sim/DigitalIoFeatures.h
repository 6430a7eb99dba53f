#pragma once

namespace LyrApi {
namespace detail {
class ModuleFeatureBuilder;
}
namespace sim {

class SimDevice;

// /DigitalIOControl: the LineSelector family with user outputs, or the older SyncOut naming.
class DigitalIoFeatures
{
public:
    static void Add(detail::ModuleFeatureBuilder& builder, SimDevice& device);
};

} // namespace sim
} // namespace LyrApi
