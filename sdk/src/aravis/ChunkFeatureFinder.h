#pragma once

#include "core/ChunkValue.h"

#include <arv.h>

#include <cstdint>
#include <string>
#include <vector>

namespace LyrApi {
namespace aravis {

// Finds the chunk features of a GenICam description: the integer, float, boolean, enumeration
// and string features whose value comes from the chunk data of a frame alone. Their value links
// (pValue, pVariable, pPort, pAddress, pIndex, pLength and the indexed values) reach at least
// one port, and every port they reach carries a ChunkID; a feature that needs a device register
// as well cannot be read from a frame. Of a chain of such nodes only the top one is a chunk
// feature: "ChunkWidth" and the register behind it are one value. The chunk controls
// (ChunkModeActive, ChunkSelector, ChunkEnable) live in device registers and never qualify.
class ChunkFeatureFinder
{
public:
    struct Feature
    {
        std::string name;
        detail::ChunkValue::Type type;
        // The chunks the value is read from; a frame without one of them does not carry it.
        std::vector<uint64_t> chunkIds;
    };

    // In document order.
    static std::vector<Feature> Find(ArvGc* genicam);
};

} // namespace aravis
} // namespace LyrApi
