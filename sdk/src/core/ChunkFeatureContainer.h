#pragma once

#include "ChunkLayout.h"

#include <LyrApi/FeatureContainer.h>

#include <vector>

namespace LyrApi {
namespace detail {

// The chunk features of one delivered frame ("Chunk" + selector, read-only), handed to the
// function given to Frame::AccessChunkData.
class ChunkFeatureContainer : public FeatureContainer
{
public:
    explicit ChunkFeatureContainer(const std::vector<ChunkLayout::Value>& values);

private:
    static std::shared_ptr<FeatureSet> Build(const std::vector<ChunkLayout::Value>& values);
};

} // namespace detail
} // namespace LyrApi
