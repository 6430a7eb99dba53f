/*
 * Creates feature nodes for one module and adds each to the module's feature set, all sharing the
 * set's access context. The generic makers, Integer through Raw, take a binding the caller built.
 * The ...Value makers build that binding from the parameter store, reading and writing the entry
 * their Key names at each call. Info copies the category in effect when it is called, so
 * SetCategory must come before the Info calls it should apply to.
 */
#include "ModuleFeatureBuilder.h"

#include <cctype>
#include <utility>

namespace LyrApi {
namespace detail {

namespace {

// "ExposureTime" reads "Exposure Time", "OffsetX" reads "Offset X".
std::string DisplayNameOf(const std::string& name)
{
    std::string display;
    for (size_t i = 0; i < name.size(); ++i)
    {
        // std::isupper and std::islower are undefined for negative char values other than EOF,
        // hence the cast to unsigned char.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool upper = std::isupper(c) != 0;
        // A space goes in only where a lowercase letter meets an uppercase one, so runs of
        // capitals stay together: "PixelFormat" becomes "Pixel Format", while "ROIWidth" stays
        // "ROIWidth".
        if (i > 0 && upper && std::islower(static_cast<unsigned char>(name[i - 1])))
            display += ' ';
        display += name[i];
    }
    return display;
}

} // namespace

ModuleFeatureBuilder::ModuleFeatureBuilder(std::shared_ptr<FeatureSet> set, std::shared_ptr<ParameterStore> store)
    : m_pSet(std::move(set))
    , m_pStore(std::move(store))
{
}

FeatureInfo ModuleFeatureBuilder::Info(const std::string& name, const std::string& description,
                                    LyrFeatureVisibilityType visibility) const
{
    FeatureInfo info;
    info.name = name;
    info.displayName = DisplayNameOf(name);
    info.description = description;
    // Copied now, so a later SetCategory leaves this info unchanged.
    info.category = m_Category;
    info.visibility = visibility;
    return info;
}

ModuleFeatureBuilder::Key ModuleFeatureBuilder::Fixed(const std::string& key)
{
    // The key string is captured by value, so the function stays valid after the argument is gone.
    return [key] { return key; };
}

ModuleFeatureBuilder::Key ModuleFeatureBuilder::Selected(const std::string& selectorKey, const std::vector<std::string>& entries,
                                                   const std::string& key) const
{
    // The store is held weakly, so a key function does not keep the store alive; once the store is
    // gone, the selector reads as index 0.
    std::weak_ptr<ParameterStore> weak = m_pStore;
    return [weak, selectorKey, entries, key] {
        const std::shared_ptr<ParameterStore> store = weak.lock();
        const int64_t index = store ? store->Int(selectorKey) : 0;
        const bool valid = index >= 0 && index < static_cast<int64_t>(entries.size());
        // With "LineSelector" holding 1, entries {"Line0","Line1"} and key "LineSource", the
        // result is "LineSource[Line1]". An index of -1 or 2 gives "LineSource[]".
        return key + "[" + (valid ? entries[static_cast<size_t>(index)] : std::string()) + "]";
    };
}

EnumEntryVector ModuleFeatureBuilder::Entries(const std::vector<std::string>& names)
{
    EnumEntryVector entries;
    for (size_t i = 0; i < names.size(); ++i)
        entries.emplace_back(names[i], DisplayNameOf(names[i]), "", static_cast<int64_t>(i));
    return entries;
}

std::shared_ptr<IntegerNode> ModuleFeatureBuilder::Integer(const FeatureInfo& info, IntegerNode::Binding binding)
{
    // The returned pointer is the same node the set now holds, built with the set's shared
    // context.
    return Add(std::make_shared<IntegerNode>(info, Context(), std::move(binding)));
}

std::shared_ptr<FloatNode> ModuleFeatureBuilder::Float(const FeatureInfo& info, FloatNode::Binding binding)
{
    return Add(std::make_shared<FloatNode>(info, Context(), std::move(binding)));
}

std::shared_ptr<EnumerationNode> ModuleFeatureBuilder::Enumeration(const FeatureInfo& info, EnumEntryVector entries,
                                                                EnumerationNode::Binding binding)
{
    return Add(std::make_shared<EnumerationNode>(info, Context(), std::move(entries), std::move(binding)));
}

std::shared_ptr<BooleanNode> ModuleFeatureBuilder::Boolean(const FeatureInfo& info, BooleanNode::Binding binding)
{
    return Add(std::make_shared<BooleanNode>(info, Context(), std::move(binding)));
}

std::shared_ptr<StringNode> ModuleFeatureBuilder::String(const FeatureInfo& info, StringNode::Binding binding)
{
    return Add(std::make_shared<StringNode>(info, Context(), std::move(binding)));
}

std::shared_ptr<CommandNode> ModuleFeatureBuilder::Command(const FeatureInfo& info, CommandNode::Binding binding)
{
    return Add(std::make_shared<CommandNode>(info, Context(), std::move(binding)));
}

std::shared_ptr<RawNode> ModuleFeatureBuilder::Raw(const FeatureInfo& info, RawNode::Binding binding)
{
    return Add(std::make_shared<RawNode>(info, Context(), std::move(binding)));
}

std::shared_ptr<IntegerNode> ModuleFeatureBuilder::IntValue(const FeatureInfo& info, Key key, int64_t minimum,
                                                         int64_t maximum, int64_t increment, bool writable)
{
    // This copy keeps the store alive for as long as the node's binding exists, unlike the weak
    // hold in Selected.
    const std::shared_ptr<ParameterStore> store = m_pStore;
    IntegerNode::Binding binding;
    // key() is evaluated on every get and set, so a Selected key follows later selector changes. A
    // missing entry is created with the value 0 on first access.
    binding.get = [store, key] { return store->Int(key()); };
    // When writable is false, set stays empty.
    if (writable)
        binding.set = [store, key](int64_t value) {
            store->Int(key()) = value;
            return LyrErrorSuccess;
        };
    binding.minimum = [minimum] { return minimum; };
    binding.maximum = [maximum] { return maximum; };
    binding.increment = [increment] { return increment; };
    FeatureInfo fixed = info;
    // Settings loading checks a saved value against minimum and maximum only when fixedRange is
    // set.
    fixed.fixedRange = true;
    return Integer(fixed, std::move(binding));
}

std::shared_ptr<FloatNode> ModuleFeatureBuilder::FloatValue(const FeatureInfo& info, Key key, double minimum, double maximum,
                                                         bool writable)
{
    const std::shared_ptr<ParameterStore> store = m_pStore;
    FloatNode::Binding binding;
    binding.get = [store, key] { return store->Float(key()); };
    if (writable)
        binding.set = [store, key](double value) {
            store->Float(key()) = value;
            return LyrErrorSuccess;
        };
    binding.minimum = [minimum] { return minimum; };
    binding.maximum = [maximum] { return maximum; };
    FeatureInfo fixed = info;
    fixed.fixedRange = true;
    return Float(fixed, std::move(binding));
}

std::shared_ptr<EnumerationNode> ModuleFeatureBuilder::EnumValue(const FeatureInfo& info, Key key,
                                                              const std::vector<std::string>& entries, bool writable)
{
    const std::shared_ptr<ParameterStore> store = m_pStore;
    EnumerationNode::Binding binding;
    // The entry's position is stored as an integer in the same map IntValue uses, so "On" from
    // {"Off","On"} reads as 1.
    binding.get = [store, key] { return store->Int(key()); };
    if (writable)
        binding.set = [store, key](int64_t value) {
            store->Int(key()) = value;
            return LyrErrorSuccess;
        };
    return Enumeration(info, Entries(entries), std::move(binding));
}

std::shared_ptr<BooleanNode> ModuleFeatureBuilder::BoolValue(const FeatureInfo& info, Key key, bool writable)
{
    const std::shared_ptr<ParameterStore> store = m_pStore;
    BooleanNode::Binding binding;
    // Booleans live as integers: any nonzero value, such as 5, reads true. The setter stores only
    // 1 or 0.
    binding.get = [store, key] { return store->Int(key()) != 0; };
    if (writable)
        binding.set = [store, key](bool value) {
            store->Int(key()) = value ? 1 : 0;
            return LyrErrorSuccess;
        };
    return Boolean(info, std::move(binding));
}

std::shared_ptr<StringNode> ModuleFeatureBuilder::StringValue(const FeatureInfo& info, Key key, int64_t maxLength,
                                                           bool writable)
{
    const std::shared_ptr<ParameterStore> store = m_pStore;
    StringNode::Binding binding;
    binding.get = [store, key] { return store->Text(key()); };
    if (writable)
        binding.set = [store, key](const std::string& value) {
            store->Text(key()) = value;
            return LyrErrorSuccess;
        };
    // StringValue does not set fixedRange. A saved text is still checked on load against this
    // length, through the node's maximum length.
    binding.maxLength = maxLength;
    return String(info, std::move(binding));
}

} // namespace detail
} // namespace LyrApi
