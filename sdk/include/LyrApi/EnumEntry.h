#pragma once

#include <LyrApi/LyrApiExport.h>
#include <LyrApi/LyrApiTypes.h>

#include <cstdint>
#include <string>

namespace LyrApi {

// One entry of an enumeration feature, as a value. Whether it may be chosen right now is asked
// with Feature::IsValueAvailable, since availability follows the device state.
class LYRAPI_EXPORT EnumEntry
{
public:
    EnumEntry() = default;
    EnumEntry(std::string name, std::string displayName, std::string description, int64_t value,
              LyrFeatureVisibilityType visibility = LyrFeatureVisibilityBeginner);

    LyrErrorType GetName(std::string& name) const;
    LyrErrorType GetDisplayName(std::string& displayName) const;
    LyrErrorType GetDescription(std::string& description) const;
    LyrErrorType GetTooltip(std::string& toolTip) const;
    LyrErrorType GetValue(int64_t& value) const;
    LyrErrorType GetVisibility(LyrFeatureVisibilityType& visibility) const;

private:
    std::string m_Name;
    std::string m_DisplayName;
    std::string m_Description;
    int64_t m_Value = 0;
    LyrFeatureVisibilityType m_Visibility = LyrFeatureVisibilityBeginner;
};

} // namespace LyrApi
