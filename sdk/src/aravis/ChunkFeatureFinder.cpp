#include "ChunkFeatureFinder.h"

#include <algorithm>
#include <cstdlib>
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

// What a node's value is read from.
struct Sources
{
    std::vector<uint64_t> chunkIds;
    bool device = false;
};

// Adds a port; false for a port without a chunk, or with one whose ID cannot be read.
bool AddPort(ArvGcNode* port, std::vector<uint64_t>& chunkIds)
{
    for (ArvDomNode* child = arv_dom_node_get_first_child(ARV_DOM_NODE(port)); child != nullptr;
         child = arv_dom_node_get_next_sibling(child))
    {
        if (!ARV_IS_GC_PROPERTY_NODE(child)
            || arv_gc_property_node_get_node_type(ARV_GC_PROPERTY_NODE(child)) != ARV_GC_PROPERTY_NODE_TYPE_CHUNK_ID)
            continue;
        GError* error = nullptr;
        const char* text = arv_gc_property_node_get_string(ARV_GC_PROPERTY_NODE(child), &error);
        g_clear_error(&error);
        if (text == nullptr)
            return false;
        char* end = nullptr;
        const uint64_t id = std::strtoull(text, &end, 16);
        if (end == text || *end != '\0')
            return false;
        if (std::find(chunkIds.begin(), chunkIds.end(), id) == chunkIds.end())
            chunkIds.push_back(id);
        return true;
    }
    return false;
}

Sources SourcesOf(ArvGcNode* feature)
{
    Sources sources;
    std::set<ArvGcNode*> seen;
    std::vector<ArvGcNode*> pending{feature};
    while (!pending.empty())
    {
        ArvGcNode* node = pending.back();
        pending.pop_back();
        if (!seen.insert(node).second)
            continue;
        if (ARV_IS_GC_PORT(node))
        {
            if (!AddPort(node, sources.chunkIds))
                sources.device = true;
            continue;
        }
        // The entries of a struct register are read through the register around them.
        ArvDomNode* parent = arv_dom_node_get_parent_node(ARV_DOM_NODE(node));
        if (ARV_IS_GC_STRUCT_REG_NODE(parent))
            pending.push_back(ARV_GC_NODE(parent));
        for (ArvDomNode* child = arv_dom_node_get_first_child(ARV_DOM_NODE(node)); child != nullptr;
             child = arv_dom_node_get_next_sibling(child))
        {
            if (!ARV_IS_GC_PROPERTY_NODE(child) || !CarriesValue(arv_gc_property_node_get_node_type(ARV_GC_PROPERTY_NODE(child))))
                continue;
            if (ArvGcNode* linked = arv_gc_property_node_get_linked_node(ARV_GC_PROPERTY_NODE(child)))
                pending.push_back(linked);
        }
    }
    std::sort(sources.chunkIds.begin(), sources.chunkIds.end());
    return sources;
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

// Every feature node of the description, groups and struct registers looked into.
void CollectFeatures(ArvDomNode* parent, std::vector<ArvGcNode*>& features)
{
    for (ArvDomNode* child = arv_dom_node_get_first_child(parent); child != nullptr; child = arv_dom_node_get_next_sibling(child))
    {
        if (ARV_IS_GC_GROUP_NODE(child) || ARV_IS_GC_STRUCT_REG_NODE(child))
            CollectFeatures(child, features);
        if (ARV_IS_GC_FEATURE_NODE(child))
            features.push_back(ARV_GC_NODE(child));
    }
}

} // namespace

std::vector<ChunkFeatureFinder::Feature> ChunkFeatureFinder::Find(ArvGc* genicam)
{
    std::vector<ArvGcNode*> nodes;
    if (ArvDomElement* root = arv_dom_document_get_document_element(ARV_DOM_DOCUMENT(genicam)))
        CollectFeatures(ARV_DOM_NODE(root), nodes);
    std::vector<std::pair<ArvGcNode*, Type>> typed;
    std::set<ArvGcNode*> shown;
    for (ArvGcNode* node : nodes)
    {
        Type type = Type::Integer;
        if (!TypeOf(node, type))
            continue;
        typed.emplace_back(node, type);
        AddValueNodes(node, shown);
    }
    std::vector<Feature> features;
    for (const auto& [node, type] : typed)
    {
        const char* name = arv_gc_feature_node_get_name(ARV_GC_FEATURE_NODE(node));
        if (name == nullptr || shown.count(node) != 0)
            continue;
        Sources sources = SourcesOf(node);
        if (!sources.device && !sources.chunkIds.empty())
            features.push_back({name, type, std::move(sources.chunkIds)});
    }
    return features;
}

} // namespace aravis
} // namespace LyrApi
