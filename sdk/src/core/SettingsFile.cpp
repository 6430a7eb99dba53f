#include "SettingsFile.h"

#include "ApiAccess.h"
#include "FeatureNode.h"
#include "FeatureSet.h"

#include <LyrApi/Feature.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace LyrApi {
namespace detail {

namespace {

const char* TypeName(LyrFeatureDataType type)
{
    switch (type)
    {
    case LyrFeatureDataInt: return "Integer";
    case LyrFeatureDataFloat: return "Float";
    case LyrFeatureDataEnum: return "Enumeration";
    case LyrFeatureDataString: return "String";
    case LyrFeatureDataBool: return "Boolean";
    case LyrFeatureDataRaw: return "Raw";
    default: return "";
    }
}

LyrErrorType ReadText(const FeatureNode& node, std::string& text)
{
    LyrErrorType error = LyrErrorSuccess;
    switch (node.Info().dataType)
    {
    case LyrFeatureDataInt:
    {
        int64_t value = 0;
        error = node.GetInt(value);
        text = std::to_string(value);
        break;
    }
    case LyrFeatureDataFloat:
    {
        double value = 0.0;
        error = node.GetFloat(value);
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        text = buffer;
        break;
    }
    case LyrFeatureDataBool:
    {
        bool value = false;
        error = node.GetBool(value);
        text = value ? "true" : "false";
        break;
    }
    case LyrFeatureDataEnum:
    case LyrFeatureDataString:
        error = node.GetString(text);
        break;
    case LyrFeatureDataRaw:
    {
        std::vector<uint8_t> value;
        error = node.GetRaw(value);
        text.clear();
        for (const uint8_t byte : value)
        {
            char buffer[3];
            std::snprintf(buffer, sizeof buffer, "%02X", byte);
            text += buffer;
        }
        break;
    }
    default:
        return LyrErrorWrongType;
    }
    return error;
}

LyrErrorType WriteText(FeatureNode& node, const std::string& text)
{
    char* end = nullptr;
    switch (node.Info().dataType)
    {
    case LyrFeatureDataInt:
    {
        const long long value = std::strtoll(text.c_str(), &end, 10);
        return end != text.c_str() && *end == '\0' ? node.SetInt(value) : LyrErrorXml;
    }
    case LyrFeatureDataFloat:
    {
        const double value = std::strtod(text.c_str(), &end);
        return end != text.c_str() && *end == '\0' ? node.SetFloat(value) : LyrErrorXml;
    }
    case LyrFeatureDataBool:
        if (text != "true" && text != "false")
            return LyrErrorXml;
        return node.SetBool(text == "true");
    case LyrFeatureDataEnum:
    case LyrFeatureDataString:
        return node.SetString(text);
    case LyrFeatureDataRaw:
    {
        if (text.size() % 2 != 0)
            return LyrErrorXml;
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i < text.size(); i += 2)
        {
            const std::string pair = text.substr(i, 2);
            const unsigned long byte = std::strtoul(pair.c_str(), &end, 16);
            if (*end != '\0')
                return LyrErrorXml;
            bytes.push_back(static_cast<uint8_t>(byte));
        }
        return node.SetRaw(bytes);
    }
    default:
        return LyrErrorWrongType;
    }
}

// Values that could be written back now: a value that the device's state locks (an input
// line's source) would only fail on replay.
bool Persisted(const FeatureNode& node, uint32_t persistType)
{
    if (node.Info().dataType == LyrFeatureDataCommand || !node.WritableInDeviceState())
        return false;
    return persistType == 0 || node.Info().streamable;
}

void AppendValue(pugi::xml_node& parent, const FeatureNode& node)
{
    std::string text;
    if (ReadText(node, text) != LyrErrorSuccess)
        return;
    pugi::xml_node element = parent.append_child("Feature");
    element.append_attribute("Name") = node.Info().name.c_str();
    element.append_attribute("Type") = TypeName(node.Info().dataType);
    element.text() = text.c_str();
}

// Writes a selector once per entry, each time followed by the features it selects, and puts the
// selector back to its value.
void AppendSelector(pugi::xml_node& parent, FeatureNode& selector, const FeatureSet& set, uint32_t persistType)
{
    std::string current;
    EnumEntryVector entries;
    if (ReadText(selector, current) != LyrErrorSuccess || selector.GetEntries(entries) != LyrErrorSuccess)
        return;
    bool writable = false;
    selector.IsWritable(writable);
    for (const EnumEntry& entry : entries)
    {
        std::string name;
        entry.GetName(name);
        bool available = false;
        if (!writable || selector.IsEntryAvailable(name, available) != LyrErrorSuccess || !available)
            continue;
        if (selector.SetString(name) != LyrErrorSuccess)
            continue;
        AppendValue(parent, selector);
        for (const std::string& selectedName : selector.SelectedNames())
            if (const std::shared_ptr<FeatureNode> selected = set.Node(selectedName))
                if (Persisted(*selected, persistType))
                    AppendValue(parent, *selected);
    }
    selector.SetString(current);
    AppendValue(parent, selector);
}

using SelectorValues = std::vector<std::pair<std::shared_ptr<FeatureNode>, std::string>>;

// One value of a settings file, to be written to its feature.
struct Item
{
    std::shared_ptr<FeatureNode> node;
    std::string text;
    // Selector values in effect when the item was saved, to restore before a retry.
    SelectorValues selectors;
    LyrErrorType result = LyrErrorSuccess;
};

LyrErrorType ReadDocument(const std::string& path, pugi::xml_document& document)
{
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (parsed.status == pugi::status_file_not_found)
        return LyrErrorNotFound;
    if (parsed.status == pugi::status_io_error || parsed.status == pugi::status_out_of_memory)
        return LyrErrorIO;
    if (!parsed || std::string(document.document_element().name()) != "CameraInfo")
        return LyrErrorXml;
    return LyrErrorSuccess;
}

// The last module of that name; null when there is none.
std::shared_ptr<FeatureSet> ModuleNamed(const SettingsFile::Modules& modules, const std::string& name)
{
    std::shared_ptr<FeatureSet> set;
    for (const auto& [moduleName, candidate] : modules)
        if (moduleName == name)
            set = candidate;
    return set;
}

// A selector's latest value replaces its earlier one and moves to the end, so that replaying the
// list in order sets every selector as the file had it at this point.
void RememberSelector(SelectorValues& selectors, const Item& item)
{
    selectors.erase(std::remove_if(selectors.begin(), selectors.end(),
                                   [&](const auto& entry) { return entry.first == item.node; }),
                    selectors.end());
    selectors.emplace_back(item.node, item.text);
}

// Adds the values of one module's section in file order; LyrErrorNotFound when the section names
// a feature the module does not have.
LyrErrorType AppendItems(const pugi::xml_node& module, const FeatureSet& set, std::vector<Item>& items)
{
    LyrErrorType missing = LyrErrorSuccess;
    SelectorValues selectors;
    for (const pugi::xml_node& element : module.children("Feature"))
    {
        std::shared_ptr<FeatureNode> node = set.Node(element.attribute("Name").value());
        if (!node)
        {
            missing = LyrErrorNotFound;
            continue;
        }
        Item item{std::move(node), element.text().get(), selectors, LyrErrorSuccess};
        if (!item.node->SelectedNames().empty())
            RememberSelector(selectors, item);
        items.push_back(std::move(item));
    }
    return missing;
}

// The values of every section that names one of the modules; sections of other modules are
// skipped. The result is LyrErrorNotFound when a value names an unknown feature.
LyrErrorType CollectItems(const pugi::xml_node& root, const SettingsFile::Modules& modules, std::vector<Item>& items)
{
    LyrErrorType firstMissing = LyrErrorSuccess;
    for (const pugi::xml_node& module : root.children("Module"))
    {
        const std::shared_ptr<FeatureSet> set = ModuleNamed(modules, module.attribute("Name").value());
        if (!set)
            continue;
        const LyrErrorType missing = AppendItems(module, *set, items);
        if (firstMissing == LyrErrorSuccess)
            firstMissing = missing;
    }
    return firstMissing;
}

// Writes each failed value again after the selectors it was saved under. True when some failed
// and some of those succeeded now, which makes another pass worth while.
bool RetryFailed(std::vector<Item>& items)
{
    bool progress = false;
    bool failures = false;
    for (Item& item : items)
    {
        if (item.result == LyrErrorSuccess)
            continue;
        failures = true;
        for (const auto& [selector, value] : item.selectors)
            WriteText(*selector, value);
        item.result = WriteText(*item.node, item.text);
        progress = progress || item.result == LyrErrorSuccess;
    }
    return failures && progress;
}

// Retries moved selectors; puts each back to the value the file ends with.
void RestoreSelectors(const std::vector<Item>& items)
{
    std::set<const FeatureNode*> restored;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (!it->node->SelectedNames().empty() && restored.insert(it->node.get()).second)
            WriteText(*it->node, it->text);
}

void Replay(std::vector<Item>& items, uint32_t maxIterations)
{
    for (Item& item : items)
        item.result = WriteText(*item.node, item.text);
    // A value may be refused only because a feature written later limits it (OffsetX before a
    // smaller Width); further passes give such values their chance.
    for (uint32_t pass = 1; pass < std::max<uint32_t>(maxIterations, 1); ++pass)
    {
        if (!RetryFailed(items))
            break;
        RestoreSelectors(items);
    }
}

} // namespace

LyrErrorType SettingsFile::Save(const std::string& path, const std::string& model, const Modules& modules,
                                const LyrFeaturePersistSettings& settings)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("CameraInfo");
    root.append_attribute("Model") = model.c_str();
    for (const auto& [moduleName, set] : modules)
    {
        if (!set)
            continue;
        if (const LyrErrorType error = set->Context()->CheckRead())
            return error;
        pugi::xml_node module = root.append_child("Module");
        module.append_attribute("Name") = moduleName.c_str();
        std::set<std::string> selected;
        for (const FeaturePtr& feature : set->Features())
            for (const std::string& name : ApiAccess::Node(*feature)->SelectedNames())
                selected.insert(name);
        for (const FeaturePtr& feature : set->Features())
        {
            FeatureNode& node = *ApiAccess::Node(*feature);
            if (!node.SelectedNames().empty() && node.Info().dataType == LyrFeatureDataEnum)
                AppendSelector(module, node, *set, settings.persistType);
            else if (selected.count(node.Info().name) == 0 && Persisted(node, settings.persistType))
                AppendValue(module, node);
        }
    }
    return document.save_file(path.c_str(), "  ") ? LyrErrorSuccess : LyrErrorIO;
}

LyrErrorType SettingsFile::Load(const std::string& path, const Modules& modules, const LyrFeaturePersistSettings& settings)
{
    pugi::xml_document document;
    if (const LyrErrorType error = ReadDocument(path, document))
        return error;
    std::vector<Item> items;
    const LyrErrorType missing = CollectItems(document.document_element(), modules, items);
    Replay(items, settings.maxIterations);
    for (const Item& item : items)
        if (item.result != LyrErrorSuccess)
            return item.result;
    return missing;
}

} // namespace detail
} // namespace LyrApi
