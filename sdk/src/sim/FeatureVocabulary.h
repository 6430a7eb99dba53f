#pragma once

#include <string>
#include <vector>

namespace LyrApi {
namespace sim {

// Enumeration entries that the device's behaviour refers to; an enumeration's stored value is the
// entry's position in its list.
class FeatureVocabulary
{
public:
    static const std::vector<std::string>& AcquisitionModes();   // Continuous, SingleFrame, MultiFrame
    static const std::vector<std::string>& OffOn();              // Off, On
    static const std::vector<std::string>& AutoModes();          // Off, Once, Continuous
    static const std::vector<std::string>& TriggerSelectors();
    static const std::vector<std::string>& TriggerSources();
    static const std::vector<std::string>& TriggerActivations();
    static const std::vector<std::string>& EventNames();
    static const std::vector<std::string>& Lines();
    static const std::vector<std::string>& UserOutputs();

    // Position of "entry" in "entries"; -1 when absent.
    static int IndexOf(const std::vector<std::string>& entries, const std::string& entry);
    // Key of a value behind a selector entry: "TriggerMode[FrameStart]".
    static std::string KeyFor(const std::string& key, const std::string& entry) { return key + "[" + entry + "]"; }
};

} // namespace sim
} // namespace LyrApi
