/*
 * Builds a name index of a GenICam description straight from its XML with pugixml, in one
 * iterative pre-order walk. Each named element becomes a node, and it is also a constant when it
 * is an Integer or Float with its own Value. The trimmed text of each pointer element becomes a
 * reference. A stack of owner names, one per open level, tells which node a pointer sits in.
 */
#include "DescriptionIndex.h"

#include <pugixml.hpp>

#include <cstring>

namespace LyrApi {
namespace aravis {

namespace {

// Element names without a namespace prefix.
const char* LocalName(const pugi::xml_node& element)
{
    const char* name = element.name();
    const char* colon = std::strrchr(name, ':');
    return colon != nullptr ? colon + 1 : name;
}

bool IsPointer(const char* name)
{
    // "pValue" qualifies, while "Value" or a bare "p" do not; name[1] is only read after name[0]
    // matched, so an empty name stops at its terminator.
    return name[0] == 'p' && name[1] >= 'A' && name[1] <= 'Z';
}

std::string Trimmed(const char* text)
{
    const char* const blanks = " \t\r\n";
    std::string value(text);
    const size_t first = value.find_first_not_of(blanks);
    if (first == std::string::npos)
        return "";
    // For example, " Gain \n" gives first 1 and last 4, so substr(1, 4) yields "Gain".
    return value.substr(first, value.find_last_not_of(blanks) - first + 1);
}

// A number that is its own <Value>, not one read through another node.
bool HoldsItsOwnValue(const pugi::xml_node& element)
{
    const char* type = LocalName(element);
    if (std::strcmp(type, "Integer") != 0 && std::strcmp(type, "Float") != 0)
        return false;
    bool value = false;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
    {
        const char* name = LocalName(child);
        // Any child starting with pValue, a ValueIndexed or a pIndex means the value is read
        // elsewhere, so the node is no constant even with a Value child.
        if (std::strncmp(name, "pValue", 6) == 0 || std::strcmp(name, "ValueIndexed") == 0 || std::strcmp(name, "pIndex") == 0)
            return false;
        value = value || std::strcmp(name, "Value") == 0;
    }
    return value;
}

} // namespace

DescriptionIndex::DescriptionIndex(const char* xml, size_t size)
{
    pugi::xml_document document;
    if (xml == nullptr || !document.load_buffer(xml, size))
        return;
    // Pre-order, with the name of the nearest named element around each level: the node a
    // pointer element belongs to.
    std::vector<std::string> owners{""};
    pugi::xml_node element = document.first_child();
    while (element)
    {
        std::string owner = owners.back();
        if (element.type() == pugi::node_element)
        {
            // Pointer elements may carry a name of their own (pVariable Name="X").
            const char* name = element.attribute("Name").value();
            if (IsPointer(LocalName(element)))
            {
                const std::string target = Trimmed(element.child_value());
                // A pointer naming its own owner is dropped; one outside every named node has
                // owner "" and is recorded whenever its text is not empty.
                if (!target.empty() && target != owners.back())
                    m_Referenced.insert(target);
            }
            else if (name[0] != '\0')
            {
                owner = name;
                m_Nodes.push_back(owner);
                if (HoldsItsOwnValue(element))
                    m_Constants.insert(owner);
            }
        }
        if (element.first_child())
        {
            owners.push_back(owner);
            element = element.first_child();
            continue;
        }
        while (element && !element.next_sibling())
        {
            element = element.parent();
            owners.pop_back();
            if (element == document)
                element = pugi::xml_node();
        }
        if (element)
            element = element.next_sibling();
    }
}

} // namespace aravis
} // namespace LyrApi
