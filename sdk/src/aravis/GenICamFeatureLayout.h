#pragma once

#include <arv.h>

#include <string>
#include <vector>

namespace LyrApi {
namespace aravis {

// Which nodes of a device's own GenICam description are features, and under which category
// path. The categories come first: the tree under "Root", then every category that no other
// category lists, as a top-level category of its own, in document order. Descriptions often
// leave features out of every category (a frame rate, a test register); such a node is a feature
// when no other node is built from it, with the empty category that every module of the SDK
// gives a feature outside all categories. A register behind a feature's
// value, the integer a selector indexes registers with, or a limit or availability node serves
// another node and stays hidden; a node that a selector merely selects or that invalidates
// another counts as used by nothing. Formulas, converters, enumeration entries and ports are
// never features of their own. The nodes the camera library adds for its own use lie outside the
// device's description and are left out.
class GenICamFeatureLayout
{
public:
    struct Placement
    {
        std::string name;
        std::string category;
    };

    static std::vector<Placement> Place(ArvGc* genicam);
};

} // namespace aravis
} // namespace LyrApi
