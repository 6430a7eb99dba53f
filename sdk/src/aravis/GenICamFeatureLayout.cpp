#include "GenICamFeatureLayout.h"

#include <unordered_set>

namespace LyrApi {
namespace aravis {

namespace {

using Placement = GenICamFeatureLayout::Placement;

bool Implemented(ArvGcNode* node)
{
    GError* error = nullptr;
    const bool implemented = arv_gc_feature_node_is_implemented(ARV_GC_FEATURE_NODE(node), &error);
    if (error != nullptr)
    {
        g_clear_error(&error);
        return false;
    }
    return implemented;
}

bool Invisible(ArvGcNode* node)
{
    return arv_gc_feature_node_get_visibility(ARV_GC_FEATURE_NODE(node)) == ARV_GC_VISIBILITY_INVISIBLE;
}

bool MayStandAlone(ArvGcNode* node)
{
    return ARV_IS_GC_FEATURE_NODE(node) && !ARV_IS_GC_CATEGORY(node) && !ARV_IS_GC_ENUM_ENTRY(node) && !ARV_IS_GC_PORT(node)
           && !ARV_IS_GC_SWISS_KNIFE(node) && !ARV_IS_GC_CONVERTER(node);
}

// The tree under one category, depth first, without recursion: a description may chain
// categories as deep as it likes. A feature listed under two categories keeps the first; a
// category that lists itself (directly or not) does not loop.
class CategoryWalk
{
public:
    CategoryWalk(ArvGc* genicam, std::unordered_set<std::string>& seen, std::vector<Placement>& placements)
        : m_pGenICam(genicam)
        , m_Seen(seen)
        , m_Placements(placements)
    {
    }

    // depth: the category's own, Root's being 0.
    void Walk(ArvGcNode* category, const std::string& path, size_t depth)
    {
        std::vector<Level> levels{{arv_gc_category_get_features(ARV_GC_CATEGORY(category)), path}};
        while (!levels.empty())
        {
            Level& level = levels.back();
            if (level.next == nullptr)
            {
                levels.pop_back();
                continue;
            }
            const char* text = static_cast<const char*>(level.next->data);
            level.next = level.next->next;
            const std::string name = text != nullptr ? text : "";
            ArvGcNode* node = name.empty() || m_Seen.count(name) != 0 ? nullptr : arv_gc_get_node(m_pGenICam, name.c_str());
            if (!ARV_IS_GC_FEATURE_NODE(node))
                continue;
            m_Seen.insert(name);
            if (!ARV_IS_GC_CATEGORY(node))
                m_Placements.push_back({name, level.path.empty() ? "/" : level.path});
            else if (depth + levels.size() > GenICamFeatureLayout::kMaxDepth)
                m_Truncated = true;
            else if (Implemented(node))
            {
                std::string deeper = level.path + "/" + name;
                levels.push_back({arv_gc_category_get_features(ARV_GC_CATEGORY(node)), std::move(deeper)});
            }
        }
    }

    bool Truncated() const { return m_Truncated; }

private:
    struct Level
    {
        const GSList* next;
        std::string path;
    };

    ArvGc* m_pGenICam;
    std::unordered_set<std::string>& m_Seen;
    std::vector<Placement>& m_Placements;
    bool m_Truncated = false;
};

} // namespace

std::vector<Placement> GenICamFeatureLayout::Place(ArvGc* genicam, const DescriptionIndex& description, bool& truncated)
{
    std::vector<Placement> placements;
    std::unordered_set<std::string> seen{"Root"};
    CategoryWalk walk(genicam, seen, placements);
    ArvGcNode* root = arv_gc_get_node(genicam, "Root");
    if (ARV_IS_GC_CATEGORY(root))
        walk.Walk(root, "", 0);

    // A node outside Root's tree that no other node refers to is the description's own choice,
    // unless it is hidden or a constant: helpers are built from, or never meant to be seen.
    const auto offered = [&](const std::string& name, ArvGcNode*& node) {
        if (seen.count(name) != 0 || description.IsReferenced(name) || description.IsConstant(name))
            return false;
        node = arv_gc_get_node(genicam, name.c_str());
        return ARV_IS_GC_FEATURE_NODE(node) && !Invisible(node);
    };
    for (const std::string& name : description.Nodes())
    {
        ArvGcNode* node = nullptr;
        if (offered(name, node) && ARV_IS_GC_CATEGORY(node) && Implemented(node))
        {
            seen.insert(name);
            walk.Walk(node, "/" + name, 1);
        }
    }
    for (const std::string& name : description.Nodes())
    {
        ArvGcNode* node = nullptr;
        if (offered(name, node) && MayStandAlone(node))
        {
            seen.insert(name);
            placements.push_back({name, ""});
        }
    }
    truncated = walk.Truncated();
    return placements;
}

} // namespace aravis
} // namespace LyrApi
