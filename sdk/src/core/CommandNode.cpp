/*
 * Sets the info's data type to command before it is moved into the base. Execute runs the bound
 * action, and Done treats an empty done function as finished.
 */
#include "CommandNode.h"

#include <utility>

namespace LyrApi {
namespace detail {

CommandNode::CommandNode(FeatureInfo info, std::shared_ptr<AccessContext> context, Binding binding)
    : FeatureNode((info.dataType = LyrFeatureDataCommand, std::move(info)), std::move(context))
    , m_Binding(std::move(binding))
{
}

LyrErrorType CommandNode::Execute()
{
    return m_Binding.run();
}

bool CommandNode::Done() const
{
    return !m_Binding.done || m_Binding.done();
}

} // namespace detail
} // namespace LyrApi
