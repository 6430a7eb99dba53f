/*
 * Runs the three one-click trigger setups that the group's Edge, Level and Bulk buttons request.
 * Each slot wraps its sequence in begin and end. These disable the quick buttons for the run, and
 * for Edge and Bulk they also unregister the tab's feature observer and register it again
 * afterwards. The sequences change the camera only through the group's select, so each step goes
 * through the group's own combo handler. The camera model is read from which combos the group
 * built. The three tests exclude each other, so at most one branch of each setup runs, and none
 * runs when the group has no exposure combo.
 */
#include "QuickSettings.h"

#include "BaseTabPluginWidget.h"
#include "TriggerInputGroup.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>

using Control = TriggerInputGroup::Control;

// Parented to the group, so it is destroyed together with the buttons whose signals it serves.
QuickSettings::QuickSettings(BaseTabPluginWidget& tab, TriggerInputGroup& group)
    : QObject(&group)
    , m_Tab(tab)
    , m_Group(group)
{
    connect(&group, &TriggerInputGroup::edgeRequested, this, &QuickSettings::OnEdgeMode);
    connect(&group, &TriggerInputGroup::levelRequested, this, &QuickSettings::OnLevelMode);
    connect(&group, &TriggerInputGroup::bulkRequested, this, &QuickSettings::OnBulkMode);
}

void QuickSettings::OnEdgeMode()
{
    begin(true);
    edge();
    end(true);
}

void QuickSettings::OnLevelMode()
{
    // Level leaves the feature observer registered throughout, so end(false) registers nothing
    // again.
    begin(false);
    level();
    end(false);
}

void QuickSettings::OnBulkMode()
{
    begin(true);
    bulk();
    end(true);
}

void QuickSettings::begin(bool bPauseObserver)
{
    // Disabled for the whole run, because wait and processEvents run the event loop and could
    // otherwise accept a second click mid-sequence.
    m_Group.setQuickButtonsDisabled(true);
    if (bPauseObserver)
    {
        // The observer stays off until end registers it again.
        m_Tab.UnRegisterFeatureObserver(false);
    }
}

void QuickSettings::end(bool bPauseObserver)
{
    if (bPauseObserver)
    {
        // Everything the setting wrote counts as changed, so the next refresh shows the result.
        m_Tab.RegisterFeatureObserver(true);
    }
    // The buttons follow the acquisition-mode combo: if streaming or the camera has disabled that
    // combo, they stay disabled after the run.
    m_Group.setQuickButtonsDisabled(!m_Group.acquisitionModeEnabled());
}

bool QuickSettings::routedModel() const
{
    // The group builds a LineSelector combo only when the camera has LineRouting.
    return m_Group.combo(Control::ExposureMode) != nullptr && m_Group.combo(Control::LineSelector) != nullptr;
}

bool QuickSettings::autoExposureModel() const
{
    // The group builds ExposureAuto only when it offers "other", and then never builds
    // ExposureMode, so this excludes the other two tests.
    return m_Group.combo(Control::ExposureAuto) != nullptr;
}

bool QuickSettings::exposureModeModel() const
{
    return m_Group.combo(Control::ExposureMode) != nullptr && m_Group.combo(Control::LineSelector) == nullptr;
}

void QuickSettings::wait(int nMilliseconds)
{
    // Loops until the time has passed; each processEvents call returns early when nothing is
    // pending, so the loop keeps polling the timer. For example, wait(200) returns once at least
    // 200 ms have elapsed.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < nMilliseconds)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, nMilliseconds);
    }
}

void QuickSettings::edge()
{
    TriggerInputGroup& g = m_Group;
    if (routedModel())
    {
        // Timed exposure first; the selector combo is then rebuilt from the camera's current
        // entries before ExposureStart is chosen from it.
        g.select(Control::ExposureMode, "Timed");
        g.updateTriggerSelector();
        g.select(Control::Selector, "ExposureStart");
        wait(200);
        // The trigger is off while source and activation are written, and it is switched on as the
        // last step.
        g.select(Control::TriggerMode, "Off");
        // Selecting a value that is already current changes no index and so writes nothing.
        g.select(Control::Selector, "ExposureStart");
        g.select(Control::Source, "InputLines");
        g.select(Control::Activation, "FallingEdge");
        g.select(Control::LineSelector, "Line0");
        // Routing is switched on for Line0, the line just selected.
        g.checkRouting();
        g.select(Control::AcquisitionMode, "Continuous");
        g.select(Control::TriggerMode, "On");
    }
    if (autoExposureModel())
    {
        // Every trigger is switched off first, so only FrameStart ends up with its trigger on.
        g.switchOffEverySelector();
        g.select(Control::Selector, "FrameStart");
        g.select(Control::Activation, "FallingEdge");
        g.select(Control::Source, "Line1");
        g.select(Control::AcquisitionMode, "Continuous");
        g.select(Control::ExposureAuto, "Off");
        QCoreApplication::processEvents();
        // Pending events have run before this; if Line1 is still current, this second select
        // writes nothing.
        g.select(Control::Source, "Line1");
        g.select(Control::TriggerMode, "On");
    }
    if (exposureModeModel())
    {
        exposureModeTrigger("Timed");
    }
}

// The exposure-mode model's edge and level differ only in how the exposure ends.
void QuickSettings::exposureModeTrigger(const char* exposureMode)
{
    TriggerInputGroup& g = m_Group;
    g.select(Control::ExposureMode, exposureMode);
    // Both triggers are switched off in turn, which leaves FrameStart selected as the one
    // configured and turned on below.
    for (const char* selector : {"AcquisitionStart", "FrameStart"})
    {
        g.select(Control::Selector, selector);
        QCoreApplication::processEvents();
        g.select(Control::TriggerMode, "Off");
    }
    // When no line reads "Input" the text is empty, and select then changes Source only if the
    // combo holds an item with that text.
    g.select(Control::Source, g.firstInput());
    g.select(Control::Activation, "FallingEdge");
    g.select(Control::AcquisitionMode, "Continuous");
    g.select(Control::TriggerMode, "On");
}

void QuickSettings::level()
{
    TriggerInputGroup& g = m_Group;
    if (routedModel())
    {
        g.select(Control::Source, "InputLines");
        g.select(Control::TriggerMode, "On");
        g.select(Control::ExposureMode, "TriggerWidth");
        g.updateTriggerSelector();
        // TriggerMode was set On above, so onSelectorChanged switches it off on the old selector
        // and on again on ExposureActive; no later step has to turn it on.
        g.select(Control::Selector, "ExposureActive");
        g.select(Control::Source, "InputLines");
        // Cameras of this model name the level "LowLevel"; the standard name is "LevelLow".
        g.select(Control::Activation, "LowLevel");
        // select leaves the combo unchanged when no item matches, so the current text shows
        // whether the "LowLevel" entry existed.
        if (g.combo(Control::Activation)->currentText() != "LowLevel")
        {
            g.select(Control::Activation, "LevelLow");
        }
        g.checkRouting();
        g.select(Control::LineSelector, "Line0");
        g.select(Control::AcquisitionMode, "Continuous");
    }
    if (autoExposureModel())
    {
        g.switchOffEverySelector();
        g.select(Control::Selector, "FrameStart");
        g.select(Control::Source, "Line1");
        g.select(Control::AcquisitionMode, "Continuous");
        // The level setup writes the entry that identified this model, where the edge and bulk
        // setups write Off.
        g.select(Control::ExposureAuto, "other");
        QCoreApplication::processEvents();
        g.select(Control::Source, "Line1");
        g.select(Control::Activation, "LevelLow");
        g.select(Control::TriggerMode, "On");
    }
    if (exposureModeModel())
    {
        exposureModeTrigger("TriggerWidth");
    }
}

void QuickSettings::bulk()
{
    TriggerInputGroup& g = m_Group;
    if (routedModel())
    {
        // Coming from a level setup, the edge setup runs first and the bulk steps below then
        // override it.
        if (g.combo(Control::ExposureMode)->currentText().contains("TriggerWidth"))
        {
            edge();
        }
        g.select(Control::ExposureMode, "Timed");
        g.updateTriggerSelector();
        g.select(Control::Selector, "ExposureStart");
        wait(200);
        g.select(Control::TriggerMode, "Off");
        g.select(Control::Source, "InputLines");
        g.select(Control::Activation, "FallingEdge");
        // The trigger is already Off here, so moving the selector carries no mode to
        // AcquisitionStart.
        g.select(Control::Selector, "AcquisitionStart");
        g.checkRouting();
        g.select(Control::LineSelector, "Line0");
        // Ten frames per acquisition start; the spin box writes AcquisitionFrameCount when its
        // value changes.
        g.setFrameCount(10);
        g.select(Control::AcquisitionMode, "MultiFrame");
        // A box that is already checked emits no change, so this call writes only if routing was
        // cleared in between.
        g.checkRouting();
        g.select(Control::TriggerMode, "On");
    }
    if (autoExposureModel())
    {
        g.switchOffEverySelector();
        g.select(Control::Selector, "AcquisitionStart");
        g.select(Control::Source, "Line1");
        g.select(Control::AcquisitionMode, "MultiFrame");
        g.select(Control::ExposureAuto, "Off");
        g.setFrameCount(10);
        QCoreApplication::processEvents();
        g.select(Control::Source, "Line1");
        g.select(Control::Activation, "FallingEdge");
        g.select(Control::TriggerMode, "On");
    }
    if (exposureModeModel())
    {
        // FrameStart is switched off first; AcquisitionStart then becomes the trigger that is
        // configured and switched on.
        g.select(Control::ExposureMode, "Timed");
        g.select(Control::Selector, "FrameStart");
        QCoreApplication::processEvents();
        g.select(Control::TriggerMode, "Off");
        g.select(Control::Selector, "AcquisitionStart");
        wait(200);
        g.select(Control::TriggerMode, "Off");
        g.select(Control::Source, g.firstInput());
        g.select(Control::Activation, "FallingEdge");
        g.select(Control::AcquisitionMode, "MultiFrame");
        g.setFrameCount(10);
        g.select(Control::TriggerMode, "On");
    }
}
