#pragma once

#include "FeatureNode.h"

namespace LyrApi {
namespace detail {

// A floating-point feature bound to a device through functions; the increment is optional.
class FloatNode : public FeatureNode
{
public:
    struct Binding
    {
        std::function<double()> get;
        std::function<LyrErrorType(double)> set; // empty: read-only
        std::function<double()> minimum;
        std::function<double()> maximum;
        std::function<double()> increment; // empty: any value in range
    };

    FloatNode(FeatureInfo info, std::shared_ptr<AccessContext> context, Binding binding);

protected:
    bool HasWriteHook() const override { return static_cast<bool>(m_Binding.set); }
    LyrErrorType ReadFloat(double& value) const override;
    LyrErrorType WriteFloat(double value) override;
    LyrErrorType ReadFloatRange(double& minimum, double& maximum) const override;
    LyrErrorType ReadFloatIncrement(double& increment) const override;

private:
    Binding m_Binding;
};

} // namespace detail
} // namespace LyrApi
