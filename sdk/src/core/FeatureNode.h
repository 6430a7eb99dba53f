#pragma once

#include "AccessContext.h"

#include <LyrApi/EnumEntry.h>
#include <LyrApi/LyrApiTypes.h>
#include <LyrApi/SharedPointerDefines.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace LyrApi {
namespace detail {

struct FeatureInfo
{
    std::string name;
    std::string displayName;
    std::string description;
    std::string toolTip;
    std::string category;
    std::string representation;
    std::string unit;
    std::string sfncNamespace = "Standard";
    LyrFeatureDataType dataType = LyrFeatureDataUnknown;
    LyrFeatureVisibilityType visibility = LyrFeatureVisibilityBeginner;
    bool isVolatile = false;
    uint32_t pollingTime = 0;
    bool streamable = true;
    // Minimum, maximum and increment never follow other features or the device's state, so a
    // value outside them can be refused before anything else is written.
    bool fixedRange = false;
};

// The inner side of one feature: its description and its value behaviour. A driver builds nodes
// of the typed subclasses and binds them to its device. Every public entry takes the context's
// lock, checks the data type first, then the access, then calls the typed hook; a successful
// write is reported to the change tracker after the lock is released, so observers run later on
// the notification thread.
class FeatureNode
{
public:
    FeatureNode(FeatureInfo info, std::shared_ptr<AccessContext> context);
    virtual ~FeatureNode();
    FeatureNode(const FeatureNode&) = delete;
    FeatureNode& operator=(const FeatureNode&) = delete;

    const FeatureInfo& Info() const { return m_Info; }
    const std::shared_ptr<AccessContext>& Context() const { return m_pContext; }

    // Readability and writability beyond the static flags (for example locked while acquiring).
    // The predicates run under the context's lock.
    void SetReadableWhen(std::function<bool()> readable) { m_Readable = std::move(readable); }
    void SetWritableWhen(std::function<bool()> writable) { m_Writable = std::move(writable); }
    void SetSelectedNames(std::vector<std::string> names) { m_SelectedNames = std::move(names); }
    const std::vector<std::string>& SelectedNames() const { return m_SelectedNames; }
    void SetFeature(const std::weak_ptr<Feature>& feature) { m_Feature = feature; }
    void SetOwner(const std::weak_ptr<FeatureSet>& owner) { m_Owner = owner; }
    // Another feature of the same module; null when there is none (or the module is gone).
    FeaturePtr Sibling(const std::string& name) const;
    FeaturePtr GetFeature() const { return m_Feature.lock(); }

    LyrFeatureFlagsType Flags() const;
    bool IsStaticallyWritable() const { return HasWriteHook(); }

    // Writable in the device's current state, whatever access this process has.
    bool WritableInDeviceState() const;

    LyrErrorType IsReadable(bool& readable) const;
    LyrErrorType IsWritable(bool& writable) const;

    LyrErrorType GetInt(int64_t& value) const;
    LyrErrorType GetFloat(double& value) const;
    LyrErrorType GetBool(bool& value) const;
    LyrErrorType GetString(std::string& value) const;
    LyrErrorType GetRaw(std::vector<uint8_t>& value) const;
    LyrErrorType SetInt(int64_t value);
    LyrErrorType SetFloat(double value);
    LyrErrorType SetBool(bool value);
    LyrErrorType SetString(const std::string& value);
    LyrErrorType SetRaw(const std::vector<uint8_t>& value);

    LyrErrorType GetIntRange(int64_t& minimum, int64_t& maximum) const;
    LyrErrorType GetIntIncrement(int64_t& increment) const;
    LyrErrorType GetFloatRange(double& minimum, double& maximum) const;
    LyrErrorType GetFloatIncrement(double& increment) const;
    LyrErrorType HasIncrement(bool& hasIncrement) const;
    LyrErrorType GetMaxLength(int64_t& maxLength) const;
    LyrErrorType GetEntries(EnumEntryVector& entries) const;
    LyrErrorType IsEntryAvailable(const std::string& name, bool& available) const;
    LyrErrorType IsEntryAvailable(int64_t value, bool& available) const;
    LyrErrorType Run();
    LyrErrorType IsDone(bool& done) const;

    // The value as text for change detection; empty when it cannot be read now.
    std::string Snapshot() const;

protected:
    // Hooks, called with the context's lock held and the data type already checked. The write
    // hooks validate completely before they change anything.
    virtual bool HasWriteHook() const { return false; }
    virtual LyrErrorType ReadInt(int64_t&) const { return LyrErrorWrongType; }
    virtual LyrErrorType ReadFloat(double&) const { return LyrErrorWrongType; }
    virtual LyrErrorType ReadBool(bool&) const { return LyrErrorWrongType; }
    virtual LyrErrorType ReadString(std::string&) const { return LyrErrorWrongType; }
    virtual LyrErrorType ReadRaw(std::vector<uint8_t>&) const { return LyrErrorWrongType; }
    virtual LyrErrorType WriteInt(int64_t) { return LyrErrorWrongType; }
    virtual LyrErrorType WriteFloat(double) { return LyrErrorWrongType; }
    virtual LyrErrorType WriteBool(bool) { return LyrErrorWrongType; }
    virtual LyrErrorType WriteString(const std::string&) { return LyrErrorWrongType; }
    virtual LyrErrorType WriteRaw(const std::vector<uint8_t>&) { return LyrErrorWrongType; }
    virtual LyrErrorType ReadIntRange(int64_t&, int64_t&) const { return LyrErrorWrongType; }
    virtual LyrErrorType ReadIntIncrement(int64_t&) const { return LyrErrorWrongType; }
    virtual LyrErrorType ReadFloatRange(double&, double&) const { return LyrErrorWrongType; }
    virtual LyrErrorType ReadFloatIncrement(double&) const { return LyrErrorWrongType; }
    virtual LyrErrorType ReadMaxLength(int64_t&) const { return LyrErrorWrongType; }
    virtual LyrErrorType ReadEntries(EnumEntryVector&) const { return LyrErrorWrongType; }
    virtual bool EntryAvailable(const EnumEntry&) const { return false; }
    virtual LyrErrorType Execute() { return LyrErrorWrongType; }
    virtual bool Done() const { return true; }

private:
    enum class Access { Read, Write, Describe };
    LyrErrorType Check(Access access, std::initializer_list<LyrFeatureDataType> types) const;
    bool ReadableNow() const;
    bool WritableNow() const;
    // Runs a write under the context's lock and reports it to the change tracker.
    LyrErrorType Write(const std::function<LyrErrorType()>& apply);
    LyrErrorType FindEntry(const std::function<bool(const EnumEntry&)>& match, bool& available) const;

    FeatureInfo m_Info;
    std::shared_ptr<AccessContext> m_pContext;
    std::function<bool()> m_Readable;
    std::function<bool()> m_Writable;
    std::vector<std::string> m_SelectedNames;
    std::weak_ptr<Feature> m_Feature;
    std::weak_ptr<FeatureSet> m_Owner;
};

} // namespace detail
} // namespace LyrApi
