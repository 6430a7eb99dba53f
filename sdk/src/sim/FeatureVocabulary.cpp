/*
 * Holds the fixed entry lists that the device's features and behaviour index into. Each list is a
 * function-local static built on the first call, so every caller gets a reference to the same
 * vector for the rest of the program. Positions therefore stay stable, and lambdas elsewhere may
 * keep those references. IndexOf maps a name back to its position, which is used to seed stored
 * enumeration values.
 */
#include "FeatureVocabulary.h"

#include <algorithm>

namespace LyrApi {
namespace sim {

const std::vector<std::string>& FeatureVocabulary::AcquisitionModes()
{
    static const std::vector<std::string> entries{"Continuous", "SingleFrame", "MultiFrame"};
    return entries;
}

const std::vector<std::string>& FeatureVocabulary::OffOn()
{
    static const std::vector<std::string> entries{"Off", "On"};
    return entries;
}

const std::vector<std::string>& FeatureVocabulary::AutoModes()
{
    static const std::vector<std::string> entries{"Off", "Once", "Continuous"};
    return entries;
}

const std::vector<std::string>& FeatureVocabulary::TriggerSelectors()
{
    static const std::vector<std::string> entries{"AcquisitionStart", "FrameStart", "ExposureStart", "ExposureActive"};
    return entries;
}

const std::vector<std::string>& FeatureVocabulary::TriggerSources()
{
    static const std::vector<std::string> entries{"Software", "Line0", "Line1", "Line2", "Line3", "InputLines", "Action0"};
    return entries;
}

const std::vector<std::string>& FeatureVocabulary::TriggerActivations()
{
    static const std::vector<std::string> entries{"RisingEdge", "FallingEdge", "AnyEdge", "LevelHigh", "LevelLow"};
    return entries;
}

const std::vector<std::string>& FeatureVocabulary::EventNames()
{
    static const std::vector<std::string> entries{"AcquisitionStart", "AcquisitionEnd", "FrameTrigger", "ExposureStart",
                                                  "ExposureEnd"};
    return entries;
}

const std::vector<std::string>& FeatureVocabulary::Lines()
{
    static const std::vector<std::string> entries{"Line0", "Line1", "Line2", "Line3"};
    return entries;
}

const std::vector<std::string>& FeatureVocabulary::UserOutputs()
{
    static const std::vector<std::string> entries{"UserOutput0", "UserOutput1", "UserOutput2"};
    return entries;
}

int FeatureVocabulary::IndexOf(const std::vector<std::string>& entries, const std::string& entry)
{
    const auto it = std::find(entries.begin(), entries.end(), entry);
    // The linear search returns the first match, so a duplicate name resolves to its earlier
    // position. IndexOf(Lines(), "Line2") gives 2; an unknown name gives -1.
    return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
}

} // namespace sim
} // namespace LyrApi
