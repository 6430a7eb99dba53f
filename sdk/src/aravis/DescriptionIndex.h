#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

namespace LyrApi {
namespace aravis {

// What the text of a GenICam description says about its nodes, independent of which elements
// the camera library knows: every named node in document order (nested ones included), whether
// it is a constant (an Integer or Float whose value is its own <Value>), and which nodes another
// node refers to through any element whose name is "p" and a capital letter (pValue, pFeature,
// pSelected, pAlias, pError, ...). Read without recursion, so that any nesting depth costs
// linear time and no stack.
class DescriptionIndex
{
public:
    // An unreadable text gives an empty index.
    DescriptionIndex(const char* xml, size_t size);

    const std::vector<std::string>& Nodes() const { return m_Nodes; }
    bool IsConstant(const std::string& name) const { return m_Constants.count(name) != 0; }
    // Referred to by a node other than itself, or by an element outside every named node.
    bool IsReferenced(const std::string& name) const { return m_Referenced.count(name) != 0; }
    bool IsEmpty() const { return m_Nodes.empty(); }

private:
    std::vector<std::string> m_Nodes;
    std::unordered_set<std::string> m_Constants;
    std::unordered_set<std::string> m_Referenced;
};

} // namespace aravis
} // namespace LyrApi
