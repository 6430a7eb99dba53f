/*
 * Backs a string feature with a bound getter and setter, forcing the node's data type to string
 * and limiting writes to the binding's maximum length.
 */
#include "StringNode.h"

#include <utility>

namespace LyrApi {
namespace detail {

StringNode::StringNode(FeatureInfo info, std::shared_ptr<AccessContext> context, Binding binding)
    : FeatureNode((info.dataType = LyrFeatureDataString, std::move(info)), std::move(context))
    , m_Binding(std::move(binding))
{
}

LyrErrorType StringNode::ReadString(std::string& value) const
{
    value = m_Binding.get();
    return LyrErrorSuccess;
}

LyrErrorType StringNode::WriteString(const std::string& value)
{
    // Length counts the bytes of the std::string: with maxLength 64, a 65-byte value is refused
    // before set is called.
    if (static_cast<int64_t>(value.size()) > m_Binding.maxLength)
        return LyrErrorInvalidValue;
    return m_Binding.set(value);
}

LyrErrorType StringNode::ReadMaxLength(int64_t& maxLength) const
{
    maxLength = m_Binding.maxLength;
    return LyrErrorSuccess;
}

} // namespace detail
} // namespace LyrApi
