#pragma once

namespace LyrApi {
namespace sim {

class SimDevice;
class SimFeatureBuilder;

// /ImageFormatControl: sensor size, region of interest, binning, pixel format and payload size.
class ImageFormatFeatures
{
public:
    static void Add(SimFeatureBuilder& builder, SimDevice& device);
};

} // namespace sim
} // namespace LyrApi
