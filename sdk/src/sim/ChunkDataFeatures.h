#pragma once

namespace LyrApi {
namespace sim {

class SimDevice;
class SimFeatureBuilder;

// /ChunkDataControl: chunk mode, the ChunkSelector family and the Chunk<Selector> values of the
// last frame.
class ChunkDataFeatures
{
public:
    static void Add(SimFeatureBuilder& builder, SimDevice& device);
};

} // namespace sim
} // namespace LyrApi
