/*
 * A command feature node whose behavior comes entirely from its Binding; HasWriteHook reports true
 * for every command node.
 */
#pragma once

#include "FeatureNode.h"

namespace LyrApi {
namespace detail {

class CommandNode : public FeatureNode
{
public:
    struct Binding
    {
        std::function<LyrErrorType()> run;
        std::function<bool()> done; // empty: done at once
    };

    CommandNode(FeatureInfo info, std::shared_ptr<AccessContext> context, Binding binding);

protected:
    bool HasWriteHook() const override { return true; }
    LyrErrorType Execute() override;
    bool Done() const override;

private:
    Binding m_Binding;
};

} // namespace detail
} // namespace LyrApi
