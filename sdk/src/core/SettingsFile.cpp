#include "SettingsFile.h"

#include "ApiAccess.h"
#include "DeviceDelays.h"
#include "FeatureNode.h"
#include "FeatureSet.h"
#include "FileReplacement.h"

#include <LyrApi/Feature.h>

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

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

// Through the feature object, as any caller reads a value: what makes a read fail there (a
// device that is gone, an injected fault) makes it fail here.
LyrErrorType ReadText(const Feature& feature, const FeatureNode& node, std::string& text)
{
    LyrErrorType error = DeviceDelays::WaitFor(node, "GetValue");
    if (error)
        return error;
    switch (node.Info().dataType)
    {
    case LyrFeatureDataInt:
    {
        int64_t value = 0;
        error = feature.GetValue(value);
        text = std::to_string(value);
        break;
    }
    case LyrFeatureDataFloat:
    {
        double value = 0.0;
        error = feature.GetValue(value);
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        text = buffer;
        break;
    }
    case LyrFeatureDataBool:
    {
        bool value = false;
        error = feature.GetValue(value);
        text = value ? "true" : "false";
        break;
    }
    case LyrFeatureDataEnum:
    case LyrFeatureDataString:
        error = feature.GetValue(text);
        break;
    case LyrFeatureDataRaw:
    {
        std::vector<uint8_t> value;
        error = feature.GetValue(value);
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

// A file's text read as a value of its feature's type.
struct Value
{
    int64_t integer = 0;
    double number = 0.0;
    bool flag = false;
    std::vector<uint8_t> bytes;
};

LyrErrorType ParseValue(LyrFeatureDataType type, const std::string& text, Value& value)
{
    const char* const first = text.c_str();
    const char* const last = first + text.size();
    switch (type)
    {
    case LyrFeatureDataInt:
    {
        const std::from_chars_result parsed = std::from_chars(first, last, value.integer);
        return parsed.ec == std::errc() && parsed.ptr == last ? LyrErrorSuccess : LyrErrorInvalidValue;
    }
    case LyrFeatureDataFloat:
    {
        char* end = nullptr;
        value.number = std::strtod(first, &end);
        return end != first && end == last && std::isfinite(value.number) ? LyrErrorSuccess : LyrErrorInvalidValue;
    }
    case LyrFeatureDataBool:
        value.flag = text == "true";
        return value.flag || text == "false" ? LyrErrorSuccess : LyrErrorInvalidValue;
    case LyrFeatureDataEnum:
    case LyrFeatureDataString:
        return LyrErrorSuccess;
    case LyrFeatureDataRaw:
    {
        if (text.size() % 2 != 0)
            return LyrErrorInvalidValue;
        value.bytes.clear();
        for (size_t i = 0; i < text.size(); i += 2)
        {
            uint8_t byte = 0;
            const std::from_chars_result parsed = std::from_chars(first + i, first + i + 2, byte, 16);
            if (parsed.ec != std::errc() || parsed.ptr != first + i + 2)
                return LyrErrorInvalidValue;
            value.bytes.push_back(byte);
        }
        return LyrErrorSuccess;
    }
    default:
        return LyrErrorWrongType;
    }
}

LyrErrorType WriteText(FeatureNode& node, const std::string& text)
{
    Value value;
    if (const LyrErrorType error = ParseValue(node.Info().dataType, text, value))
        return error;
    if (const LyrErrorType error = DeviceDelays::WaitFor(node, "SetValue"))
        return error;
    switch (node.Info().dataType)
    {
    case LyrFeatureDataInt: return node.SetInt(value.integer);
    case LyrFeatureDataFloat: return node.SetFloat(value.number);
    case LyrFeatureDataBool: return node.SetBool(value.flag);
    case LyrFeatureDataRaw: return node.SetRaw(value.bytes);
    default: return node.SetString(text);
    }
}

LyrErrorType CheckIntRange(const FeatureNode& node, int64_t value)
{
    int64_t minimum = 0;
    int64_t maximum = 0;
    int64_t increment = 1;
    if (const LyrErrorType error = node.GetIntRange(minimum, maximum))
        return error;
    if (const LyrErrorType error = node.GetIntIncrement(increment))
        return error;
    if (value < minimum || value > maximum)
        return LyrErrorInvalidValue;
    // value >= minimum, so the unsigned difference is the true distance.
    const uint64_t steps = static_cast<uint64_t>(value) - static_cast<uint64_t>(minimum);
    return increment > 0 && steps % static_cast<uint64_t>(increment) != 0 ? LyrErrorInvalidValue : LyrErrorSuccess;
}

LyrErrorType CheckFloatRange(const FeatureNode& node, double value)
{
    double minimum = 0.0;
    double maximum = 0.0;
    if (const LyrErrorType error = node.GetFloatRange(minimum, maximum))
        return error;
    return value < minimum || value > maximum ? LyrErrorInvalidValue : LyrErrorSuccess;
}

LyrErrorType CheckEntry(const FeatureNode& node, const std::string& text)
{
    EnumEntryVector entries;
    if (const LyrErrorType error = node.GetEntries(entries))
        return error;
    for (const EnumEntry& entry : entries)
    {
        std::string name;
        if (entry.GetName(name) == LyrErrorSuccess && name == text)
            return LyrErrorSuccess;
    }
    return LyrErrorInvalidValue;
}

LyrErrorType CheckLength(const FeatureNode& node, const std::string& text)
{
    int64_t maxLength = 0;
    if (const LyrErrorType error = node.GetMaxLength(maxLength))
        return error;
    return static_cast<int64_t>(text.size()) > maxLength ? LyrErrorInvalidValue : LyrErrorSuccess;
}

// Whether the value could be written whatever the other values of the file do: what depends on
// them (ranges that follow other features, available entries, writability in a state) is left to
// the replay.
LyrErrorType CheckValue(const FeatureNode& node, const std::string& type, const std::string& text)
{
    const FeatureInfo& info = node.Info();
    const std::string expectedType = TypeName(info.dataType);
    if (expectedType.empty() || type != expectedType)
        return LyrErrorWrongType;
    if (!node.IsStaticallyWritable())
        return LyrErrorInvalidAccess;
    Value value;
    if (const LyrErrorType error = ParseValue(info.dataType, text, value))
        return error;
    switch (info.dataType)
    {
    case LyrFeatureDataInt: return info.fixedRange ? CheckIntRange(node, value.integer) : LyrErrorSuccess;
    case LyrFeatureDataFloat: return info.fixedRange ? CheckFloatRange(node, value.number) : LyrErrorSuccess;
    case LyrFeatureDataEnum: return CheckEntry(node, text);
    case LyrFeatureDataString: return CheckLength(node, text);
    default: return LyrErrorSuccess;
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

// What a save collects besides the document: the values it could not read.
struct SaveReport
{
    std::string module;
    std::vector<LyrSettingsFailure>& failures;

    void Add(const std::string& feature, LyrErrorType error)
    {
        for (const LyrSettingsFailure& failure : failures)
            if (failure.module == module && failure.feature == feature)
                return;
        failures.push_back({module, feature, error, false});
    }
};

void AppendValue(pugi::xml_node& parent, const Feature& feature, SaveReport& report)
{
    const FeatureNode& node = *ApiAccess::Node(feature);
    std::string text;
    if (const LyrErrorType error = ReadText(feature, node, text))
    {
        report.Add(node.Info().name, error);
        return;
    }
    pugi::xml_node element = parent.append_child("Feature");
    element.append_attribute("Name") = node.Info().name.c_str();
    element.append_attribute("Type") = TypeName(node.Info().dataType);
    element.text() = text.c_str();
}

// Writes a selector once per entry, each time followed by the features it selects, and puts the
// selector back to its value. A selector that cannot be read or set loses the values it selects,
// so it counts as unread.
void AppendSelector(pugi::xml_node& parent, const Feature& feature, const FeatureSet& set, uint32_t persistType,
                    SaveReport& report)
{
    FeatureNode& selector = *ApiAccess::Node(feature);
    std::string current;
    EnumEntryVector entries;
    LyrErrorType error = ReadText(feature, selector, current);
    if (error == LyrErrorSuccess)
        error = selector.GetEntries(entries);
    if (error != LyrErrorSuccess)
    {
        report.Add(selector.Info().name, error);
        return;
    }
    bool writable = false;
    selector.IsWritable(writable);
    for (const EnumEntry& entry : entries)
    {
        std::string name;
        entry.GetName(name);
        bool available = false;
        if (!writable || selector.IsEntryAvailable(name, available) != LyrErrorSuccess || !available)
            continue;
        if (const LyrErrorType setError = selector.SetString(name))
        {
            report.Add(selector.Info().name, setError);
            continue;
        }
        AppendValue(parent, feature, report);
        for (const std::string& selectedName : selector.SelectedNames())
            if (const FeaturePtr selected = set.Get(selectedName))
                if (Persisted(*ApiAccess::Node(*selected), persistType))
                    AppendValue(parent, *selected, report);
    }
    // Only a selector that could be moved needs to be put back.
    if (writable)
        if (const LyrErrorType restoreError = selector.SetString(current))
            report.Add(selector.Info().name, restoreError);
    AppendValue(parent, feature, report);
}

using SelectorValues = std::vector<std::pair<std::shared_ptr<FeatureNode>, std::string>>;

// One value of a settings file, to be written to its feature.
struct Item
{
    std::string module;
    std::string name;
    // Null when the module has no feature of that name.
    std::shared_ptr<FeatureNode> node;
    std::string type;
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

// Adds the values of one module's section in file order.
void AppendItems(const std::string& moduleName, const pugi::xml_node& module, const FeatureSet& set,
                 std::vector<Item>& items)
{
    SelectorValues selectors;
    for (const pugi::xml_node& element : module.children("Feature"))
    {
        Item item{moduleName, element.attribute("Name").value(), nullptr, element.attribute("Type").value(),
                  element.text().get(), selectors, LyrErrorSuccess};
        item.node = set.Node(item.name);
        if (item.node && !item.node->SelectedNames().empty())
            RememberSelector(selectors, item);
        items.push_back(std::move(item));
    }
}

// The values of every section that names one of the modules; sections of other modules are
// skipped. Fails when one of those modules cannot be written.
LyrErrorType CollectItems(const pugi::xml_node& root, const SettingsFile::Modules& modules, std::vector<Item>& items)
{
    for (const pugi::xml_node& module : root.children("Module"))
    {
        const std::string moduleName = module.attribute("Name").value();
        const std::shared_ptr<FeatureSet> set = ModuleNamed(modules, moduleName);
        if (!set)
            continue;
        if (const LyrErrorType error = set->Context()->CheckWrite())
            return error;
        AppendItems(moduleName, module, *set, items);
    }
    return LyrErrorSuccess;
}

void AddFailure(std::vector<LyrSettingsFailure>& failures, const Item& item, bool beforeWriting)
{
    for (const LyrSettingsFailure& failure : failures)
        if (failure.module == item.module && failure.feature == item.name)
            return;
    failures.push_back({item.module, item.name, item.result, beforeWriting});
}

// Names every item that failed; the first one's code.
LyrErrorType CollectFailures(const std::vector<Item>& items, bool beforeWriting, std::vector<LyrSettingsFailure>& failures)
{
    LyrErrorType first = LyrErrorSuccess;
    for (const Item& item : items)
    {
        if (item.result == LyrErrorSuccess)
            continue;
        AddFailure(failures, item, beforeWriting);
        if (first == LyrErrorSuccess)
            first = item.result;
    }
    return first;
}

// Every value against its feature, before anything is written.
LyrErrorType CheckItems(std::vector<Item>& items, std::vector<LyrSettingsFailure>& failures)
{
    for (Item& item : items)
        item.result = item.node ? CheckValue(*item.node, item.type, item.text) : LyrErrorNotFound;
    return CollectFailures(items, true, failures);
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
                                const LyrFeaturePersistSettings& settings, std::vector<LyrSettingsFailure>& failures,
                                bool writeIncomplete)
{
    failures.clear();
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
        SaveReport report{moduleName, failures};
        std::set<std::string> selected;
        for (const FeaturePtr& feature : set->Features())
            for (const std::string& name : ApiAccess::Node(*feature)->SelectedNames())
                selected.insert(name);
        for (const FeaturePtr& feature : set->Features())
        {
            FeatureNode& node = *ApiAccess::Node(*feature);
            if (!node.SelectedNames().empty() && node.Info().dataType == LyrFeatureDataEnum)
                AppendSelector(module, *feature, *set, settings.persistType, report);
            else if (selected.count(node.Info().name) == 0 && Persisted(node, settings.persistType))
                AppendValue(module, *feature, report);
        }
    }
    const LyrErrorType firstFailure = failures.empty() ? LyrErrorSuccess : failures.front().error;
    if (firstFailure != LyrErrorSuccess && !writeIncomplete)
        return firstFailure;
    std::ostringstream content;
    document.save(content, "  ");
    if (const LyrErrorType error = FileReplacement::Write(path, content.str()))
        return error;
    return firstFailure;
}

LyrErrorType SettingsFile::Load(const std::string& path, const Modules& modules, const LyrFeaturePersistSettings& settings,
                                std::vector<LyrSettingsFailure>& failures)
{
    pugi::xml_document document;
    if (const LyrErrorType error = ReadDocument(path, document))
        return error;
    std::vector<Item> items;
    if (const LyrErrorType error = CollectItems(document.document_element(), modules, items))
        return error;
    if (const LyrErrorType error = CheckItems(items, failures))
        return error;
    Replay(items, settings.maxIterations);
    return CollectFailures(items, false, failures);
}

} // namespace detail
} // namespace LyrApi
