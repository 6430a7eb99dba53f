#include "GenICamFeatureLayout.h"

#include <set>

namespace LyrApi {
namespace aravis {

namespace {

std::string NameOf(ArvGcNode* node)
{
    const char* name = ARV_IS_GC_FEATURE_NODE(node) ? arv_gc_feature_node_get_name(ARV_GC_FEATURE_NODE(node)) : nullptr;
    return name != nullptr ? name : "";
}

// The feature nodes of the description in document order, nested ones (structure entries,
// grouped nodes) included, and which of them categories list and which other nodes are built
// from.
struct Description
{
    std::vector<ArvGcNode*> nodes;
    std::set<std::string> listed;
    std::set<std::string> used;
};

void Scan(ArvDomNode* parent, Description& description)
{
    for (ArvDomNode* child = arv_dom_node_get_first_child(parent); child != nullptr; child = arv_dom_node_get_next_sibling(child))
    {
        if (ARV_IS_GC_FEATURE_NODE(child))
            description.nodes.push_back(ARV_GC_NODE(child));
        else if (ARV_IS_GC_PROPERTY_NODE(child))
        {
            ArvGcPropertyNode* property = ARV_GC_PROPERTY_NODE(child);
            const ArvGcPropertyNodeType type = arv_gc_property_node_get_node_type(property);
            const std::string linked =
                type > ARV_GC_PROPERTY_NODE_TYPE_P_UNKNONW ? NameOf(arv_gc_property_node_get_linked_node(property)) : "";
            if (linked.empty())
                continue;
            if (type == ARV_GC_PROPERTY_NODE_TYPE_P_FEATURE)
                description.listed.insert(linked);
            else if (type != ARV_GC_PROPERTY_NODE_TYPE_P_SELECTED && type != ARV_GC_PROPERTY_NODE_TYPE_P_INVALIDATOR)
                description.used.insert(linked);
            continue;
        }
        Scan(child, description);
    }
}

bool MayStandAlone(ArvGcNode* node)
{
    return !ARV_IS_GC_CATEGORY(node) && !ARV_IS_GC_ENUM_ENTRY(node) && !ARV_IS_GC_PORT(node) && !ARV_IS_GC_SWISS_KNIFE(node) &&
           !ARV_IS_GC_CONVERTER(node);
}

void Walk(ArvGc* genicam, const std::string& categoryName, const std::string& path, std::set<std::string>& seen,
          std::vector<GenICamFeatureLayout::Placement>& placements)
{
    ArvGcNode* category = arv_gc_get_node(genicam, categoryName.c_str());
    if (!ARV_IS_GC_CATEGORY(category))
        return;
    for (const GSList* item = arv_gc_category_get_features(ARV_GC_CATEGORY(category)); item != nullptr; item = item->next)
    {
        const char* text = static_cast<const char*>(item->data);
        const std::string name = text != nullptr ? text : "";
        // A feature listed under two categories keeps the first; a category that lists itself
        // (directly or not) does not loop.
        if (name.empty() || !seen.insert(name).second)
            continue;
        ArvGcNode* node = arv_gc_get_node(genicam, name.c_str());
        if (ARV_IS_GC_CATEGORY(node))
            Walk(genicam, name, path + "/" + name, seen, placements);
        else if (node != nullptr)
            placements.push_back({name, path.empty() ? "/" : path});
    }
}

} // namespace

std::vector<GenICamFeatureLayout::Placement> GenICamFeatureLayout::Place(ArvGc* genicam)
{
    std::vector<Placement> placements;
    ArvDomElement* root = arv_dom_document_get_document_element(ARV_DOM_DOCUMENT(genicam));
    if (root == nullptr)
        return placements;
    Description description;
    Scan(ARV_DOM_NODE(root), description);

    std::set<std::string> seen{"Root"};
    Walk(genicam, "Root", "", seen, placements);
    // Categories that list each other but that nothing else lists come last, the first of them
    // at the top.
    for (const bool listedToo : {false, true})
        for (ArvGcNode* node : description.nodes)
        {
            const std::string name = NameOf(node);
            if (ARV_IS_GC_CATEGORY(node) && (listedToo || description.listed.count(name) == 0) && seen.insert(name).second)
                Walk(genicam, name, "/" + name, seen, placements);
        }

    for (ArvGcNode* node : description.nodes)
    {
        const std::string name = NameOf(node);
        if (!name.empty() && MayStandAlone(node) && description.used.count(name) == 0 && seen.insert(name).second)
            placements.push_back({name, ""});
    }
    return placements;
}

} // namespace aravis
} // namespace LyrApi
