#pragma once

namespace LyrApi {
namespace detail {
class ModuleFeatureBuilder;
}
namespace sim {

class SimDevice;

// /ChunkDataControl: chunk mode, the ChunkSelector family and the Chunk<Selector> values of the
// last frame.
class ChunkDataFeatures
{
public:
    static void Add(detail::ModuleFeatureBuilder& builder, SimDevice& device);
};

} // namespace sim
} // namespace LyrApi
