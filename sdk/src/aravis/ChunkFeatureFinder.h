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
// as well cannot be read from a frame. A node that another feature shows as its own value
// (through pValue) is no feature of its own: "ChunkWidth" and the register behind it are one
// value, while the inputs of a formula stay values of their own. The chunk controls
// (ChunkModeActive, ChunkSelector, ChunkEnable) live in device registers and never qualify.
class ChunkFeatureFinder
{
public:
    struct Feature
    {
        std::string name;
        detail::ChunkValue::Type type;
        // The chunks the value is read from, in ascending order; a frame without one of them
        // does not carry it.
        std::vector<uint64_t> chunkIds;
    };

    // In document order.
    static std::vector<Feature> Find(ArvGc* genicam);
};

} // namespace aravis
} // namespace LyrApi
