#pragma once

#include "core/ParameterStore.h"

#include <string>

namespace LyrApi {
namespace sim {

// Decides from a device's trigger features what a signal does: which triggers wait for a signal
// and which of them a software trigger or a change of an input line fires. FrameStart,
// ExposureStart and ExposureActive each start a frame; AcquisitionStart releases the acquisition.
class TriggerRules
{
public:
    struct Firing
    {
        bool frame = false;
        bool acquisition = false;
    };

    // routedByDefault: the device has no LineRouting, so "InputLines" means every input line.
    explicit TriggerRules(detail::ParameterStore& store, bool routedByDefault);

    // Whether each frame waits for a trigger.
    bool FramesTriggered() const;
    // Whether the acquisition waits for its trigger after AcquisitionStart.
    bool AcquisitionHeld() const;
    // TriggerSoftware fires the selected trigger when it is on and its source is Software.
    Firing Software() const;
    // The signal of an input line went from "before" to "after" (inverter applied). A level
    // activation fires once per active period: at its start, or at its end when the trigger
    // signal's width sets the exposure.
    Firing LineChanged(const std::string& line, bool before, bool after) const;

private:
    bool On(const std::string& selector) const;
    std::string Source(const std::string& selector) const;
    bool Feeds(const std::string& selector, const std::string& line) const;
    bool Fires(const std::string& selector, bool before, bool after) const;

    detail::ParameterStore& m_Store;
    const bool m_RoutedByDefault;
};

} // namespace sim
} // namespace LyrApi
