/*
 * Implements a boolean feature by calling its bound getter and setter.
 */
#include "BooleanNode.h"

#include <utility>

namespace LyrApi {
namespace detail {

// The comma expression sets the data type in info before info is moved into the base.
BooleanNode::BooleanNode(FeatureInfo info, std::shared_ptr<AccessContext> context, Binding binding)
    : FeatureNode((info.dataType = LyrFeatureDataBool, std::move(info)), std::move(context))
    , m_Binding(std::move(binding))
{
}

LyrErrorType BooleanNode::ReadBool(bool& value) const
{
    value = m_Binding.get();
    return LyrErrorSuccess;
}

LyrErrorType BooleanNode::WriteBool(bool value)
{
    return m_Binding.set(value);
}

} // namespace detail
} // namespace LyrApi
