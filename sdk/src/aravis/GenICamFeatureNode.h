#pragma once

#include "core/FeatureNode.h"

#include <arv.h>

#include <functional>
#include <memory>

namespace LyrApi {
namespace aravis {

class AravisConnection;

// One feature of a real device: a GenICam node of the device's description, reached by name
// through the open connection each time (the node tree is rebuilt whenever the device is opened
// again). Every hook runs under the device's context lock, which serialises all use of the
// connection.
class GenICamFeatureNode : public detail::FeatureNode
{
public:
    GenICamFeatureNode(detail::FeatureInfo info, std::shared_ptr<detail::AccessContext> context,
                       std::shared_ptr<AravisConnection> connection, bool writableByDescription);

    // Registers the description announces longer than this are not read or written.
    static constexpr uint64_t kMaxRegisterLength = 1 << 20;

    // Runs, under the device's lock, right before the command is sent.
    void SetBeforeExecute(std::function<void()> hook) { m_BeforeExecute = std::move(hook); }

protected:
    bool HasWriteHook() const override { return m_WritableByDescription; }
    LyrErrorType ReadInt(int64_t& value) const override;
    LyrErrorType ReadFloat(double& value) const override;
    LyrErrorType ReadBool(bool& value) const override;
    LyrErrorType ReadString(std::string& value) const override;
    LyrErrorType ReadRaw(std::vector<uint8_t>& value) const override;
    LyrErrorType WriteInt(int64_t value) override;
    LyrErrorType WriteFloat(double value) override;
    LyrErrorType WriteBool(bool value) override;
    LyrErrorType WriteString(const std::string& value) override;
    LyrErrorType WriteRaw(const std::vector<uint8_t>& value) override;
    LyrErrorType ReadIntRange(int64_t& minimum, int64_t& maximum) const override;
    LyrErrorType ReadIntIncrement(int64_t& increment) const override;
    LyrErrorType ReadFloatRange(double& minimum, double& maximum) const override;
    LyrErrorType ReadFloatIncrement(double& increment) const override;
    LyrErrorType ReadMaxLength(int64_t& maxLength) const override;
    LyrErrorType ReadEntries(EnumEntryVector& entries) const override;
    bool EntryAvailable(const EnumEntry& entry) const override;
    LyrErrorType Execute() override;

private:
    ArvGcNode* Node() const;
    bool ReadableInDevice() const;
    bool WritableInDevice() const;
    ArvGcFeatureNode* FindEntry(const std::string& name) const;
    LyrErrorType RegisterLength(uint64_t& length) const;

    std::shared_ptr<AravisConnection> m_pConnection;
    bool m_WritableByDescription;
    std::function<void()> m_BeforeExecute;
};

} // namespace aravis
} // namespace LyrApi
