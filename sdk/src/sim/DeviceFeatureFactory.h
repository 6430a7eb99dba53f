#pragma once

#include "RegisterMap.h"

#include <memory>
#include <vector>

namespace LyrApi {
namespace detail {
class FeatureSet;
}
namespace sim {

class SimDevice;

// Builds a simulated camera's features (remote device, local device, streams) in SFNC category
// order and maps its registers.
class DeviceFeatureFactory
{
public:
    static void Build(SimDevice& device, const std::shared_ptr<detail::FeatureSet>& remote,
                      const std::shared_ptr<detail::FeatureSet>& local,
                      const std::vector<std::shared_ptr<detail::FeatureSet>>& streams, RegisterMap& registers);
};

} // namespace sim
} // namespace LyrApi
