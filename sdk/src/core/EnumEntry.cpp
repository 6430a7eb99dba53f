/*
 * Holds one enumeration entry's fixed name, display name, description, value and visibility; each
 * getter copies a field out and always succeeds.
 */
#include <LyrApi/EnumEntry.h>

#include <utility>

namespace LyrApi {

// The strings are taken by value and moved in, so callers can pass temporaries without an extra
// copy.
EnumEntry::EnumEntry(std::string name, std::string displayName, std::string description, int64_t value,
                     LyrFeatureVisibilityType visibility)
    : m_Name(std::move(name))
    , m_DisplayName(std::move(displayName))
    , m_Description(std::move(description))
    , m_Value(value)
    , m_Visibility(visibility)
{
}

LyrErrorType EnumEntry::GetName(std::string& name) const
{
    name = m_Name;
    return LyrErrorSuccess;
}

LyrErrorType EnumEntry::GetDisplayName(std::string& displayName) const
{
    // An entry without a display name shows its name.
    displayName = m_DisplayName.empty() ? m_Name : m_DisplayName;
    return LyrErrorSuccess;
}

LyrErrorType EnumEntry::GetDescription(std::string& description) const
{
    description = m_Description;
    return LyrErrorSuccess;
}

// The tooltip is the description; an entry keeps no separate tooltip.
LyrErrorType EnumEntry::GetTooltip(std::string& toolTip) const
{
    toolTip = m_Description;
    return LyrErrorSuccess;
}

LyrErrorType EnumEntry::GetValue(int64_t& value) const
{
    value = m_Value;
    return LyrErrorSuccess;
}

LyrErrorType EnumEntry::GetVisibility(LyrFeatureVisibilityType& visibility) const
{
    visibility = m_Visibility;
    return LyrErrorSuccess;
}

} // namespace LyrApi
