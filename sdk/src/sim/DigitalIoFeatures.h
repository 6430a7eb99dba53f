#pragma once

namespace LyrApi {
namespace sim {

class SimDevice;
class SimFeatureBuilder;

// /DigitalIOControl: the LineSelector family with user outputs, or the older SyncOut naming.
class DigitalIoFeatures
{
public:
    static void Add(SimFeatureBuilder& builder, SimDevice& device);
};

} // namespace sim
} // namespace LyrApi
