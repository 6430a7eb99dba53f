/*
 * Checks the user's action-command inputs and sends the command through an interface's features.
 * The read methods parse the keys, the time and the destination into ActionCommandValues, and on
 * bad input they report a failure text with an error code. send then writes the values to the
 * interface and runs the command. Each step stops at the first failure and leaves its reason in
 * failure.
 */
#include "ActionCommandSender.h"

#include "ActionFeatureLookup.h"
#include "Helper.h"
#include "NetworkInput.h"

namespace
{
const char* const ACTION_CMD_FEATURE = "ActionCommand";
const char* const ACTION_DEVICE_KEY_FEATURE = "ActionDeviceKey";
const char* const ACTION_GROUP_KEY_FEATURE = "ActionGroupKey";
const char* const ACTION_GROUP_MASK_FEATURE = "ActionGroupMask";
const char* const ACTION_SCHEDULED_TIME_ENABLE_FEATURE = "ActionScheduledTimeEnable";
const char* const ACTION_SCHEDULED_TIME_FEATURE = "ActionScheduledTime";
const char* const ACTION_DESTINATION_FEATURE = "GevActionDestinationIPAddress";
constexpr double SEC_PER_MS = 0.001;

struct FeatureWrite
{
    const char* sName;
    qint64 nValue;
    LyrApi::FeaturePtr feature;
};
} // namespace

bool ActionCommandSender::readKeys(const QString& sDeviceKey, const QString& sGroupKey, const QString& sGroupMask,
                                   ActionCommandValues& values, Failure& failure)
{
    // Each row binds an input text to the field it fills, so one loop checks all three keys.
    const struct
    {
        const QString& sText;
        quint32& nValue;
        QString sInvalid;
    } keys[] = {
        {sDeviceKey, values.nDeviceKey, tr("Invalid Device Key entered")},
        {sGroupKey, values.nGroupKey, tr("Invalid Group Key entered")},
        {sGroupMask, values.nGroupMask, tr("Invalid Group Mask entered")},
    };
    for (const auto& key : keys)
    {
        // Stops at the first bad key, with the keys before it already written: a valid device key
        // and a bad group key leave nDeviceKey set and report the group key.
        if (!NetworkInput::readUInt32(key.sText, key.nValue))
        {
            failure = Failure{key.sInvalid, LyrErrorBadParameter};
            return false;
        }
    }
    return true;
}

bool ActionCommandSender::readActionTime(const QString& sText, qint64& nTime, Failure& failure)
{
    bool bOk = false;
    // nTime is written even on failure, and is 0 when the text is not a number.
    nTime = sText.toLongLong(&bOk);
    if (sText.isEmpty() || !bOk)
    {
        failure = Failure{sText.isEmpty() ? tr("No Timestamp entered") : tr("Invalid Timestamp entered"), LyrErrorBadParameter};
        return false;
    }
    return true;
}

bool ActionCommandSender::readDestination(const QString& sText, ActionCommandValues& values, Failure& failure)
{
    const qint64 nDestination = Helper::StringToIPv4(sText);
    // A negative result marks text that is not an IPv4 address.
    if (nDestination < 0)
    {
        failure = Failure{tr("Invalid IP address entered"), LyrErrorBadParameter};
        return false;
    }
    // A valid address turns the command into one for a single device.
    values.bSingleDevice = true;
    values.nDestination = nDestination;
    return true;
}

qint64 ActionCommandSender::scheduledTime(const ReferenceTimestamp::Latched& latched, qint64 nDelayMs)
{
    // Adds the delay converted to camera ticks: 250 ms at 1,000,000,000 ticks per second adds
    // 250,000,000 to the latched timestamp.
    return latched.nTimestamp + static_cast<qint64>(double(latched.nTicksPerSecond) * (double(nDelayMs) * SEC_PER_MS));
}

QString ActionCommandSender::referenceFailed()
{
    return tr("Getting reference timestamp failed");
}

bool ActionCommandSender::send(const LyrApi::InterfacePtr& iface, const ActionCommandValues& values, Failure& failure)
{
    if (!iface)
    {
        failure = Failure{tr("Failed to retrieve feature, selected interface invalid (NULL) "), LyrErrorInternalFault};
        return false;
    }
    // The interface takes them in the order of their names.
    std::vector<FeatureWrite> writes{{ACTION_DEVICE_KEY_FEATURE, values.nDeviceKey, nullptr},
                                     {ACTION_GROUP_KEY_FEATURE, values.nGroupKey, nullptr},
                                     {ACTION_GROUP_MASK_FEATURE, values.nGroupMask, nullptr}};
    // The scheduled time is written only for a scheduled command; the enable flag is always
    // written, as 1 or 0.
    if (values.bScheduled)
    {
        writes.push_back({ACTION_SCHEDULED_TIME_FEATURE, values.nScheduledTime, nullptr});
    }
    writes.push_back({ACTION_SCHEDULED_TIME_ENABLE_FEATURE, values.bScheduled ? 1 : 0, nullptr});
    // Every feature is looked up before any is written, so a missing feature leaves the interface
    // unchanged.
    for (FeatureWrite& write : writes)
    {
        const LyrErrorType error = iface->GetFeatureByName(write.sName, write.feature);
        if (error != LyrErrorSuccess)
        {
            failure = Failure{QString::fromStdString(GetFeatureErrorMessage(write.sName, "Feature not found")) + QStringLiteral(" ")
                                  + Helper::mapReturnCodeToString(error),
                              LyrErrorSuccess};
            return false;
        }
    }
    for (const FeatureWrite& write : writes)
    {
        // The enable flag is the only value written as a boolean; the others are written as 64-bit
        // integers.
        const bool bEnable = QLatin1String(write.sName) == QLatin1String(ACTION_SCHEDULED_TIME_ENABLE_FEATURE);
        const LyrErrorType error = bEnable ? write.feature->SetValue(write.nValue != 0) : write.feature->SetValue(static_cast<int64_t>(write.nValue));
        if (error != LyrErrorSuccess)
        {
            // Stops at the first failed write; the values written before it stay set on the
            // interface.
            failure = Failure{tr("Failed to set feature value '%1' for '%2'").arg(write.nValue).arg(QLatin1String(write.sName)), error};
            return false;
        }
    }
    // A command to the whole subnet names the broadcast address: the interface would otherwise
    // keep the address of an earlier single-device command.
    LyrApi::FeaturePtr destination;
    LyrErrorType error = iface->GetFeatureByName(ACTION_DESTINATION_FEATURE, destination);
    // A missing destination feature fails only a single-device command; a subnet command goes on
    // without it.
    if (error != LyrErrorSuccess && values.bSingleDevice)
    {
        failure = Failure{tr("Failed to retrieve feature pointer for '%1'").arg(QLatin1String(ACTION_DESTINATION_FEATURE)), error};
        return false;
    }
    if (error == LyrErrorSuccess)
    {
        error = destination->SetValue(static_cast<int64_t>(values.nDestination));
        if (error != LyrErrorSuccess)
        {
            failure = Failure{
                tr("Failed to set feature value '%1' for '%2'").arg(values.nDestination).arg(QLatin1String(ACTION_DESTINATION_FEATURE)),
                error};
            return false;
        }
    }
    LyrApi::FeaturePtr command;
    // Runs last, once all values are in place.
    error = iface->GetFeatureByName(ACTION_CMD_FEATURE, command);
    if (error != LyrErrorSuccess)
    {
        failure = Failure{tr("Failed to retrieve feature 'ActionCommand'"), error};
        return false;
    }
    error = command->RunCommand();
    if (error != LyrErrorSuccess)
    {
        failure = Failure{tr("Running feature command 'ActionCommand' failed"), error};
        return false;
    }
    return true;
}

QString ActionCommandSender::sentText(bool bScheduled)
{
    return bScheduled ? tr("Scheduled Action Command has been sent") : tr("Action Command has been sent");
}
