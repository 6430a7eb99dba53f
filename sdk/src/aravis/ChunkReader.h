#pragma once

#include "ChunkFeatureFinder.h"

#include "core/FrameCore.h"

#include <arv.h>

#include <vector>

namespace LyrApi {
namespace aravis {

// Reads a device's chunk features out of the frames it sends. The camera library's chunk parser
// holds a copy of the GenICam description of its own, without the device: the delivery thread
// uses it without the device's lock, and every value it gives comes from the frame at hand.
class ChunkReader
{
public:
    // With the device open and its lock held.
    explicit ChunkReader(ArvDevice* device);
    ~ChunkReader();
    ChunkReader(const ChunkReader&) = delete;
    ChunkReader& operator=(const ChunkReader&) = delete;

    // On the delivery thread, for a buffer that has chunks: the values of the chunk features the
    // frame carries; the chunks the device did not send (not enabled) are left out. The record's
    // values are overwritten in place, so that a frame queued again allocates nothing.
    void Read(ArvBuffer* buffer, detail::FrameData& data);

private:
    bool ReadValue(ArvBuffer* buffer, const ChunkFeatureFinder::Feature& feature, detail::ChunkValue& value);

    std::vector<ChunkFeatureFinder::Feature> m_Features;
    // Made only for a device that has chunk features.
    ArvChunkParser* m_pParser = nullptr;
};

} // namespace aravis
} // namespace LyrApi
