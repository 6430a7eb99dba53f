/*
 * Turns the chunk values of one frame into a read-only feature set. Build creates one module-kind
 * context named ChunkData and files every node under /ChunkDataControl. MakeNode gives each node a
 * getter that returns the value captured at construction and leaves the other binding parts empty.
 */
#include "ChunkFeatureContainer.h"

#include "BooleanNode.h"
#include "EnumerationNode.h"
#include "FeatureSet.h"
#include "FloatNode.h"
#include "IntegerNode.h"
#include "StringNode.h"

#include <LyrApi/EnumEntry.h>

namespace LyrApi {
namespace detail {

namespace {

std::shared_ptr<FeatureNode> MakeNode(const ChunkValue& value, FeatureInfo info, const std::shared_ptr<AccessContext>& context)
{
    // The integer is read once, because Boolean, Enumeration and the fallback all use it.
    const int64_t integer = value.integer;
    switch (value.type)
    {
    case ChunkValue::Type::Float:
    {
        const double real = value.real;
        return std::make_shared<FloatNode>(std::move(info), context, FloatNode::Binding{[real] { return real; }, {}, {}, {}, {}});
    }
    case ChunkValue::Type::Boolean:
        return std::make_shared<BooleanNode>(std::move(info), context, BooleanNode::Binding{[integer] { return integer != 0; }, {}});
    case ChunkValue::Type::Enumeration:
        // The entry the frame carried is the only one known to be valid for it.
        return std::make_shared<EnumerationNode>(std::move(info), context, EnumEntryVector{EnumEntry(value.text, value.text, {}, integer)},
                                                 EnumerationNode::Binding{[integer] { return integer; }, {}, {}});
    case ChunkValue::Type::String:
    {
        const std::string text = value.text;
        return std::make_shared<StringNode>(std::move(info), context,
                                            StringNode::Binding{[text] { return text; }, {}, static_cast<int64_t>(text.size())});
    }
    case ChunkValue::Type::Integer:
        // Integer breaks out to the IntegerNode below, which also serves any type value not
        // listed.
        break;
    }
    return std::make_shared<IntegerNode>(std::move(info), context, IntegerNode::Binding{[integer] { return integer; }, {}, {}, {}, {}});
}

} // namespace

ChunkFeatureContainer::ChunkFeatureContainer(const std::vector<ChunkValue>& values)
    : FeatureContainer(Build(values))
{
}

std::shared_ptr<FeatureSet> ChunkFeatureContainer::Build(const std::vector<ChunkValue>& values)
{
    // Every container gets a fresh context, so its nodes share none with the camera's features.
    auto context = std::make_shared<AccessContext>(AccessContext::Kind::Module, "ChunkData");
    auto set = std::make_shared<FeatureSet>(context);
    for (const ChunkValue& value : values)
    {
        FeatureInfo info;
        info.name = value.name;
        info.category = "/ChunkDataControl";
        // For a value named ChunkGain, this reads "Value of ChunkGain when the frame was taken."
        info.description = "Value of " + value.name + " when the frame was taken.";
        set->Add(MakeNode(value, std::move(info), context));
    }
    return set;
}

} // namespace detail
} // namespace LyrApi
