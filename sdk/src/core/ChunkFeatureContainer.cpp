#include "ChunkFeatureContainer.h"

#include "FeatureSet.h"
#include "FloatNode.h"
#include "IntegerNode.h"

namespace LyrApi {
namespace detail {

ChunkFeatureContainer::ChunkFeatureContainer(const std::vector<ChunkLayout::Value>& values)
    : FeatureContainer(Build(values))
{
}

std::shared_ptr<FeatureSet> ChunkFeatureContainer::Build(const std::vector<ChunkLayout::Value>& values)
{
    auto context = std::make_shared<AccessContext>(AccessContext::Kind::Module, "ChunkData");
    auto set = std::make_shared<FeatureSet>(context);
    for (const ChunkLayout::Value& value : values)
    {
        FeatureInfo info;
        info.name = "Chunk" + value.selector;
        info.category = "/ChunkDataControl";
        info.description = "Value of " + value.selector + " when the frame was taken.";
        if (value.isFloat)
        {
            const double real = value.real;
            set->Add(std::make_shared<FloatNode>(info, context, FloatNode::Binding{[real] { return real; }, {}, {}, {}, {}}));
        }
        else
        {
            const int64_t integer = value.integer;
            set->Add(std::make_shared<IntegerNode>(info, context,
                                                   IntegerNode::Binding{[integer] { return integer; }, {}, {}, {}, {}}));
        }
    }
    return set;
}

} // namespace detail
} // namespace LyrApi
