#pragma once

namespace LyrApi {
namespace detail {
class ModuleFeatureBuilder;
}
namespace sim {

class SimDevice;

// /AcquisitionControl and /AnalogControl: acquisition mode and commands, frame rate, exposure,
// gain, white balance, colour transformation and the TriggerSelector family.
class AcquisitionControlFeatures
{
public:
    static void Add(detail::ModuleFeatureBuilder& builder, SimDevice& device);
};

} // namespace sim
} // namespace LyrApi
