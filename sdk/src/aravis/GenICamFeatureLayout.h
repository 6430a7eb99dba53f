#pragma once

#include "DescriptionIndex.h"

#include <arv.h>

#include <string>
#include <vector>

namespace LyrApi {
namespace aravis {

// Which nodes of a device's own GenICam description are features, and under which category
// path. The camera's category tree under "Root" comes first, as the description lists it; a
// category that is not implemented hides everything under it, and categories deeper than
// kMaxDepth levels are left out. Outside that tree only real controls are offered: a node no
// other node refers to (by any pointer element), that is not invisible and not a constant value.
// Such a category becomes a top-level category of its own after Root's, in document order; the
// other such nodes are features with the empty category that every module of the SDK gives a
// feature outside all categories, last. Formulas, converters, enumeration entries and ports are
// never features of their own, and the nodes the camera library adds for its own use lie outside
// the description's text and are left out.
class GenICamFeatureLayout
{
public:
    struct Placement
    {
        std::string name;
        std::string category;
    };

    static constexpr size_t kMaxDepth = 16;

    // The index must describe the text the node tree was built from. truncated tells whether
    // categories were left out for their depth.
    static std::vector<Placement> Place(ArvGc* genicam, const DescriptionIndex& description, bool& truncated);
};

} // namespace aravis
} // namespace LyrApi
