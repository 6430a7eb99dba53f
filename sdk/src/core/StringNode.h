/*
 * Declares a string feature node whose reads and writes go through a bound getter and setter, with
 * a length limit.
 */
#pragma once

#include "FeatureNode.h"

namespace LyrApi {
namespace detail {

class StringNode : public FeatureNode
{
public:
    struct Binding
    {
        std::function<std::string()> get;
        std::function<LyrErrorType(const std::string&)> set; // empty: read-only
        // Default limit when the creator sets none; WriteString compares value.size() against it.
        int64_t maxLength = 64;
    };

    StringNode(FeatureInfo info, std::shared_ptr<AccessContext> context, Binding binding);

protected:
    bool HasWriteHook() const override { return static_cast<bool>(m_Binding.set); }
    LyrErrorType ReadString(std::string& value) const override;
    LyrErrorType WriteString(const std::string& value) override;
    LyrErrorType ReadMaxLength(int64_t& maxLength) const override;

private:
    Binding m_Binding;
};

} // namespace detail
} // namespace LyrApi
