/*
 * Exposes a fixed-length byte block through get and set functions, rejecting writes of any other
 * length.
 */
#include "RawNode.h"

#include <utility>

namespace LyrApi {
namespace detail {

RawNode::RawNode(FeatureInfo info, std::shared_ptr<AccessContext> context, Binding binding)
    : FeatureNode((info.dataType = LyrFeatureDataRaw, std::move(info)), std::move(context))
    , m_Binding(std::move(binding))
{
}

LyrErrorType RawNode::ReadRaw(std::vector<uint8_t>& value) const
{
    value = m_Binding.get();
    return LyrErrorSuccess;
}

LyrErrorType RawNode::WriteRaw(const std::vector<uint8_t>& value)
{
    // With length 4, a 3-byte write returns LyrErrorInvalidValue without calling set.
    if (static_cast<int64_t>(value.size()) != m_Binding.length)
        return LyrErrorInvalidValue;
    return m_Binding.set(value);
}

LyrErrorType RawNode::ReadMaxLength(int64_t& maxLength) const
{
    maxLength = m_Binding.length;
    return LyrErrorSuccess;
}

} // namespace detail
} // namespace LyrApi
