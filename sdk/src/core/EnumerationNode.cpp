/*
 * Implements an enumeration feature whose value lives behind the get, set and available callbacks
 * of a Binding. A read maps the current number to its entry's name. A write by number or name
 * looks the entry up in the fixed entry list, checks that it is available and passes its value to
 * set.
 */
#include "EnumerationNode.h"

#include <algorithm>
#include <utility>

namespace LyrApi {
namespace detail {

namespace {

std::string NameOf(const EnumEntry& entry)
{
    std::string name;
    entry.GetName(name);
    return name;
}

int64_t ValueOf(const EnumEntry& entry)
{
    int64_t value = 0;
    entry.GetValue(value);
    return value;
}

} // namespace

// The comma expression stamps the data type as enumeration before info is moved into the base,
// whatever type the caller set.
EnumerationNode::EnumerationNode(FeatureInfo info, std::shared_ptr<AccessContext> context, EnumEntryVector entries,
                                 Binding binding)
    : FeatureNode((info.dataType = LyrFeatureDataEnum, std::move(info)), std::move(context))
    , m_Entries(std::move(entries))
    , m_Binding(std::move(binding))
{
}

LyrErrorType EnumerationNode::ReadInt(int64_t& value) const
{
    value = m_Binding.get();
    return LyrErrorSuccess;
}

LyrErrorType EnumerationNode::ReadString(std::string& value) const
{
    const int64_t current = m_Binding.get();
    const auto it = std::find_if(m_Entries.begin(), m_Entries.end(),
                                 [&](const EnumEntry& entry) { return ValueOf(entry) == current; });
    // A current value that no entry has gives LyrErrorNotAvailable rather than an empty name.
    if (it == m_Entries.end())
        return LyrErrorNotAvailable;
    value = NameOf(*it);
    return LyrErrorSuccess;
}

LyrErrorType EnumerationNode::WriteEntry(const EnumEntry* entry)
{
    // An unknown value or name and an entry that is listed but not available now both give
    // LyrErrorInvalidValue.
    if (entry == nullptr || !EntryAvailable(*entry))
        return LyrErrorInvalidValue;
    return m_Binding.set(ValueOf(*entry));
}

LyrErrorType EnumerationNode::WriteInt(int64_t value)
{
    // When entries share a value, the first listed entry wins.
    const auto it = std::find_if(m_Entries.begin(), m_Entries.end(),
                                 [&](const EnumEntry& entry) { return ValueOf(entry) == value; });
    return WriteEntry(it == m_Entries.end() ? nullptr : &*it);
}

LyrErrorType EnumerationNode::WriteString(const std::string& value)
{
    const auto it = std::find_if(m_Entries.begin(), m_Entries.end(),
                                 [&](const EnumEntry& entry) { return NameOf(entry) == value; });
    return WriteEntry(it == m_Entries.end() ? nullptr : &*it);
}

LyrErrorType EnumerationNode::ReadEntries(EnumEntryVector& entries) const
{
    entries = m_Entries;
    return LyrErrorSuccess;
}

bool EnumerationNode::EntryAvailable(const EnumEntry& entry) const
{
    return !m_Binding.available || m_Binding.available(entry);
}

} // namespace detail
} // namespace LyrApi
