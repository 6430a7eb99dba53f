#pragma once

#include "FeatureNode.h"

namespace LyrApi {
namespace detail {

// An enumeration bound to a device through its current entry's numeric value. Entries that are
// not available now cannot be written.
class EnumerationNode : public FeatureNode
{
public:
    struct Binding
    {
        std::function<int64_t()> get;
        std::function<LyrErrorType(int64_t)> set;               // empty: read-only
        std::function<bool(const EnumEntry&)> available;        // empty: every entry
    };

    EnumerationNode(FeatureInfo info, std::shared_ptr<AccessContext> context, EnumEntryVector entries, Binding binding);

protected:
    bool HasWriteHook() const override { return static_cast<bool>(m_Binding.set); }
    LyrErrorType ReadInt(int64_t& value) const override;
    LyrErrorType ReadString(std::string& value) const override;
    LyrErrorType WriteInt(int64_t value) override;
    LyrErrorType WriteString(const std::string& value) override;
    LyrErrorType ReadEntries(EnumEntryVector& entries) const override;
    bool EntryAvailable(const EnumEntry& entry) const override;

private:
    LyrErrorType WriteEntry(const EnumEntry* entry);

    EnumEntryVector m_Entries;
    Binding m_Binding;
};

} // namespace detail
} // namespace LyrApi
