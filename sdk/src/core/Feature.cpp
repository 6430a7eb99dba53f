/*
 * Implements the public Feature calls by delegating to a FeatureNode after shared entry checks.
 * Every call first requires a running SDK and consults the fault injector. Calls that reach the
 * device first wait out any latency set for the feature or its device, and can time out. Metadata
 * getters copy fields of the node's info. Value, range and command calls go to the node's typed
 * methods, and observer calls register with the running system's change tracking.
 */
#include <LyrApi/Feature.h>

#include "ApiAccess.h"
#include "DeviceDelays.h"
#include "FeatureNode.h"
#include "FeatureSet.h"
#include "SystemCore.h"

#include <utility>

namespace LyrApi {

using detail::FeatureNode;
using detail::SystemCore;

namespace {

// The API checks every feature call makes first: the SDK runs and no fault is injected.
LyrErrorType Enter(const FeatureNode& node, const char* operation)
{
    // Without a running SDK every call fails with LyrErrorApiNotStarted before any fault is
    // consulted.
    SystemCore* core = SystemCore::Running();
    if (core == nullptr)
        return LyrErrorApiNotStarted;
    // The injector is only locked when some fault is set.
    if (!core->Faults().Active())
        return LyrErrorSuccess;
    const std::string& name = node.Info().name;
    // A fault can name the feature alone or qualify it by its owner: "ExposureTime" in owner
    // "Cam1" is also matched by "Cam1/ExposureTime".
    return core->Faults().Check(operation, name, node.Context()->OwnerId() + "/" + name);
}

// The checks of a call that reaches the device: it takes as long as the device takes to answer.
LyrErrorType EnterDevice(const FeatureNode& node, const char* operation)
{
    // The delay comes first, so a silent device gives its timeout before any injected fault. With
    // no running SDK, WaitFor succeeds at once and Enter then reports LyrErrorApiNotStarted.
    if (const LyrErrorType error = detail::DeviceDelays::WaitFor(node, operation))
        return error;
    return Enter(node, operation);
}

// Copies a metadata string into out only when the checks pass, so out keeps its old contents on
// failure.
LyrErrorType Describe(const FeatureNode& node, const char* operation, std::string& out, const std::string& value)
{
    if (const LyrErrorType error = Enter(node, operation))
        return error;
    out = value;
    return LyrErrorSuccess;
}

} // namespace

Feature::Feature(std::shared_ptr<detail::FeatureNode> node)
    : m_pNode(std::move(node))
{
}

Feature::~Feature() = default;

// Name, display name, category, unit, representation and description are plain copies of the
// node's info, made after the checks.
LyrErrorType Feature::GetName(std::string& name) const
{
    return Describe(*m_pNode, "GetName", name, m_pNode->Info().name);
}

LyrErrorType Feature::GetDisplayName(std::string& displayName) const
{
    return Describe(*m_pNode, "GetDisplayName", displayName, m_pNode->Info().displayName);
}

LyrErrorType Feature::GetCategory(std::string& category) const
{
    return Describe(*m_pNode, "GetCategory", category, m_pNode->Info().category);
}

LyrErrorType Feature::GetUnit(std::string& unit) const
{
    return Describe(*m_pNode, "GetUnit", unit, m_pNode->Info().unit);
}

LyrErrorType Feature::GetRepresentation(std::string& representation) const
{
    return Describe(*m_pNode, "GetRepresentation", representation, m_pNode->Info().representation);
}

LyrErrorType Feature::GetToolTip(std::string& toolTip) const
{
    const auto& info = m_pNode->Info();
    // A feature without its own tooltip shows its description.
    return Describe(*m_pNode, "GetToolTip", toolTip, info.toolTip.empty() ? info.description : info.toolTip);
}

LyrErrorType Feature::GetDescription(std::string& description) const
{
    return Describe(*m_pNode, "GetDescription", description, m_pNode->Info().description);
}

LyrErrorType Feature::GetSFNCNamespace(std::string& sfncNamespace) const
{
    return Describe(*m_pNode, "GetSFNCNamespace", sfncNamespace, m_pNode->Info().sfncNamespace);
}

LyrErrorType Feature::GetDataType(LyrFeatureDataType& dataType) const
{
    // Data type, flags, polling time and visibility only pass the common checks, with no device
    // latency.
    if (const LyrErrorType error = Enter(*m_pNode, "GetDataType"))
        return error;
    dataType = m_pNode->Info().dataType;
    return LyrErrorSuccess;
}

LyrErrorType Feature::GetFlags(LyrFeatureFlagsType& flags) const
{
    if (const LyrErrorType error = Enter(*m_pNode, "GetFlags"))
        return error;
    flags = m_pNode->Flags();
    return LyrErrorSuccess;
}

LyrErrorType Feature::GetPollingTime(uint32_t& pollingTime) const
{
    if (const LyrErrorType error = Enter(*m_pNode, "GetPollingTime"))
        return error;
    pollingTime = m_pNode->Info().pollingTime;
    return LyrErrorSuccess;
}

LyrErrorType Feature::GetVisibility(LyrFeatureVisibilityType& visibility) const
{
    if (const LyrErrorType error = Enter(*m_pNode, "GetVisibility"))
        return error;
    visibility = m_pNode->Info().visibility;
    return LyrErrorSuccess;
}

LyrErrorType Feature::IsStreamable(bool& streamable) const
{
    if (const LyrErrorType error = Enter(*m_pNode, "IsStreamable"))
        return error;
    // Streamable needs both the info flag and static writability: a feature flagged streamable
    // that cannot be written is reported as not streamable.
    streamable = m_pNode->Info().streamable && m_pNode->IsStaticallyWritable();
    return LyrErrorSuccess;
}

LyrErrorType Feature::GetSelectedFeatures(FeaturePtrVector& selectedFeatures)
{
    if (const LyrErrorType error = Enter(*m_pNode, "GetSelectedFeatures"))
        return error;
    FeaturePtrVector result;
    // Selected names with no sibling feature are skipped, and the output is replaced only once all
    // the others are collected.
    for (const std::string& name : m_pNode->SelectedNames())
        if (FeaturePtr feature = m_pNode->Sibling(name))
            result.push_back(std::move(feature));
    selectedFeatures = std::move(result);
    return LyrErrorSuccess;
}

// Readability and writability ask only the node, with no device latency.
LyrErrorType Feature::IsReadable(bool& readable)
{
    const LyrErrorType error = Enter(*m_pNode, "IsReadable");
    return error ? error : m_pNode->IsReadable(readable);
}

LyrErrorType Feature::IsWritable(bool& writable)
{
    const LyrErrorType error = Enter(*m_pNode, "IsWritable");
    return error ? error : m_pNode->IsWritable(writable);
}

LyrErrorType Feature::GetValue(int64_t& value) const
{
    // Each typed getter and setter waits like a device access and then calls the node's method for
    // that type.
    const LyrErrorType error = EnterDevice(*m_pNode, "GetValue");
    return error ? error : m_pNode->GetInt(value);
}

LyrErrorType Feature::GetValue(double& value) const
{
    const LyrErrorType error = EnterDevice(*m_pNode, "GetValue");
    return error ? error : m_pNode->GetFloat(value);
}

LyrErrorType Feature::GetValue(bool& value) const
{
    const LyrErrorType error = EnterDevice(*m_pNode, "GetValue");
    return error ? error : m_pNode->GetBool(value);
}

LyrErrorType Feature::GetValue(std::string& value) const
{
    const LyrErrorType error = EnterDevice(*m_pNode, "GetValue");
    return error ? error : m_pNode->GetString(value);
}

LyrErrorType Feature::GetValue(std::vector<uint8_t>& value) const
{
    const LyrErrorType error = EnterDevice(*m_pNode, "GetValue");
    return error ? error : m_pNode->GetRaw(value);
}

LyrErrorType Feature::SetValue(int64_t value)
{
    const LyrErrorType error = EnterDevice(*m_pNode, "SetValue");
    return error ? error : m_pNode->SetInt(value);
}

LyrErrorType Feature::SetValue(double value)
{
    const LyrErrorType error = EnterDevice(*m_pNode, "SetValue");
    return error ? error : m_pNode->SetFloat(value);
}

LyrErrorType Feature::SetValue(bool value)
{
    const LyrErrorType error = EnterDevice(*m_pNode, "SetValue");
    return error ? error : m_pNode->SetBool(value);
}

LyrErrorType Feature::SetValue(const char* value)
{
    // A null text is refused before any wait or fault check, so it never uses up an injected
    // fault's count.
    if (value == nullptr)
        return LyrErrorBadParameter;
    const LyrErrorType error = EnterDevice(*m_pNode, "SetValue");
    return error ? error : m_pNode->SetString(value);
}

LyrErrorType Feature::SetValue(const std::vector<uint8_t>& value)
{
    const LyrErrorType error = EnterDevice(*m_pNode, "SetValue");
    return error ? error : m_pNode->SetRaw(value);
}

// Ranges and increments go through the device path, so they wait and can time out like value
// accesses.
LyrErrorType Feature::GetRange(int64_t& minimum, int64_t& maximum) const
{
    const LyrErrorType error = EnterDevice(*m_pNode, "GetRange");
    return error ? error : m_pNode->GetIntRange(minimum, maximum);
}

LyrErrorType Feature::GetRange(double& minimum, double& maximum) const
{
    const LyrErrorType error = EnterDevice(*m_pNode, "GetRange");
    return error ? error : m_pNode->GetFloatRange(minimum, maximum);
}

LyrErrorType Feature::GetIncrement(int64_t& increment) const
{
    const LyrErrorType error = EnterDevice(*m_pNode, "GetIncrement");
    return error ? error : m_pNode->GetIntIncrement(increment);
}

LyrErrorType Feature::GetIncrement(double& increment) const
{
    const LyrErrorType error = EnterDevice(*m_pNode, "GetIncrement");
    return error ? error : m_pNode->GetFloatIncrement(increment);
}

LyrErrorType Feature::HasIncrement(bool& hasIncrement) const
{
    // Whether there is an increment, the maximum length and the entries are answered with no
    // device latency, unlike ranges and increments.
    const LyrErrorType error = Enter(*m_pNode, "HasIncrement");
    return error ? error : m_pNode->HasIncrement(hasIncrement);
}

LyrErrorType Feature::GetMaxLength(int64_t& maxLength) const
{
    const LyrErrorType error = Enter(*m_pNode, "GetMaxLength");
    return error ? error : m_pNode->GetMaxLength(maxLength);
}

LyrErrorType Feature::GetEntries(EnumEntryVector& entries) const
{
    const LyrErrorType error = Enter(*m_pNode, "GetEntries");
    return error ? error : m_pNode->GetEntries(entries);
}

// Both GetValues overloads read the entries with no device latency and turn them into names or
// numbers.
LyrErrorType Feature::GetValues(StringVector& values) const
{
    EnumEntryVector entries;
    LyrErrorType error = Enter(*m_pNode, "GetValues");
    if (!error)
        error = m_pNode->GetEntries(entries);
    if (error)
        return error;
    // Values is cleared only after the entries were read, and it keeps their order.
    values.clear();
    for (const EnumEntry& entry : entries)
    {
        std::string name;
        entry.GetName(name);
        values.push_back(std::move(name));
    }
    return LyrErrorSuccess;
}

LyrErrorType Feature::GetValues(Int64Vector& values) const
{
    EnumEntryVector entries;
    LyrErrorType error = Enter(*m_pNode, "GetValues");
    if (!error)
        error = m_pNode->GetEntries(entries);
    if (error)
        return error;
    values.clear();
    for (const EnumEntry& entry : entries)
    {
        int64_t value = 0;
        // GetValue on an entry only copies a field, so its result needs no check.
        entry.GetValue(value);
        values.push_back(value);
    }
    return LyrErrorSuccess;
}

LyrErrorType Feature::GetEntry(EnumEntry& entry, const char* entryName) const
{
    // A null name is refused before the checks. Otherwise the first entry with a matching name is
    // copied out; if none matches, the result is LyrErrorNotFound and entry is left untouched.
    if (entryName == nullptr)
        return LyrErrorBadParameter;
    EnumEntryVector entries;
    LyrErrorType error = Enter(*m_pNode, "GetEntry");
    if (!error)
        error = m_pNode->GetEntries(entries);
    if (error)
        return error;
    for (const EnumEntry& candidate : entries)
    {
        std::string name;
        candidate.GetName(name);
        if (name == entryName)
        {
            entry = candidate;
            return LyrErrorSuccess;
        }
    }
    return LyrErrorNotFound;
}

LyrErrorType Feature::IsValueAvailable(const char* entryName, bool& available) const
{
    if (entryName == nullptr)
        return LyrErrorBadParameter;
    // Availability goes through the device path, waiting like a value access.
    const LyrErrorType error = EnterDevice(*m_pNode, "IsValueAvailable");
    return error ? error : m_pNode->IsEntryAvailable(std::string(entryName), available);
}

LyrErrorType Feature::IsValueAvailable(int64_t value, bool& available) const
{
    const LyrErrorType error = EnterDevice(*m_pNode, "IsValueAvailable");
    return error ? error : m_pNode->IsEntryAvailable(value, available);
}

LyrErrorType Feature::RunCommand()
{
    // Running a command and polling its completion both wait as device accesses.
    const LyrErrorType error = EnterDevice(*m_pNode, "RunCommand");
    return error ? error : m_pNode->Run();
}

LyrErrorType Feature::IsCommandDone(bool& done) const
{
    const LyrErrorType error = EnterDevice(*m_pNode, "IsCommandDone");
    return error ? error : m_pNode->IsDone(done);
}

LyrErrorType Feature::RegisterObserver(const IFeatureObserverPtr& observer)
{
    if (const LyrErrorType error = Enter(*m_pNode, "RegisterObserver"))
        return error;
    // Registration is keyed by this Feature through shared_from_this, so the Feature must be owned
    // by a shared_ptr.
    return detail::ApiAccess::System().Changes().Register(shared_from_this(), observer);
}

LyrErrorType Feature::UnregisterObserver(const IFeatureObserverPtr& observer)
{
    if (const LyrErrorType error = Enter(*m_pNode, "UnregisterObserver"))
        return error;
    // Unregistering goes through the same checks and change tracking as registering.
    return detail::ApiAccess::System().Changes().Unregister(shared_from_this(), observer);
}

} // namespace LyrApi
