/*
 * Ties an integer feature to its binding functions. Reads go straight to get. Writes are checked
 * against the range and the increment grid starting at the minimum before set is called, with
 * missing bounds meaning the full int64 range and a missing increment meaning 1.
 */
#include "IntegerNode.h"

#include <limits>
#include <utility>

namespace LyrApi {
namespace detail {

IntegerNode::IntegerNode(FeatureInfo info, std::shared_ptr<AccessContext> context, Binding binding)
    : FeatureNode((info.dataType = LyrFeatureDataInt, std::move(info)), std::move(context))
    , m_Binding(std::move(binding))
{
}

LyrErrorType IntegerNode::ReadInt(int64_t& value) const
{
    value = m_Binding.get();
    return LyrErrorSuccess;
}

LyrErrorType IntegerNode::WriteInt(int64_t value)
{
    int64_t minimum = 0;
    int64_t maximum = 0;
    int64_t increment = 1;
    ReadIntRange(minimum, maximum);
    ReadIntIncrement(increment);
    if (value < minimum || value > maximum)
        return LyrErrorInvalidValue;
    // Compare in unsigned arithmetic: value - minimum may not fit a signed 64-bit number.
    if (increment > 1 && (static_cast<uint64_t>(value) - static_cast<uint64_t>(minimum)) % static_cast<uint64_t>(increment) != 0)
        return LyrErrorInvalidValue;
    // An out-of-range or off-grid value never reaches set.
    return m_Binding.set(value);
}

LyrErrorType IntegerNode::ReadIntRange(int64_t& minimum, int64_t& maximum) const
{
    minimum = m_Binding.minimum ? m_Binding.minimum() : std::numeric_limits<int64_t>::min();
    maximum = m_Binding.maximum ? m_Binding.maximum() : std::numeric_limits<int64_t>::max();
    return LyrErrorSuccess;
}

LyrErrorType IntegerNode::ReadIntIncrement(int64_t& increment) const
{
    increment = m_Binding.increment ? m_Binding.increment() : 1;
    return LyrErrorSuccess;
}

} // namespace detail
} // namespace LyrApi
