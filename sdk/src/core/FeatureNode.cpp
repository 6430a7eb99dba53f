/*
 * Implements the shared behaviour of a feature node: static flags, access checks, locked typed
 * reads and writes, and the text snapshot used for change detection. Each getter runs under the
 * access context's mutex through Locked. It calls Check, which tests the data type and then the
 * access, and only after that calls the virtual read hook. Setters and Run go through Write, which
 * surrounds the locked hook call with BeginWrite and EndWrite on the running core's change
 * tracker. Snapshot puts writability and value into one string, so the tracker can compare two
 * reads as plain strings.
 */
#include "FeatureNode.h"

#include "ErrorText.h"
#include "FeatureChangeTracker.h"
#include "FeatureSet.h"
#include "SystemCore.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace LyrApi {
namespace detail {

FeatureNode::FeatureNode(FeatureInfo info, std::shared_ptr<AccessContext> context)
    : m_Info(std::move(info))
    , m_pContext(std::move(context))
{
    // An empty display name falls back to the node's name.
    if (m_Info.displayName.empty())
        m_Info.displayName = m_Info.name;
}

FeatureNode::~FeatureNode() = default;

FeaturePtr FeatureNode::Sibling(const std::string& name) const
{
    const std::shared_ptr<FeatureSet> owner = m_Owner.lock();
    return owner ? owner->Get(name) : FeaturePtr();
}

LyrFeatureFlagsType FeatureNode::Flags() const
{
    int flags = LyrFeatureFlagsNone;
    // Commands are never readable. The write flag depends only on whether a subclass provides
    // write hooks, not on the dynamic predicates.
    if (m_Info.dataType != LyrFeatureDataCommand)
        flags |= LyrFeatureFlagsRead;
    if (HasWriteHook())
        flags |= LyrFeatureFlagsWrite;
    if (m_Info.isVolatile)
        flags |= LyrFeatureFlagsVolatile;
    return static_cast<LyrFeatureFlagsType>(flags);
}

bool FeatureNode::ReadableNow() const
{
    // A missing predicate means there is no dynamic restriction.
    return m_Info.dataType != LyrFeatureDataCommand && (!m_Readable || m_Readable());
}

bool FeatureNode::WritableNow() const
{
    return HasWriteHook() && (!m_Writable || m_Writable());
}

// Clears the error text first. The type test runs before any access test, so a wrong type gives
// LyrErrorWrongType even when access would also fail.
LyrErrorType FeatureNode::Check(Access access, std::initializer_list<LyrFeatureDataType> types) const
{
    ErrorText::Clear();
    if (std::find(types.begin(), types.end(), m_Info.dataType) == types.end())
        return LyrErrorWrongType;
    switch (access)
    {
    case Access::Describe:
        // Describe needs only the context's read access, not the dynamic readability, so ranges
        // and entries can be queried while the value itself is not readable.
        return m_pContext->CheckRead();
    case Access::Read:
        if (const LyrErrorType error = m_pContext->CheckRead())
            return error;
        return ReadableNow() ? LyrErrorSuccess : LyrErrorInvalidAccess;
    // Write needs the context's write access, a write hook and a true writable predicate.
    case Access::Write:
        if (const LyrErrorType error = m_pContext->CheckWrite())
            return error;
        return WritableNow() ? LyrErrorSuccess : LyrErrorInvalidAccess;
    }
    // Reached only for an Access value outside the three cases.
    return LyrErrorInternalFault;
}

LyrErrorType FeatureNode::Write(const std::function<LyrErrorType()>& apply)
{
    // Announced before the value changes, so that a comparison running meanwhile leaves the
    // report of this write to the write itself.
    SystemCore* core = SystemCore::Running();
    // Without a running core the write runs and nothing is reported.
    if (core != nullptr)
        core->Changes().BeginWrite(*this);
    LyrErrorType result = LyrErrorSuccess;
    {
        // Only the hook runs under the context's lock; the tracker is called before and after it,
        // outside this lock.
        std::lock_guard<std::mutex> lock(m_pContext->Mutex());
        result = apply();
    }
    // Only a successful result counts as written; a failed check or hook only withdraws the
    // pending write.
    if (core != nullptr)
        core->Changes().EndWrite(*this, result == LyrErrorSuccess);
    return result;
}

bool FeatureNode::WritableInDeviceState() const
{
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    // Uses CheckRead rather than CheckWrite, so the answer ignores whether this process may write.
    return m_pContext->CheckRead() == LyrErrorSuccess && WritableNow();
}

LyrErrorType FeatureNode::IsReadable(bool& readable) const
{
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    if (const LyrErrorType error = m_pContext->CheckRead())
        return error;
    readable = ReadableNow();
    return LyrErrorSuccess;
}

LyrErrorType FeatureNode::IsWritable(bool& writable) const
{
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    if (const LyrErrorType error = m_pContext->CheckRead())
        return error;
    // Read access is needed to ask at all. Without write access, writable comes back false but the
    // call still succeeds.
    writable = m_pContext->CheckWrite() == LyrErrorSuccess && WritableNow();
    return LyrErrorSuccess;
}

namespace {

// Runs a read under the context's lock after the checks.
template <typename Fn>
LyrErrorType Locked(const AccessContext& context, Fn&& fn)
{
    std::lock_guard<std::mutex> lock(context.Mutex());
    return fn();
}

} // namespace

LyrErrorType FeatureNode::GetInt(int64_t& value) const
{
    return Locked(*m_pContext, [&] {
        const LyrErrorType error = Check(Access::Read, {LyrFeatureDataInt, LyrFeatureDataEnum});
        // Enum values can be read as integers here and as strings through GetString.
        return error ? error : ReadInt(value);
    });
}

LyrErrorType FeatureNode::GetFloat(double& value) const
{
    return Locked(*m_pContext, [&] {
        const LyrErrorType error = Check(Access::Read, {LyrFeatureDataFloat});
        return error ? error : ReadFloat(value);
    });
}

LyrErrorType FeatureNode::GetBool(bool& value) const
{
    return Locked(*m_pContext, [&] {
        const LyrErrorType error = Check(Access::Read, {LyrFeatureDataBool});
        return error ? error : ReadBool(value);
    });
}

LyrErrorType FeatureNode::GetString(std::string& value) const
{
    return Locked(*m_pContext, [&] {
        const LyrErrorType error = Check(Access::Read, {LyrFeatureDataString, LyrFeatureDataEnum});
        return error ? error : ReadString(value);
    });
}

LyrErrorType FeatureNode::GetRaw(std::vector<uint8_t>& value) const
{
    return Locked(*m_pContext, [&] {
        const LyrErrorType error = Check(Access::Read, {LyrFeatureDataRaw});
        return error ? error : ReadRaw(value);
    });
}

LyrErrorType FeatureNode::SetInt(int64_t value)
{
    return Write([&] {
        const LyrErrorType error = Check(Access::Write, {LyrFeatureDataInt, LyrFeatureDataEnum});
        return error ? error : WriteInt(value);
    });
}

LyrErrorType FeatureNode::SetFloat(double value)
{
    return Write([&] {
        const LyrErrorType error = Check(Access::Write, {LyrFeatureDataFloat});
        return error ? error : WriteFloat(value);
    });
}

LyrErrorType FeatureNode::SetBool(bool value)
{
    return Write([&] {
        const LyrErrorType error = Check(Access::Write, {LyrFeatureDataBool});
        return error ? error : WriteBool(value);
    });
}

LyrErrorType FeatureNode::SetString(const std::string& value)
{
    return Write([&] {
        const LyrErrorType error = Check(Access::Write, {LyrFeatureDataString, LyrFeatureDataEnum});
        return error ? error : WriteString(value);
    });
}

LyrErrorType FeatureNode::SetRaw(const std::vector<uint8_t>& value)
{
    return Write([&] {
        const LyrErrorType error = Check(Access::Write, {LyrFeatureDataRaw});
        return error ? error : WriteRaw(value);
    });
}

LyrErrorType FeatureNode::GetIntRange(int64_t& minimum, int64_t& maximum) const
{
    return Locked(*m_pContext, [&] {
        const LyrErrorType error = Check(Access::Describe, {LyrFeatureDataInt});
        return error ? error : ReadIntRange(minimum, maximum);
    });
}

LyrErrorType FeatureNode::GetIntIncrement(int64_t& increment) const
{
    return Locked(*m_pContext, [&] {
        const LyrErrorType error = Check(Access::Describe, {LyrFeatureDataInt});
        return error ? error : ReadIntIncrement(increment);
    });
}

LyrErrorType FeatureNode::GetFloatRange(double& minimum, double& maximum) const
{
    return Locked(*m_pContext, [&] {
        const LyrErrorType error = Check(Access::Describe, {LyrFeatureDataFloat});
        return error ? error : ReadFloatRange(minimum, maximum);
    });
}

LyrErrorType FeatureNode::GetFloatIncrement(double& increment) const
{
    return Locked(*m_pContext, [&] {
        const LyrErrorType error = Check(Access::Describe, {LyrFeatureDataFloat});
        return error ? error : ReadFloatIncrement(increment);
    });
}

LyrErrorType FeatureNode::HasIncrement(bool& hasIncrement) const
{
    return Locked(*m_pContext, [&] {
        const LyrErrorType error = Check(Access::Describe, {LyrFeatureDataInt, LyrFeatureDataFloat});
        if (error)
            return error;
        double increment = 0.0;
        // Integer features always count as having an increment; a float feature has one only when
        // its increment hook succeeds.
        hasIncrement = m_Info.dataType == LyrFeatureDataInt || ReadFloatIncrement(increment) == LyrErrorSuccess;
        return LyrErrorSuccess;
    });
}

LyrErrorType FeatureNode::GetMaxLength(int64_t& maxLength) const
{
    return Locked(*m_pContext, [&] {
        const LyrErrorType error = Check(Access::Describe, {LyrFeatureDataString, LyrFeatureDataRaw});
        return error ? error : ReadMaxLength(maxLength);
    });
}

LyrErrorType FeatureNode::GetEntries(EnumEntryVector& entries) const
{
    return Locked(*m_pContext, [&] {
        const LyrErrorType error = Check(Access::Describe, {LyrFeatureDataEnum});
        return error ? error : ReadEntries(entries);
    });
}

LyrErrorType FeatureNode::FindEntry(const std::function<bool(const EnumEntry&)>& match, bool& available) const
{
    return Locked(*m_pContext, [&] {
        LyrErrorType error = Check(Access::Describe, {LyrFeatureDataEnum});
        EnumEntryVector entries;
        if (!error)
            error = ReadEntries(entries);
        // A failed check or entry read is returned as is. A name or value that matches no entry
        // gives LyrErrorInvalidValue.
        if (error)
            return error;
        const auto it = std::find_if(entries.begin(), entries.end(), match);
        if (it == entries.end())
            return LyrErrorInvalidValue;
        available = EntryAvailable(*it);
        return LyrErrorSuccess;
    });
}

LyrErrorType FeatureNode::IsEntryAvailable(const std::string& name, bool& available) const
{
    return FindEntry([&](const EnumEntry& entry) {
        std::string entryName;
        entry.GetName(entryName);
        return entryName == name;
    }, available);
}

LyrErrorType FeatureNode::IsEntryAvailable(int64_t value, bool& available) const
{
    return FindEntry([&](const EnumEntry& entry) {
        int64_t entryValue = 0;
        entry.GetValue(entryValue);
        return entryValue == value;
    }, available);
}

LyrErrorType FeatureNode::Run()
{
    // A command runs as a write, so its completion is reported to observers like a value change.
    return Write([&] {
        const LyrErrorType error = Check(Access::Write, {LyrFeatureDataCommand});
        return error ? error : Execute();
    });
}

LyrErrorType FeatureNode::IsDone(bool& done) const
{
    return Locked(*m_pContext, [&] {
        // Done is asked with Describe access, so it needs only the context's read access and not
        // dynamic readability.
        const LyrErrorType error = Check(Access::Describe, {LyrFeatureDataCommand});
        if (!error)
            done = Done();
        return error;
    });
}

std::string FeatureNode::Snapshot() const
{
    std::lock_guard<std::mutex> lock(m_pContext->Mutex());
    // Checking against the node's own type means only read access is tested. An unreadable node,
    // including any command, gives an empty snapshot.
    if (Check(Access::Read, {m_Info.dataType}) != LyrErrorSuccess)
        return std::string();
    // The prefix records writability, so a change of writability alone is reported: "w:5" differs
    // from "r:5".
    std::string text = m_pContext->CheckWrite() == LyrErrorSuccess && WritableNow() ? "w:" : "r:";
    LyrErrorType error = LyrErrorSuccess;
    switch (m_Info.dataType)
    {
    case LyrFeatureDataInt:
    {
        int64_t value = 0;
        error = ReadInt(value);
        text += std::to_string(value);
        break;
    }
    case LyrFeatureDataFloat:
    {
        double value = 0.0;
        error = ReadFloat(value);
        char buffer[32];
        // %.17g prints enough digits that two different doubles give different text; for example
        // 0.1 prints as 0.10000000000000001.
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
        text += buffer;
        break;
    }
    case LyrFeatureDataBool:
    {
        bool value = false;
        error = ReadBool(value);
        text += value ? "1" : "0";
        break;
    }
    case LyrFeatureDataEnum:
    case LyrFeatureDataString:
    {
        std::string value;
        error = ReadString(value);
        text += value;
        break;
    }
    case LyrFeatureDataRaw:
    {
        std::vector<uint8_t> value;
        error = ReadRaw(value);
        // Raw bytes are appended as they are; the snapshot is only compared, never parsed.
        text.append(value.begin(), value.end());
        break;
    }
    default:
        // Types with no value read here give an empty snapshot.
        return std::string();
    }
    // A failed read also gives an empty snapshot, which compares equal to every other unreadable
    // state.
    return error == LyrErrorSuccess ? text : std::string();
}

} // namespace detail
} // namespace LyrApi
