#pragma once

namespace LyrApi {
namespace sim {

class SimDevice;
class SimFeatureBuilder;

// /AcquisitionControl and /AnalogControl: acquisition mode and commands, frame rate, exposure,
// gain, white balance, colour transformation and the TriggerSelector family.
class AcquisitionControlFeatures
{
public:
    static void Add(SimFeatureBuilder& builder, SimDevice& device);
};

} // namespace sim
} // namespace LyrApi
