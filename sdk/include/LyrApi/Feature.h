#pragma once

#include <LyrApi/EnumEntry.h>
#include <LyrApi/LyrApiExport.h>
#include <LyrApi/LyrApiTypes.h>
#include <LyrApi/SharedPointerDefines.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace LyrApi {

// One GenICam feature of a module (transport layer, interface, local device, camera, stream) or
// of a frame's chunk data. Features are created by the SDK; one feature object exists per feature
// and module, so pointers can be compared.
//
// Every call is thread-safe and returns:
// - LyrErrorWrongType when the call does not fit the feature's data type;
// - LyrErrorInvalidValue when a value is out of range, off the increment, not an entry or not
//   available; nothing is written then;
// - LyrErrorInvalidAccess when the feature cannot be read or written right now (for example
//   locked while acquiring, or the camera is open read-only);
// - LyrErrorDeviceNotOpen when the camera of a camera or stream feature has been closed;
// - LyrErrorApiNotStarted after Shutdown.
// Calls may block while the device is accessed; none waits for a callback.
class LYRAPI_EXPORT Feature : public std::enable_shared_from_this<Feature>
{
public:
    ~Feature();
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;

    LyrErrorType GetName(std::string& name) const;
    LyrErrorType GetDisplayName(std::string& displayName) const;
    LyrErrorType GetDataType(LyrFeatureDataType& dataType) const;
    LyrErrorType GetFlags(LyrFeatureFlagsType& flags) const;
    // The category path, for example "/AcquisitionControl"; "/" separates the levels.
    LyrErrorType GetCategory(std::string& category) const;
    // Polling interval in milliseconds the SDK itself uses for a volatile feature; 0 when the SDK
    // does not poll it (the caller has to poll it if it wants fresh values).
    LyrErrorType GetPollingTime(uint32_t& pollingTime) const;
    LyrErrorType GetUnit(std::string& unit) const;
    // GenICam representation: "Linear", "Logarithmic", "Boolean", "PureNumber", "HexNumber",
    // "IPV4Address", "MACAddress"; empty when the feature has none.
    LyrErrorType GetRepresentation(std::string& representation) const;
    LyrErrorType GetVisibility(LyrFeatureVisibilityType& visibility) const;
    LyrErrorType GetToolTip(std::string& toolTip) const;
    LyrErrorType GetDescription(std::string& description) const;
    // "Standard" for SFNC features, "Custom" for vendor features.
    LyrErrorType GetSFNCNamespace(std::string& sfncNamespace) const;
    // Features whose values depend on this selector's value (empty for other features).
    LyrErrorType GetSelectedFeatures(FeaturePtrVector& selectedFeatures);
    // Whether the feature can be read or written right now.
    LyrErrorType IsReadable(bool& readable);
    LyrErrorType IsWritable(bool& writable);
    LyrErrorType IsStreamable(bool& streamable) const;

    // Integer (also the numeric value of an enumeration's current entry) and float.
    LyrErrorType GetValue(int64_t& value) const;
    LyrErrorType GetValue(double& value) const;
    LyrErrorType GetValue(bool& value) const;
    // String, or the name of an enumeration's current entry.
    LyrErrorType GetValue(std::string& value) const;
    // Raw bytes.
    LyrErrorType GetValue(std::vector<uint8_t>& value) const;

    LyrErrorType SetValue(int64_t value);
    LyrErrorType SetValue(double value);
    LyrErrorType SetValue(bool value);
    // String, or the name of an enumeration entry.
    LyrErrorType SetValue(const char* value);
    LyrErrorType SetValue(const std::vector<uint8_t>& value);

    // Ranges and increments follow other features (for example the maximum Width follows
    // OffsetX), so read them again after a change. A float without a fixed increment reports
    // LyrErrorNotAvailable from GetIncrement.
    LyrErrorType GetRange(int64_t& minimum, int64_t& maximum) const;
    LyrErrorType GetRange(double& minimum, double& maximum) const;
    LyrErrorType GetIncrement(int64_t& increment) const;
    LyrErrorType GetIncrement(double& increment) const;
    LyrErrorType HasIncrement(bool& hasIncrement) const;
    // Longest text a string feature accepts, in bytes.
    LyrErrorType GetMaxLength(int64_t& maxLength) const;

    // Enumeration entries in the device's order, available or not.
    LyrErrorType GetValues(StringVector& values) const;
    LyrErrorType GetValues(Int64Vector& values) const;
    LyrErrorType GetEntries(EnumEntryVector& entries) const;
    LyrErrorType GetEntry(EnumEntry& entry, const char* entryName) const;
    // Whether an entry may be chosen now.
    LyrErrorType IsValueAvailable(const char* entryName, bool& available) const;
    LyrErrorType IsValueAvailable(int64_t value, bool& available) const;

    // A command may take time; IsCommandDone reports when its effect is complete.
    LyrErrorType RunCommand();
    LyrErrorType IsCommandDone(bool& done) const;

    // Registering the same observer twice gives LyrErrorAlready; unregistering one that is not
    // registered gives LyrErrorNotFound. See IFeatureObserver for thread and order.
    LyrErrorType RegisterObserver(const IFeatureObserverPtr& observer);
    LyrErrorType UnregisterObserver(const IFeatureObserverPtr& observer);

private:
    friend class detail::ApiAccess;
    LYRAPI_INTERNAL explicit Feature(std::shared_ptr<detail::FeatureNode> node);

    std::shared_ptr<detail::FeatureNode> m_pNode;
};

} // namespace LyrApi
