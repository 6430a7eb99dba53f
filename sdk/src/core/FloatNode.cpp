/*
 * Ties a floating-point feature to its binding functions. Reads go straight to get. Writes are
 * checked against the range and, when an increment exists, against the step grid starting at the
 * minimum before set is called.
 */
#include "FloatNode.h"

#include <cmath>
#include <limits>
#include <utility>

namespace LyrApi {
namespace detail {

FloatNode::FloatNode(FeatureInfo info, std::shared_ptr<AccessContext> context, Binding binding)
    : FeatureNode((info.dataType = LyrFeatureDataFloat, std::move(info)), std::move(context))
    , m_Binding(std::move(binding))
{
}

LyrErrorType FloatNode::ReadFloat(double& value) const
{
    value = m_Binding.get();
    return LyrErrorSuccess;
}

LyrErrorType FloatNode::WriteFloat(double value)
{
    double minimum = 0.0;
    double maximum = 0.0;
    // A missing bound becomes lowest() or max(), so without bounds only NaN and infinities are
    // rejected.
    ReadFloatRange(minimum, maximum);
    if (!std::isfinite(value) || value < minimum || value > maximum)
        return LyrErrorInvalidValue;
    if (m_Binding.increment)
    {
        const double increment = m_Binding.increment();
        const double steps = (value - minimum) / increment;
        // The tolerance is relative to the step count. With minimum 0 and increment 0.1, the value
        // 0.3 gives about 3.0000000000000004 steps and is accepted, while 0.35 gives 3.5 and is
        // rejected.
        if (std::fabs(steps - std::round(steps)) > 1e-9 * std::max(1.0, std::fabs(steps)))
            return LyrErrorInvalidValue;
    }
    return m_Binding.set(value);
}

LyrErrorType FloatNode::ReadFloatRange(double& minimum, double& maximum) const
{
    minimum = m_Binding.minimum ? m_Binding.minimum() : std::numeric_limits<double>::lowest();
    maximum = m_Binding.maximum ? m_Binding.maximum() : std::numeric_limits<double>::max();
    return LyrErrorSuccess;
}

LyrErrorType FloatNode::ReadFloatIncrement(double& increment) const
{
    // A missing increment is reported as NotAvailable, whereas integer nodes report 1.
    if (!m_Binding.increment)
        return LyrErrorNotAvailable;
    increment = m_Binding.increment();
    return LyrErrorSuccess;
}

} // namespace detail
} // namespace LyrApi
