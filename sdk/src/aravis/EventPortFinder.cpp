/*
 * Derives the event table from a GenICam description for a given list of feature names. Data
 * features are those whose pValue chain ends, within kMostLinks links, at a register on a port
 * with an EventID. Each is grouped under that ID with its address, length, byte order, sign and
 * bit range. A second pass attaches event features, Integer nodes named "Event..." whose value is
 * an event ID. The result is ordered by ascending ID.
 */
#include "EventPortFinder.h"

#include <cstdlib>
#include <map>
#include <set>

namespace LyrApi {
namespace aravis {

namespace {

// pValue chains in real descriptions are one or two links long.
constexpr int kMostLinks = 8;

ArvGcPropertyNode* Property(ArvGcNode* node, ArvGcPropertyNodeType type)
{
    for (ArvDomNode* child = arv_dom_node_get_first_child(ARV_DOM_NODE(node)); child != nullptr;
         child = arv_dom_node_get_next_sibling(child))
        if (ARV_IS_GC_PROPERTY_NODE(child) && arv_gc_property_node_get_node_type(ARV_GC_PROPERTY_NODE(child)) == type)
            return ARV_GC_PROPERTY_NODE(child);
    return nullptr;
}

ArvGcNode* Linked(ArvGcNode* node, ArvGcPropertyNodeType type)
{
    ArvGcPropertyNode* property = Property(node, type);
    return property != nullptr ? arv_gc_property_node_get_linked_node(property) : nullptr;
}

bool IsRegister(ArvGcNode* node)
{
    return ARV_IS_GC_INT_REG_NODE(node) || ARV_IS_GC_MASKED_INT_REG_NODE(node) || ARV_IS_GC_FLOAT_REG_NODE(node)
           || ARV_IS_GC_STRING_REG_NODE(node);
}

// The register on an event port that a feature shows, following pValue links.
ArvGcNode* EventRegisterNode(ArvGcNode* node, uint16_t& id)
{
    // The bound on links ends a cyclic or overlong pValue chain with null instead of looping.
    for (int link = 0; node != nullptr && link < kMostLinks; ++link)
    {
        if (IsRegister(node))
        {
            ArvGcNode* port = Linked(node, ARV_GC_PROPERTY_NODE_TYPE_P_PORT);
            // The first register reached decides: it counts only when its pPort names a port
            // carrying an event ID, and otherwise the feature has none.
            return port != nullptr && EventPortFinder::EventIdOf(port, id) ? node : nullptr;
        }
        // Only integer, float and boolean nodes are followed; any other node type ends the chain
        // without a register.
        if (!ARV_IS_GC_INTEGER_NODE(node) && !ARV_IS_GC_FLOAT_NODE(node) && !ARV_IS_GC_BOOLEAN(node))
            return nullptr;
        node = Linked(node, ARV_GC_PROPERTY_NODE_TYPE_P_VALUE);
    }
    return nullptr;
}

bool Describe(ArvGcNode* node, EventRegister& where)
{
    // Masked, float and string registers are told apart; any other register is read as a plain
    // integer.
    if (ARV_IS_GC_MASKED_INT_REG_NODE(node))
        where.kind = EventRegister::Kind::MaskedInteger;
    else if (ARV_IS_GC_FLOAT_REG_NODE(node))
        where.kind = EventRegister::Kind::Float;
    else if (ARV_IS_GC_STRING_REG_NODE(node))
        where.kind = EventRegister::Kind::String;
    else
        where.kind = EventRegister::Kind::Integer;
    GError* error = nullptr;
    where.address = arv_gc_register_get_address(ARV_GC_REGISTER(node), &error);
    if (error == nullptr)
        where.length = arv_gc_register_get_length(ARV_GC_REGISTER(node), &error);
    // Either failing call frees the error and rejects the register, so its feature is left out of
    // the table.
    if (error != nullptr)
    {
        g_error_free(error);
        return false;
    }
    // GenICam's defaults: little-endian, unsigned.
    if (ArvGcPropertyNode* endianness = Property(node, ARV_GC_PROPERTY_NODE_TYPE_ENDIANNESS))
        where.bigEndian = arv_gc_property_node_get_endianness(endianness, G_LITTLE_ENDIAN) == G_BIG_ENDIAN;
    if (ArvGcPropertyNode* sign = Property(node, ARV_GC_PROPERTY_NODE_TYPE_SIGN))
        where.isSigned = arv_gc_property_node_get_sign(sign, ARV_GC_SIGNEDNESS_UNSIGNED) == ARV_GC_SIGNEDNESS_SIGNED;
    // A single Bit sets lsb and msb to the same bit and returns before any LSB or MSB is looked
    // at.
    if (ArvGcPropertyNode* bit = Property(node, ARV_GC_PROPERTY_NODE_TYPE_BIT))
    {
        where.lsb = where.msb = arv_gc_property_node_get_lsb(bit, 0);
        return true;
    }
    if (ArvGcPropertyNode* lsb = Property(node, ARV_GC_PROPERTY_NODE_TYPE_LSB))
        where.lsb = arv_gc_property_node_get_lsb(lsb, 0);
    if (ArvGcPropertyNode* msb = Property(node, ARV_GC_PROPERTY_NODE_TYPE_MSB))
        where.msb = arv_gc_property_node_get_msb(msb, 0);
    return true;
}

detail::ChunkValue::Type TypeOf(ArvGcNode* node)
{
    using Type = detail::ChunkValue::Type;
    if (ARV_IS_GC_BOOLEAN(node))
        return Type::Boolean;
    if (ARV_IS_GC_FLOAT(node))
        return Type::Float;
    // A node that is both string and integer, as an enumeration is, gets the Integer type.
    if (ARV_IS_GC_STRING(node) && !ARV_IS_GC_INTEGER(node))
        return Type::String;
    return Type::Integer;
}

} // namespace

bool EventPortFinder::EventIdOf(ArvGcNode* port, uint16_t& id)
{
    ArvGcPropertyNode* property = ARV_IS_GC_PORT(port) ? Property(port, ARV_GC_PROPERTY_NODE_TYPE_EVENT_ID) : nullptr;
    if (property == nullptr)
        return false;
    GError* error = nullptr;
    const char* text = arv_gc_property_node_get_string(property, &error);
    if (error != nullptr)
    {
        g_error_free(error);
        return false;
    }
    if (text == nullptr)
        return false;
    char* end = nullptr;
    // The event ID text is hexadecimal, so "0x9001" and "9001" both give 36865. Text without
    // digits, or a value above 0xFFFF, fails.
    const unsigned long value = std::strtoul(text, &end, 16);
    if (end == text || value > 0xFFFF)
        return false;
    id = static_cast<uint16_t>(value);
    return true;
}

std::vector<EventPortFinder::Event> EventPortFinder::Find(ArvGc* genicam, const std::vector<std::string>& features)
{
    std::map<uint16_t, Event> events;
    std::set<std::string> dataNames;
    for (const std::string& name : features)
    {
        uint16_t id = 0;
        ArvGcNode* node = arv_gc_get_node(genicam, name.c_str());
        ArvGcNode* reg = EventRegisterNode(node, id);
        DataFeature data{name, TypeOf(node), {}};
        // An enumeration needs its entries' names, which an event does not carry.
        if (reg == nullptr || ARV_IS_GC_ENUMERATION(node) || !Describe(reg, data.where))
            continue;
        // The id is set on each access, because operator[] may have just created the entry with a
        // default id.
        events[id].id = id;
        events[id].data.push_back(data);
        dataNames.insert(name);
    }
    // An event feature's value is the event's identifier (the integer the EventSelector entry of
    // the same name selects); events without data have one too.
    for (const std::string& name : features)
    {
        // A name must be longer than "Event" and start with it, and a name already taken as a data
        // feature is never an event feature too.
        if (name.size() <= 5 || name.compare(0, 5, "Event") != 0 || dataNames.count(name) != 0)
            continue;
        ArvGcNode* node = arv_gc_get_node(genicam, name.c_str());
        if (!ARV_IS_GC_INTEGER_NODE(node))
            continue;
        GError* error = nullptr;
        const gint64 value = arv_gc_integer_get_value(ARV_GC_INTEGER(node), &error);
        if (error != nullptr)
        {
            g_error_free(error);
            continue;
        }
        // Zero, negative values and values above 0xFFFF cannot be event IDs and are skipped.
        if (value <= 0 || value > 0xFFFF)
            continue;
        Event& event = events[static_cast<uint16_t>(value)];
        event.id = static_cast<uint16_t>(value);
        // When two event features carry the same ID, the first one in the given list wins.
        if (event.eventFeature.empty())
            event.eventFeature = name;
    }
    std::vector<Event> found;
    for (auto& entry : events)
        found.push_back(std::move(entry.second));
    return found;
}

} // namespace aravis
} // namespace LyrApi
