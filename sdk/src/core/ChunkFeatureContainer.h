#pragma once

#include "ChunkValue.h"

#include <LyrApi/FeatureContainer.h>

#include <vector>

namespace LyrApi {
namespace detail {

// The chunk features of one delivered frame (read-only), handed to the function given to
// Frame::AccessChunkData.
class ChunkFeatureContainer : public FeatureContainer
{
public:
    explicit ChunkFeatureContainer(const std::vector<ChunkValue>& values);

private:
    static std::shared_ptr<FeatureSet> Build(const std::vector<ChunkValue>& values);
};

} // namespace detail
} // namespace LyrApi
