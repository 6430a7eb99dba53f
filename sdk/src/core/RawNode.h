#pragma once

#include "FeatureNode.h"

namespace LyrApi {
namespace detail {

// A block of bytes; a write must have exactly the block's length.
class RawNode : public FeatureNode
{
public:
    struct Binding
    {
        std::function<std::vector<uint8_t>()> get;
        std::function<LyrErrorType(const std::vector<uint8_t>&)> set; // empty: read-only
        int64_t length = 0;
    };

    RawNode(FeatureInfo info, std::shared_ptr<AccessContext> context, Binding binding);

protected:
    bool HasWriteHook() const override { return static_cast<bool>(m_Binding.set); }
    LyrErrorType ReadRaw(std::vector<uint8_t>& value) const override;
    LyrErrorType WriteRaw(const std::vector<uint8_t>& value) override;
    LyrErrorType ReadMaxLength(int64_t& maxLength) const override;

private:
    Binding m_Binding;
};

} // namespace detail
} // namespace LyrApi
