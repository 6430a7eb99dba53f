#pragma once

#include "ParameterStore.h"

#include "BooleanNode.h"
#include "CommandNode.h"
#include "EnumerationNode.h"
#include "FeatureSet.h"
#include "FloatNode.h"
#include "IntegerNode.h"
#include "RawNode.h"
#include "StringNode.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace LyrApi {
namespace detail {

// Builds the features of one module into its feature set, most of them bound to values of the
// module's parameter store: a simulated device's modules and the host-side modules of a real one. Keys are functions so that features behind a selector
// address the value of the selected entry.
class ModuleFeatureBuilder
{
public:
    using Key = std::function<std::string()>;

    ModuleFeatureBuilder(std::shared_ptr<detail::FeatureSet> set, std::shared_ptr<ParameterStore> store);

    // Category path of the features added next, for example "/AcquisitionControl".
    void SetCategory(std::string category) { m_Category = std::move(category); }
    detail::FeatureInfo Info(const std::string& name, const std::string& description,
                             LyrFeatureVisibilityType visibility = LyrFeatureVisibilityBeginner) const;

    static Key Fixed(const std::string& key);
    // The key of "key" for the entry the selector (an enumeration stored under selectorKey
    // holding an index into entries) selects now.
    Key Selected(const std::string& selectorKey, const std::vector<std::string>& entries, const std::string& key) const;
    static EnumEntryVector Entries(const std::vector<std::string>& names);

    std::shared_ptr<detail::IntegerNode> Integer(const detail::FeatureInfo& info, detail::IntegerNode::Binding binding);
    std::shared_ptr<detail::FloatNode> Float(const detail::FeatureInfo& info, detail::FloatNode::Binding binding);
    std::shared_ptr<detail::EnumerationNode> Enumeration(const detail::FeatureInfo& info, EnumEntryVector entries,
                                                         detail::EnumerationNode::Binding binding);
    std::shared_ptr<detail::BooleanNode> Boolean(const detail::FeatureInfo& info, detail::BooleanNode::Binding binding);
    std::shared_ptr<detail::StringNode> String(const detail::FeatureInfo& info, detail::StringNode::Binding binding);
    std::shared_ptr<detail::CommandNode> Command(const detail::FeatureInfo& info, detail::CommandNode::Binding binding);
    std::shared_ptr<detail::RawNode> Raw(const detail::FeatureInfo& info, detail::RawNode::Binding binding);

    // A value in the parameter store with a fixed range.
    std::shared_ptr<detail::IntegerNode> IntValue(const detail::FeatureInfo& info, Key key, int64_t minimum, int64_t maximum,
                                                  int64_t increment = 1, bool writable = true);
    std::shared_ptr<detail::FloatNode> FloatValue(const detail::FeatureInfo& info, Key key, double minimum, double maximum,
                                                  bool writable = true);
    // Entry values are the entries' positions.
    std::shared_ptr<detail::EnumerationNode> EnumValue(const detail::FeatureInfo& info, Key key,
                                                       const std::vector<std::string>& entries, bool writable = true);
    std::shared_ptr<detail::BooleanNode> BoolValue(const detail::FeatureInfo& info, Key key, bool writable = true);
    std::shared_ptr<detail::StringNode> StringValue(const detail::FeatureInfo& info, Key key, int64_t maxLength,
                                                    bool writable = true);

    const std::shared_ptr<ParameterStore>& Store() const { return m_pStore; }
    const std::shared_ptr<detail::AccessContext>& Context() const { return m_pSet->Context(); }

private:
    template <typename Node>
    std::shared_ptr<Node> Add(std::shared_ptr<Node> node)
    {
        m_pSet->Add(node);
        return node;
    }

    std::shared_ptr<detail::FeatureSet> m_pSet;
    std::shared_ptr<ParameterStore> m_pStore;
    std::string m_Category;
};

} // namespace detail
} // namespace LyrApi
