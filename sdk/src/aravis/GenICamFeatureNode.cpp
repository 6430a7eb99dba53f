/*
 * Implements the feature hooks for one device feature. Each call looks up the GenICam node by name
 * through the connection, picks the library call by the node's type, and turns a reported GError
 * into the SDK's error code through Fetch and Perform. Writes check ranges, increments,
 * enumeration entries or lengths first, so a value that fails these checks is never sent. The
 * constructor registers readable and writable predicates that ask the device for availability,
 * lock state and actual access mode each time they run.
 */
#include "GenICamFeatureNode.h"

#include "AravisConnection.h"
#include "AravisError.h"

#include <cfloat>
#include <utility>

namespace LyrApi {
namespace aravis {

namespace {

ArvGcFeatureNode* AsFeature(ArvGcNode* node)
{
    return node != nullptr && ARV_IS_GC_FEATURE_NODE(node) ? ARV_GC_FEATURE_NODE(node) : nullptr;
}

std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

// Runs a library call that reports failure through a GError; stores its result on success.
template <typename T, typename Call>
LyrErrorType Fetch(T& result, Call&& call)
{
    // The result is written only when TakeError gives success, so a failed query leaves the
    // caller's variable at its initial value.
    GError* error = nullptr;
    const auto value = call(&error);
    if (const LyrErrorType code = TakeError(error))
        return code;
    result = static_cast<T>(value);
    return LyrErrorSuccess;
}

template <typename Call>
LyrErrorType Perform(Call&& call)
{
    GError* error = nullptr;
    call(&error);
    return TakeError(error);
}

// An enumeration entry counts only when both queries succeed and both report true; a failing query
// makes it unusable.
bool Usable(ArvGcFeatureNode* entry)
{
    bool implemented = false;
    bool available = false;
    return Fetch(implemented, [&](GError** e) { return arv_gc_feature_node_is_implemented(entry, e); }) == LyrErrorSuccess
           && implemented
           && Fetch(available, [&](GError** e) { return arv_gc_feature_node_is_available(entry, e); }) == LyrErrorSuccess && available;
}

} // namespace

GenICamFeatureNode::GenICamFeatureNode(detail::FeatureInfo info, std::shared_ptr<detail::AccessContext> context,
                                       std::shared_ptr<AravisConnection> connection, bool writableByDescription)
    : FeatureNode(std::move(info), std::move(context))
    , m_pConnection(std::move(connection))
    , m_WritableByDescription(writableByDescription)
{
    // Both predicates query the device on every call, so readability and writability follow the
    // camera's current state, not its state at construction.
    SetReadableWhen([this] { return ReadableInDevice(); });
    SetWritableWhen([this] { return WritableInDevice(); });
}

ArvGcNode* GenICamFeatureNode::Node() const
{
    return m_pConnection->Node(Info().name);
}

bool GenICamFeatureNode::ReadableInDevice() const
{
    // A name missing from the tree or a feature that is not available is not readable; a
    // write-only access mode fails the last test too.
    ArvGcFeatureNode* node = AsFeature(Node());
    bool available = false;
    if (node == nullptr || Fetch(available, [&](GError** e) { return arv_gc_feature_node_is_available(node, e); }) != LyrErrorSuccess
        || !available)
        return false;
    const ArvGcAccessMode mode = arv_gc_feature_node_get_actual_access_mode(node);
    return mode == ARV_GC_ACCESS_MODE_RO || mode == ARV_GC_ACCESS_MODE_RW;
}

bool GenICamFeatureNode::WritableInDevice() const
{
    ArvGcFeatureNode* node = AsFeature(Node());
    bool available = false;
    // Availability is checked first, then the lock; a locked feature is never writable, whatever
    // its access mode.
    bool locked = true;
    if (node == nullptr || Fetch(available, [&](GError** e) { return arv_gc_feature_node_is_available(node, e); }) != LyrErrorSuccess
        || !available || Fetch(locked, [&](GError** e) { return arv_gc_feature_node_is_locked(node, e); }) != LyrErrorSuccess
        || locked)
        return false;
    const ArvGcAccessMode mode = arv_gc_feature_node_get_actual_access_mode(node);
    return mode == ARV_GC_ACCESS_MODE_WO || mode == ARV_GC_ACCESS_MODE_RW;
}

LyrErrorType GenICamFeatureNode::ReadInt(int64_t& value) const
{
    ArvGcNode* node = Node();
    // Enumerations answer with the integer value of their current entry; a node that is neither an
    // enumeration nor an integer gives WrongType.
    if (ARV_IS_GC_ENUMERATION(node))
        return Fetch(value, [&](GError** e) { return arv_gc_enumeration_get_int_value(ARV_GC_ENUMERATION(node), e); });
    if (ARV_IS_GC_INTEGER(node))
        return Fetch(value, [&](GError** e) { return arv_gc_integer_get_value(ARV_GC_INTEGER(node), e); });
    return LyrErrorWrongType;
}

LyrErrorType GenICamFeatureNode::ReadFloat(double& value) const
{
    ArvGcNode* node = Node();
    if (!ARV_IS_GC_FLOAT(node))
        return LyrErrorWrongType;
    return Fetch(value, [&](GError** e) { return arv_gc_float_get_value(ARV_GC_FLOAT(node), e); });
}

LyrErrorType GenICamFeatureNode::ReadBool(bool& value) const
{
    ArvGcNode* node = Node();
    if (!ARV_IS_GC_BOOLEAN(node))
        return LyrErrorWrongType;
    return Fetch(value, [&](GError** e) { return arv_gc_boolean_get_value(ARV_GC_BOOLEAN(node), e) != FALSE; });
}

LyrErrorType GenICamFeatureNode::ReadString(std::string& value) const
{
    ArvGcNode* node = Node();
    uint64_t length = 0;
    // For a string register the announced length is checked first, so one longer than
    // kMaxRegisterLength is refused with LyrErrorResources before any read.
    if (ARV_IS_GC_REGISTER(node))
        if (const LyrErrorType error = RegisterLength(length))
            return error;
    const char* read = nullptr;
    LyrErrorType error = LyrErrorWrongType;
    if (ARV_IS_GC_ENUMERATION(node))
        error = Fetch(read, [&](GError** e) { return arv_gc_enumeration_get_string_value(ARV_GC_ENUMERATION(node), e); });
    else if (ARV_IS_GC_STRING(node))
        error = Fetch(read, [&](GError** e) { return arv_gc_string_get_value(ARV_GC_STRING(node), e); });
    // A null text from the library becomes the empty string.
    if (error == LyrErrorSuccess)
        value = Text(read);
    return error;
}

LyrErrorType GenICamFeatureNode::RegisterLength(uint64_t& length) const
{
    ArvGcNode* node = Node();
    if (!ARV_IS_GC_REGISTER(node))
        return LyrErrorWrongType;
    uint64_t announced = 0;
    // For example, an announced 2 MiB exceeds kMaxRegisterLength (1048576 bytes) and is refused
    // below without touching the device.
    if (const LyrErrorType error = Fetch(announced, [&](GError** e) { return arv_gc_register_get_length(ARV_GC_REGISTER(node), e); }))
        return error;
    // The length comes from the description, and the camera library allocates it whole (and
    // aborts the process when it cannot).
    if (announced > kMaxRegisterLength)
        return LyrErrorResources;
    length = announced;
    return LyrErrorSuccess;
}

LyrErrorType GenICamFeatureNode::ReadRaw(std::vector<uint8_t>& value) const
{
    uint64_t length = 0;
    if (const LyrErrorType error = RegisterLength(length))
        return error;
    // The read fills a local buffer that is swapped in only on success, so value keeps its
    // contents when the read fails.
    std::vector<uint8_t> bytes(length);
    if (const LyrErrorType error = Perform([&](GError** e) { arv_gc_register_get(ARV_GC_REGISTER(Node()), bytes.data(), length, e); }))
        return error;
    value.swap(bytes);
    return LyrErrorSuccess;
}

LyrErrorType GenICamFeatureNode::WriteInt(int64_t value)
{
    ArvGcNode* node = Node();
    if (ARV_IS_GC_ENUMERATION(node))
    {
        // The first entry with a matching value is chosen, and entries whose value cannot be read
        // are skipped; a value that matches no usable entry is rejected before anything is sent.
        ArvGcFeatureNode* chosen = nullptr;
        for (const GSList* item = arv_gc_enumeration_get_entries(ARV_GC_ENUMERATION(node)); item != nullptr && chosen == nullptr;
             item = item->next)
        {
            int64_t entryValue = 0;
            if (Fetch(entryValue, [&](GError** e) { return arv_gc_enum_entry_get_value(ARV_GC_ENUM_ENTRY(item->data), e); })
                    == LyrErrorSuccess
                && entryValue == value)
                chosen = ARV_GC_FEATURE_NODE(item->data);
        }
        if (chosen == nullptr || !Usable(chosen))
            return LyrErrorInvalidValue;
        return Perform([&](GError** e) { arv_gc_enumeration_set_int_value(ARV_GC_ENUMERATION(node), value, e); });
    }
    int64_t minimum = 0, maximum = 0, increment = 1;
    // A node that is neither an enumeration nor an integer fails here with WrongType.
    LyrErrorType error = ReadIntRange(minimum, maximum);
    if (error == LyrErrorSuccess)
        error = ReadIntIncrement(increment);
    if (error != LyrErrorSuccess)
        return error;
    // The distance from the minimum of the widest range does not fit in a signed integer.
    if (value < minimum || value > maximum || (uint64_t(value) - uint64_t(minimum)) % uint64_t(increment) != 0)
        return LyrErrorInvalidValue;
    // With minimum -8, increment 4 and value 4, the distance is 12, a multiple of 4, so the value
    // is written; value 5 gives 13 and is rejected.
    return Perform([&](GError** e) { arv_gc_integer_set_value(ARV_GC_INTEGER(node), value, e); });
}

LyrErrorType GenICamFeatureNode::WriteFloat(double value)
{
    double minimum = 0.0, maximum = 0.0;
    if (const LyrErrorType error = ReadFloatRange(minimum, maximum))
        return error;
    // The negated test rejects NaN as well; non-float nodes have already failed with WrongType in
    // ReadFloatRange. No increment is checked.
    if (!(value >= minimum && value <= maximum))
        return LyrErrorInvalidValue;
    return Perform([&](GError** e) { arv_gc_float_set_value(ARV_GC_FLOAT(Node()), value, e); });
}

LyrErrorType GenICamFeatureNode::WriteBool(bool value)
{
    ArvGcNode* node = Node();
    if (!ARV_IS_GC_BOOLEAN(node))
        return LyrErrorWrongType;
    return Perform([&](GError** e) { arv_gc_boolean_set_value(ARV_GC_BOOLEAN(node), value, e); });
}

LyrErrorType GenICamFeatureNode::WriteString(const std::string& value)
{
    ArvGcNode* node = Node();
    if (ARV_IS_GC_ENUMERATION(node))
    {
        // The entry is matched by name within this enumeration and must be both implemented and
        // available.
        ArvGcFeatureNode* entry = FindEntry(value);
        if (entry == nullptr || !Usable(entry))
            return LyrErrorInvalidValue;
        return Perform([&](GError** e) { arv_gc_enumeration_set_string_value(ARV_GC_ENUMERATION(node), value.c_str(), e); });
    }
    int64_t maxLength = 0;
    if (const LyrErrorType error = ReadMaxLength(maxLength))
        return error;
    uint64_t length = 0;
    // For a string register the announced length is checked too, so one above kMaxRegisterLength
    // refuses the write.
    if (ARV_IS_GC_REGISTER(node))
        if (const LyrErrorType error = RegisterLength(length))
            return error;
    // A string exactly as long as the maximum is accepted; one more byte is rejected.
    if (static_cast<int64_t>(value.size()) > maxLength)
        return LyrErrorInvalidValue;
    return Perform([&](GError** e) { arv_gc_string_set_value(ARV_GC_STRING(node), value.c_str(), e); });
}

LyrErrorType GenICamFeatureNode::WriteRaw(const std::vector<uint8_t>& value)
{
    uint64_t length = 0;
    if (const LyrErrorType error = RegisterLength(length))
        return error;
    // The data must match the register length exactly; a shorter or longer buffer is refused,
    // neither padded nor cut.
    if (value.size() != length)
        return LyrErrorInvalidValue;
    return Perform([&](GError** e) { arv_gc_register_set(ARV_GC_REGISTER(Node()), value.data(), length, e); });
}

LyrErrorType GenICamFeatureNode::ReadIntRange(int64_t& minimum, int64_t& maximum) const
{
    ArvGcNode* node = Node();
    if (!ARV_IS_GC_INTEGER(node))
        return LyrErrorWrongType;
    ArvGcInteger* integer = ARV_GC_INTEGER(node);
    if (const LyrErrorType error = Fetch(minimum, [&](GError** e) { return arv_gc_integer_get_min(integer, e); }))
        return error;
    return Fetch(maximum, [&](GError** e) { return arv_gc_integer_get_max(integer, e); });
}

LyrErrorType GenICamFeatureNode::ReadIntIncrement(int64_t& increment) const
{
    ArvGcNode* node = Node();
    if (!ARV_IS_GC_INTEGER(node))
        return LyrErrorWrongType;
    GError* error = nullptr;
    const int64_t step = arv_gc_integer_get_inc(ARV_GC_INTEGER(node), &error);
    // Some nodes (structure entries) report an increment their description leaves out as an
    // error; GenICam's default is one.
    if (g_error_matches(error, ARV_GC_ERROR, ARV_GC_ERROR_PROPERTY_NOT_DEFINED))
        g_clear_error(&error);
    else if (const LyrErrorType code = TakeError(error))
        return code;
    // A zero or negative step becomes 1, which also keeps WriteInt's modulo from dividing by zero.
    increment = step > 0 ? step : 1;
    return LyrErrorSuccess;
}

LyrErrorType GenICamFeatureNode::ReadFloatRange(double& minimum, double& maximum) const
{
    ArvGcNode* node = Node();
    if (!ARV_IS_GC_FLOAT(node))
        return LyrErrorWrongType;
    ArvGcFloat* real = ARV_GC_FLOAT(node);
    if (const LyrErrorType error = Fetch(minimum, [&](GError** e) { return arv_gc_float_get_min(real, e); }))
        return error;
    return Fetch(maximum, [&](GError** e) { return arv_gc_float_get_max(real, e); });
}

LyrErrorType GenICamFeatureNode::ReadFloatIncrement(double& increment) const
{
    ArvGcNode* node = Node();
    if (!ARV_IS_GC_FLOAT(node))
        return LyrErrorWrongType;
    double step = 0.0;
    if (const LyrErrorType error = Fetch(step, [&](GError** e) { return arv_gc_float_get_inc(ARV_GC_FLOAT(node), e); }))
        return error;
    // Without an increment in the description the library reports the smallest double.
    if (!(step > DBL_MIN))
        return LyrErrorNotAvailable;
    // Only steps above DBL_MIN reach here; a NaN fails the negated test as well and reports
    // NotAvailable.
    increment = step;
    return LyrErrorSuccess;
}

LyrErrorType GenICamFeatureNode::ReadMaxLength(int64_t& maxLength) const
{
    ArvGcNode* node = Node();
    // String nodes report their own maximum; other nodes fall back to the register length, and a
    // node that is neither gives WrongType from RegisterLength.
    if (ARV_IS_GC_STRING(node))
        return Fetch(maxLength, [&](GError** e) { return arv_gc_string_get_max_length(ARV_GC_STRING(node), e); });
    uint64_t length = 0;
    const LyrErrorType error = RegisterLength(length);
    if (error == LyrErrorSuccess)
        maxLength = static_cast<int64_t>(length);
    return error;
}

LyrErrorType GenICamFeatureNode::ReadEntries(EnumEntryVector& entries) const
{
    ArvGcNode* node = Node();
    if (!ARV_IS_GC_ENUMERATION(node))
        return LyrErrorWrongType;
    EnumEntryVector result;
    for (const GSList* item = arv_gc_enumeration_get_entries(ARV_GC_ENUMERATION(node)); item != nullptr; item = item->next)
    {
        ArvGcFeatureNode* entry = ARV_GC_FEATURE_NODE(item->data);
        bool implemented = false;
        int64_t value = 0;
        // Entries that are not implemented, or whose value cannot be read, are left out; invisible
        // entries are kept and marked as invisible.
        if (Fetch(implemented, [&](GError** e) { return arv_gc_feature_node_is_implemented(entry, e); }) != LyrErrorSuccess || !implemented
            || Fetch(value, [&](GError** e) { return arv_gc_enum_entry_get_value(ARV_GC_ENUM_ENTRY(entry), e); }) != LyrErrorSuccess)
            continue;
        const ArvGcVisibility visibility = arv_gc_feature_node_get_visibility(entry);
        result.emplace_back(Text(arv_gc_feature_node_get_name(entry)), Text(arv_gc_feature_node_get_display_name(entry)),
                            Text(arv_gc_feature_node_get_description(entry)), value,
                            visibility == ARV_GC_VISIBILITY_INVISIBLE ? LyrFeatureVisibilityInvisible
                            : visibility == ARV_GC_VISIBILITY_GURU    ? LyrFeatureVisibilityGuru
                            : visibility == ARV_GC_VISIBILITY_EXPERT  ? LyrFeatureVisibilityExpert
                                                                      : LyrFeatureVisibilityBeginner);
    }
    // The list is built on the side and swapped in whole; once the node is an enumeration this
    // succeeds, possibly with no entries.
    entries.swap(result);
    return LyrErrorSuccess;
}

bool GenICamFeatureNode::EntryAvailable(const EnumEntry& entry) const
{
    std::string name;
    entry.GetName(name);
    // The entry is looked up again by name in the live tree; an unknown name gives false.
    ArvGcFeatureNode* node = FindEntry(name);
    bool available = false;
    return node != nullptr && Fetch(available, [&](GError** e) { return arv_gc_feature_node_is_available(node, e); }) == LyrErrorSuccess
           && available;
}

ArvGcFeatureNode* GenICamFeatureNode::FindEntry(const std::string& name) const
{
    // Entry names repeat across enumerations ("Off", "Continuous"), so they are looked up in
    // this enumeration only.
    ArvGcNode* node = Node();
    if (!ARV_IS_GC_ENUMERATION(node))
        return nullptr;
    for (const GSList* item = arv_gc_enumeration_get_entries(ARV_GC_ENUMERATION(node)); item != nullptr; item = item->next)
        if (Text(arv_gc_feature_node_get_name(ARV_GC_FEATURE_NODE(item->data))) == name)
            return ARV_GC_FEATURE_NODE(item->data);
    return nullptr;
}

LyrErrorType GenICamFeatureNode::Execute()
{
    ArvGcNode* node = Node();
    if (!ARV_IS_GC_COMMAND(node))
        return LyrErrorWrongType;
    // The hook runs only for command nodes, after the type check and before the command is sent,
    // and it runs even when the command then fails.
    if (m_BeforeExecute)
        m_BeforeExecute();
    return Perform([&](GError** e) { arv_gc_command_execute(ARV_GC_COMMAND(node), e); });
}

} // namespace aravis
} // namespace LyrApi

