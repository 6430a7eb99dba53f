#pragma once

#include <arv.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace LyrApi {
namespace aravis {

// Where the values of a GenICam description's nodes come from: device registers, the chunks of a
// frame (ports with a ChunkID) or events (ports with an EventID). A node's sources are those of
// every node its value links (pValue, pVariable, pPort, pAddress, pIndex, pLength and the indexed
// values) reach; the entries of a struct register are read through the register around them.
// Each node is looked at once for all questions asked, without recursion; a node that reaches
// itself counts as read from the device.
class ValueSources
{
public:
    struct Sources
    {
        // Ascending, at most kMaxIds of each; a node that needs more counts as read from the
        // device.
        std::vector<uint64_t> chunkIds;
        std::vector<uint64_t> eventIds;
        bool device = false;
    };

    static constexpr size_t kMaxIds = 64;

    const Sources& Of(ArvGcNode* node);

private:
    void Resolve(ArvGcNode* node);
    static std::vector<ArvGcNode*> Links(ArvGcNode* node);
    static Sources OfPort(ArvGcNode* port);

    std::unordered_map<ArvGcNode*, Sources> m_Known;
};

} // namespace aravis
} // namespace LyrApi
