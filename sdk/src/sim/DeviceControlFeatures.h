#pragma once

namespace LyrApi {
namespace sim {

class SimDevice;
class SimFeatureBuilder;

// /DeviceControl and /UserSetControl: identity, user name, temperature and clock values, user
// sets and a user data block.
class DeviceControlFeatures
{
public:
    static void Add(SimFeatureBuilder& builder, SimDevice& device);
};

} // namespace sim
} // namespace LyrApi
