/*
 * Declares a boolean feature node that reads its value through a bound getter and writes it
 * through an optional setter.
 */
#pragma once

#include "FeatureNode.h"

namespace LyrApi {
namespace detail {

class BooleanNode : public FeatureNode
{
public:
    struct Binding
    {
        // Called on every read; ReadBool always reports success.
        std::function<bool()> get;
        std::function<LyrErrorType(bool)> set; // empty: read-only
    };

    BooleanNode(FeatureInfo info, std::shared_ptr<AccessContext> context, Binding binding);

protected:
    bool HasWriteHook() const override { return static_cast<bool>(m_Binding.set); }
    LyrErrorType ReadBool(bool& value) const override;
    LyrErrorType WriteBool(bool value) override;

private:
    Binding m_Binding;
};

} // namespace detail
} // namespace LyrApi
