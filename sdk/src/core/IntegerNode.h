#pragma once

#include "FeatureNode.h"

namespace LyrApi {
namespace detail {

// An integer feature bound to a device through functions. Minimum, maximum and increment are
// functions because they follow other features.
class IntegerNode : public FeatureNode
{
public:
    struct Binding
    {
        std::function<int64_t()> get;
        std::function<LyrErrorType(int64_t)> set; // empty: read-only
        std::function<int64_t()> minimum;
        std::function<int64_t()> maximum;
        std::function<int64_t()> increment; // empty: 1
    };

    IntegerNode(FeatureInfo info, std::shared_ptr<AccessContext> context, Binding binding);

protected:
    bool HasWriteHook() const override { return static_cast<bool>(m_Binding.set); }
    LyrErrorType ReadInt(int64_t& value) const override;
    LyrErrorType WriteInt(int64_t value) override;
    LyrErrorType ReadIntRange(int64_t& minimum, int64_t& maximum) const override;
    LyrErrorType ReadIntIncrement(int64_t& increment) const override;

private:
    Binding m_Binding;
};

} // namespace detail
} // namespace LyrApi
