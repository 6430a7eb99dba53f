/*
 * Picks the chunk features out of a parsed GenICam description in two passes. The first pass
 * gathers every feature node of the document and, for those of a value type, records the nodes
 * they show through pValue links. The second pass keeps each typed, named node that no other
 * feature shows and whose sources, as ValueSources reports them, reach chunk IDs but no device
 * register and no event. The result keeps the order of the collection.
 */
#include "ChunkFeatureFinder.h"

#include "ValueSources.h"

#include <set>

namespace LyrApi {
namespace aravis {

namespace {

using Type = detail::ChunkValue::Type;

bool TypeOf(ArvGcNode* node, Type& type)
{
    // Order matters: an enumeration is an integer and a string too.
    if (ARV_IS_GC_ENUMERATION(node))
        type = Type::Enumeration;
    else if (ARV_IS_GC_BOOLEAN(node))
        type = Type::Boolean;
    else if (ARV_IS_GC_FLOAT(node))
        type = Type::Float;
    else if (ARV_IS_GC_INTEGER(node))
        type = Type::Integer;
    else if (ARV_IS_GC_STRING(node))
        type = Type::String;
    else
        return false;
    return true;
}

// The nodes a feature shows under its own name: what its value is, not what it is computed from.
void AddValueNodes(ArvGcNode* feature, std::set<ArvGcNode*>& shown)
{
    for (ArvDomNode* child = arv_dom_node_get_first_child(ARV_DOM_NODE(feature)); child != nullptr;
         child = arv_dom_node_get_next_sibling(child))
    {
        if (!ARV_IS_GC_PROPERTY_NODE(child))
            continue;
        switch (arv_gc_property_node_get_node_type(ARV_GC_PROPERTY_NODE(child)))
        {
        case ARV_GC_PROPERTY_NODE_TYPE_P_VALUE:
        case ARV_GC_PROPERTY_NODE_TYPE_P_VALUE_INDEXED:
        case ARV_GC_PROPERTY_NODE_TYPE_P_VALUE_DEFAULT:
            if (ArvGcNode* linked = arv_gc_property_node_get_linked_node(ARV_GC_PROPERTY_NODE(child)))
                shown.insert(linked);
            break;
        default: break;
        }
    }
}

// Every feature node of the description, groups and struct registers looked into, in document
// order, without recursion.
std::vector<ArvGcNode*> CollectFeatures(ArvDomNode* root)
{
    std::vector<ArvGcNode*> features;
    // The stack holds, for each open level, the next sibling still to visit; a null entry means
    // that level is finished and is popped.
    std::vector<ArvDomNode*> pending{arv_dom_node_get_first_child(root)};
    while (!pending.empty())
    {
        ArvDomNode* child = pending.back();
        if (child == nullptr)
        {
            pending.pop_back();
            continue;
        }
        // The top entry advances before a child level is pushed, so the walk resumes with this
        // node's next sibling once the child level is done.
        pending.back() = arv_dom_node_get_next_sibling(child);
        if (ARV_IS_GC_FEATURE_NODE(child))
            features.push_back(ARV_GC_NODE(child));
        if (ARV_IS_GC_GROUP_NODE(child) || ARV_IS_GC_STRUCT_REG_NODE(child))
            pending.push_back(arv_dom_node_get_first_child(child));
    }
    return features;
}

} // namespace

std::vector<ChunkFeatureFinder::Feature> ChunkFeatureFinder::Find(ArvGc* genicam)
{
    std::vector<ArvGcNode*> nodes;
    if (ArvDomElement* root = arv_dom_document_get_document_element(ARV_DOM_DOCUMENT(genicam)))
        nodes = CollectFeatures(ARV_DOM_NODE(root));
    std::vector<std::pair<ArvGcNode*, Type>> typed;
    std::set<ArvGcNode*> shown;
    for (ArvGcNode* node : nodes)
    {
        Type type = Type::Integer;
        if (!TypeOf(node, type))
            continue;
        typed.emplace_back(node, type);
        // AddValueNodes runs only for nodes of a value type, so a node is dropped only when such a
        // feature shows it.
        AddValueNodes(node, shown);
    }
    std::vector<Feature> features;
    ValueSources sources;
    for (const auto& [node, type] : typed)
    {
        const char* name = arv_gc_feature_node_get_name(ARV_GC_FEATURE_NODE(node));
        // A node in shown is the value of another feature, like the register behind ChunkWidth, so
        // only the outer feature is listed.
        if (name == nullptr || shown.count(node) != 0)
            continue;
        const ValueSources::Sources& from = sources.Of(node);
        if (!from.device && from.eventIds.empty() && !from.chunkIds.empty())
            features.push_back({name, type, from.chunkIds});
    }
    return features;
}

} // namespace aravis
} // namespace LyrApi
