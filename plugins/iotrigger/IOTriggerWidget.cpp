/*
 * Builds the trigger IO tab and keeps it in step with the camera. The constructor rejects cameras
 * that have neither a levels mask nor LineSelector. It then creates the output lines group before
 * the trigger input group, because the trigger inputs need the output line names. Each refresh
 * blocks the signals of both groups and refreshes the trigger inputs and then the outputs from the
 * changed names, so filling the controls writes nothing back to the camera. When a line changes
 * direction, the outputs are rebuilt and the trigger inputs get the new output line list.
 */
#include "IOTriggerWidget.h"

#include "OutputLinesGroup.h"
#include "QuickSettings.h"
#include "TabExtensionException.h"
#include "TriggerInputGroup.h"

#include <QApplication>
#include <QScrollArea>
#include <QTranslator>
#include <QVBoxLayout>

#include <functional>
#include <utility>

namespace
{
// Names handed to setObservedFeatures; refreshOutputs reacts to the output names it lists, and
// updateInit passes every changed name on.
const QStringList kObservedFeatures{
    "TriggerActivation", "TriggerSource",   "TriggerMode",   "TriggerSelector", "AcquisitionFrameCount", "AcquisitionMode",
    "LineRouting",       "LineSelector",    "LineSource",    "SyncOutSource",   "LineInverter",          "SyncOutPolarity",
    "LineStatus",        "SyncOutLevels",   "UserOutputSelector", "UserOutputValue", "LineMode",         "LineOutSource",
    "LineOutPolarity",   "LineOutLevels",   "ExposureMode",  "ExposureAuto"};
} // namespace

IOTriggerWidget::IOTriggerWidget(const QSharedPointer<QVector<LyrApi::FeaturePtr>>& features, QWidget* parent)
    : BaseTabPluginWidget(features, parent)
    , m_bHasLevels(this->features().GetIsFeatureAvailable({"SyncOutLevels", "LineOutLevels"}))
{
    if (!m_bHasLevels && !this->features().GetIsFeatureAvailable({"LineSelector"}))
    {
        // Thrown before any translator is installed, so an unsupported camera changes nothing
        // application-wide.
        throw TENotSupported("IOTriggerWidget", "Trigger functionality not available, widget not constructed");
    }
    QTranslator* translator = GetTranslator("tabextensioniotrigger", this);
    if (!translator->isEmpty())
    {
        QApplication::installTranslator(translator);
    }
    setObjectName("IOTriggerWidget");
    setWindowTitle("Form");
    setAccessibleName(tr("Trigger IO"));
    // parent must not be null; it takes the tab's translated name.
    parent->setAccessibleName(accessibleName());
    setObservedFeatures(kObservedFeatures);

    auto* scrollArea = new QScrollArea(this);
    scrollArea->setObjectName("scrollArea");
    scrollArea->setWidgetResizable(true);
    auto* content = new QWidget(scrollArea);
    auto* contentLayout = new QVBoxLayout(content);
    m_Outputs = new OutputLinesGroup(*this, content);
    // Built after m_Outputs because it receives the output line names; the layout below still puts
    // it above the outputs.
    m_TriggerInput = new TriggerInputGroup(*this, m_Outputs->outputLines(), content);
    new QuickSettings(*this, *m_TriggerInput);
    contentLayout->addWidget(m_TriggerInput);
    contentLayout->addWidget(m_Outputs);
    contentLayout->addStretch(1);
    scrollArea->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea);

    // Every observed name counts as changed, so the first refresh reads them all.
    RegisterFeatureObserver(true);
}

void IOTriggerWidget::camIsStreaming(bool bStreaming)
{
    // Cameras of the output family accept no trigger changes while they stream.
    if (m_bHasLevels)
    {
        m_TriggerInput->setStreaming(bStreaming);
    }
}

void IOTriggerWidget::SetConnectionsDisabled(bool bDisabled)
{
    m_TriggerInput->setSignalsBlocked(bDisabled);
    m_Outputs->setSignalsBlocked(bDisabled);
}

void IOTriggerWidget::updateInit()
{
    const QStringList changed = changedFeatures();
    // Blocking first keeps the controls' change handlers, which write to the camera, from firing
    // while the read values are filled in.
    SetConnectionsDisabled(true);
    m_TriggerInput->refresh(changed);
    refreshOutputs(changed);
    SetConnectionsDisabled(false);
}

void IOTriggerWidget::refreshOutputs(const QStringList& changed)
{
    // Each entry pairs the names that call one update. For example, LineSource and SyncOutSource
    // changing together still call updateOutSource only once, because of the break.
    const std::pair<QStringList, std::function<void()>> steps[] = {
        {{"LineSource", "SyncOutSource", "LineOutSource"}, [this] { m_Outputs->updateOutSource(); }},
        {{"LineInverter", "SyncOutPolarity", "LineOutPolarity"}, [this] { m_Outputs->updateOutInvert(); }},
        {{"LineStatus"},
         [this] {
             // A LineStatus change also rereads the inversion.
             m_Outputs->updateOutStatus();
             m_Outputs->updateOutInvert();
         }},
        {{"SyncOutLevels", "LineOutLevels"}, [this] { m_Outputs->updateSyncLevels(); }},
        {{"UserOutputSelector"}, [this] { m_Outputs->updateUserOutSelector(); }},
        {{"UserOutputValue"}, [this] { m_Outputs->updateUserOutValue(); }},
    };
    for (const auto& step : steps)
    {
        for (const QString& sName : step.first)
        {
            if (changed.contains(sName))
            {
                step.second();
                break;
            }
        }
    }
    // LineMode only matters when some line can switch direction. rebuild comes first so
    // setOutputLines gets the current list, and LineSelector is then refreshed to match.
    if (changed.contains("LineMode") && m_Outputs->hasSelectableLines())
    {
        m_Outputs->rebuild();
        m_TriggerInput->setOutputLines(m_Outputs->outputLines());
        m_TriggerInput->refresh({"LineSelector"});
    }
}
