/*
 * Works out, for each node of a GenICam description, whether its value comes from device
 * registers, frame chunks or events, and caches the answer per node in m_Known. Of resolves a node
 * on first request through Resolve, an iterative depth-first walk over the links that Links finds.
 * Ports end the walk and are classified by OfPort. A node's sources are the union of its links'
 * sources, merged into sorted sets capped at kMaxIds; overflow or a loop turns the device flag on.
 */
#include "ValueSources.h"

#include <algorithm>
#include <cstdlib>

namespace LyrApi {
namespace aravis {

namespace {

// Only children of these property types are followed as value links; any other child of a node is
// not a source.
bool CarriesValue(ArvGcPropertyNodeType type)
{
    switch (type)
    {
    case ARV_GC_PROPERTY_NODE_TYPE_P_VALUE:
    case ARV_GC_PROPERTY_NODE_TYPE_P_VARIABLE:
    case ARV_GC_PROPERTY_NODE_TYPE_P_PORT:
    case ARV_GC_PROPERTY_NODE_TYPE_P_ADDRESS:
    case ARV_GC_PROPERTY_NODE_TYPE_P_INDEX:
    case ARV_GC_PROPERTY_NODE_TYPE_P_LENGTH:
    case ARV_GC_PROPERTY_NODE_TYPE_P_VALUE_INDEXED:
    case ARV_GC_PROPERTY_NODE_TYPE_P_VALUE_DEFAULT: return true;
    default: return false;
    }
}

// The hexadecimal identifier of a port's ChunkID or EventID; false when it has none or it does
// not read.
bool PortId(ArvGcNode* port, ArvGcPropertyNodeType type, uint64_t& id, bool& present)
{
    // present tells OfPort that a property of this type exists even when its text does not read;
    // only the first such child is looked at.
    present = false;
    for (ArvDomNode* child = arv_dom_node_get_first_child(ARV_DOM_NODE(port)); child != nullptr;
         child = arv_dom_node_get_next_sibling(child))
    {
        if (!ARV_IS_GC_PROPERTY_NODE(child) || arv_gc_property_node_get_node_type(ARV_GC_PROPERTY_NODE(child)) != type)
            continue;
        present = true;
        GError* error = nullptr;
        const char* text = arv_gc_property_node_get_string(ARV_GC_PROPERTY_NODE(child), &error);
        g_clear_error(&error);
        if (text == nullptr)
            return false;
        char* end = nullptr;
        // Base 16, and the whole text must be consumed: "1A" gives 26, while "1A " or an empty
        // text fails.
        id = std::strtoull(text, &end, 16);
        return end != text && *end == '\0';
    }
    return false;
}

// Adds the identifiers of one set to another, sorted and without repeats; false when the
// result would hold more than the limit.
bool Merge(std::vector<uint64_t>& into, const std::vector<uint64_t>& from)
{
    for (const uint64_t id : from)
    {
        // Binary search keeps into sorted and without repeats: {2, 5} merged with {5, 7} becomes
        // {2, 5, 7}.
        const auto at = std::lower_bound(into.begin(), into.end(), id);
        if (at != into.end() && *at == id)
            continue;
        if (into.size() == ValueSources::kMaxIds)
            return false;
        into.insert(at, id);
    }
    return true;
}

} // namespace

ValueSources::Sources ValueSources::OfPort(ArvGcNode* port)
{
    Sources sources;
    uint64_t id = 0;
    bool present = false;
    // A ChunkID that is present but unreadable leaves present true, so the EventID is not tried
    // and the port counts as device.
    if (PortId(port, ARV_GC_PROPERTY_NODE_TYPE_CHUNK_ID, id, present))
        sources.chunkIds.push_back(id);
    else if (!present && PortId(port, ARV_GC_PROPERTY_NODE_TYPE_EVENT_ID, id, present))
        sources.eventIds.push_back(id);
    else
        sources.device = true;
    return sources;
}

std::vector<ArvGcNode*> ValueSources::Links(ArvGcNode* node)
{
    std::vector<ArvGcNode*> links;
    ArvDomNode* parent = arv_dom_node_get_parent_node(ARV_DOM_NODE(node));
    // An entry of a struct register links to the register around it, so it inherits that
    // register's sources.
    if (ARV_IS_GC_STRUCT_REG_NODE(parent))
        links.push_back(ARV_GC_NODE(parent));
    for (ArvDomNode* child = arv_dom_node_get_first_child(ARV_DOM_NODE(node)); child != nullptr;
         child = arv_dom_node_get_next_sibling(child))
    {
        if (!ARV_IS_GC_PROPERTY_NODE(child) || !CarriesValue(arv_gc_property_node_get_node_type(ARV_GC_PROPERTY_NODE(child))))
            continue;
        if (ArvGcNode* linked = arv_gc_property_node_get_linked_node(ARV_GC_PROPERTY_NODE(child)))
            links.push_back(linked);
    }
    return links;
}

const ValueSources::Sources& ValueSources::Of(ArvGcNode* node)
{
    if (m_Known.count(node) == 0)
        Resolve(node);
    // References into an unordered_map survive later insertions, so the returned reference stays
    // valid after other nodes are resolved.
    return m_Known.at(node);
}

void ValueSources::Resolve(ArvGcNode* start)
{
    // Depth first with an explicit stack: a node is opened (its links pushed) and closed once
    // every link is known. The open nodes are the path from the start, so a link to one of
    // them is a loop.
    struct Step
    {
        ArvGcNode* node;
        bool opened;
    };
    std::unordered_set<ArvGcNode*> open;
    std::vector<Step> steps{{start, false}};
    while (!steps.empty())
    {
        // This reference is used only before anything is pushed, since a push may reallocate
        // steps.
        Step& step = steps.back();
        ArvGcNode* node = step.node;
        // A node can be pushed more than once; a copy found already resolved is just dropped.
        if (m_Known.count(node) != 0)
        {
            steps.pop_back();
            continue;
        }
        if (ARV_IS_GC_PORT(node))
        {
            m_Known.emplace(node, OfPort(node));
            steps.pop_back();
            continue;
        }
        if (!step.opened)
        {
            step.opened = true;
            open.insert(node);
            for (ArvGcNode* linked : Links(node))
                if (m_Known.count(linked) == 0 && open.count(linked) == 0)
                    steps.push_back({linked, false});
            continue;
        }
        Sources sources;
        for (ArvGcNode* linked : Links(node))
        {
            const auto known = m_Known.find(linked);
            // A link still unknown at closing was open when this node opened, so it lies on the
            // path from the start: a loop, which counts as device.
            if (known == m_Known.end())
            {
                sources.device = true;
                continue;
            }
            sources.device = sources.device || known->second.device;
            if (!Merge(sources.chunkIds, known->second.chunkIds) || !Merge(sources.eventIds, known->second.eventIds))
                sources.device = true;
        }
        open.erase(node);
        m_Known.emplace(node, std::move(sources));
        steps.pop_back();
    }
}

} // namespace aravis
} // namespace LyrApi
