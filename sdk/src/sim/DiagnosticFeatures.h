#pragma once

namespace LyrApi {
namespace detail {
class ModuleFeatureBuilder;
}
namespace sim {

class SimDevice;

// Device diagnostics as cameras ship them: counters that run by themselves, thresholds deep in a
// category tree, a feature outside every category and one whose visibility the device leaves open.
class DiagnosticFeatures
{
public:
    static void Add(detail::ModuleFeatureBuilder& builder, SimDevice& device);
};

} // namespace sim
} // namespace LyrApi
