/*
 * Answers trigger questions by reading the trigger features from the parameter store on every
 * call, so each result follows the current settings and the class keeps only the store reference
 * and the routing flag. Per-selector keys come from the vocabulary's KeyFor, and enumerations are
 * stored as indices into its lists, which EntryAt resolves to names.
 */
#include "TriggerRules.h"

#include "FeatureVocabulary.h"

namespace LyrApi {
namespace sim {

using detail::ParameterStore;

using V = FeatureVocabulary;

namespace {

const char* const kAcquisitionStart = "AcquisitionStart";

// A negative or past-the-end index yields a static empty string, which matches no selector, source
// or activation, so the trigger then never fires.
const std::string& EntryAt(const std::vector<std::string>& entries, int64_t index)
{
    static const std::string none;
    return index >= 0 && static_cast<size_t>(index) < entries.size() ? entries[static_cast<size_t>(index)] : none;
}

} // namespace

TriggerRules::TriggerRules(ParameterStore& store, bool routedByDefault)
    : m_Store(store)
    , m_RoutedByDefault(routedByDefault)
{
}

bool TriggerRules::FramesTriggered() const
{
    // AcquisitionStart is left out because it holds the whole acquisition rather than single
    // frames.
    for (const std::string& selector : V::TriggerSelectors())
        if (selector != kAcquisitionStart && On(selector))
            return true;
    return false;
}

bool TriggerRules::AcquisitionHeld() const
{
    return On(kAcquisitionStart);
}

TriggerRules::Firing TriggerRules::Software() const
{
    Firing firing;
    // Only the currently selected trigger reacts to a software trigger.
    const std::string& selector = EntryAt(V::TriggerSelectors(), m_Store.Int("TriggerSelector"));
    if (!On(selector) || Source(selector) != "Software")
        return firing;
    (selector == kAcquisitionStart ? firing.acquisition : firing.frame) = true;
    return firing;
}

TriggerRules::Firing TriggerRules::LineChanged(const std::string& line, bool before, bool after) const
{
    Firing firing;
    // Every trigger is checked, so one line change can set both flags.
    for (const std::string& selector : V::TriggerSelectors())
    {
        if (!On(selector) || !Feeds(selector, line) || !Fires(selector, before, after))
            continue;
        (selector == kAcquisitionStart ? firing.acquisition : firing.frame) = true;
    }
    return firing;
}

bool TriggerRules::On(const std::string& selector) const
{
    return m_Store.Int(V::KeyFor("TriggerMode", selector)) == 1;
}

std::string TriggerRules::Source(const std::string& selector) const
{
    return EntryAt(V::TriggerSources(), m_Store.Int(V::KeyFor("TriggerSource", selector)));
}

bool TriggerRules::Feeds(const std::string& selector, const std::string& line) const
{
    const std::string source = Source(selector);
    if (source == line)
        return true;
    // Without LineRouting every line feeds InputLines; with it, only lines whose routing entry is
    // 1 do.
    return source == "InputLines" && (m_RoutedByDefault || m_Store.Int(V::KeyFor("LineRouting", line)) == 1);
}

bool TriggerRules::Fires(const std::string& selector, bool before, bool after) const
{
    if (before == after)
        return false;
    const std::string& activation = EntryAt(V::TriggerActivations(), m_Store.Int(V::KeyFor("TriggerActivation", selector)));
    // TriggerWidth and TriggerControlled: the signal, not ExposureTime, decides when the exposure ends.
    const bool widthControlled = m_Store.Int("ExposureMode") != 0;
    if (activation == "RisingEdge")
        return after;
    if (activation == "FallingEdge")
        return before;
    if (activation == "AnyEdge")
        return true;
    // Any other activation, including an unknown one, is treated as a level with low as its active
    // state. Example: LevelHigh going from false to true enters the active level and fires, unless
    // ExposureMode is nonzero; in that case it fires on the change back to false.
    const bool activeLevel = activation == "LevelHigh";
    const bool entersActive = after == activeLevel;
    return widthControlled ? !entersActive : entersActive;
}

} // namespace sim
} // namespace LyrApi
