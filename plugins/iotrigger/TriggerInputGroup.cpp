/*
 * Builds the trigger, acquisition and quick-setting controls of the tab and keeps them in step
 * with the camera. Each combo is registered under a Control key together with its feature name. A
 * user's change goes through onComboChanged, which writes that feature and then shows what the
 * camera accepted. refresh maps the names of changed features to update functions that read the
 * camera again through the tab. Changes to the trigger selector and the line selector move the
 * trigger mode or the routing to the newly selected entry. The streaming flag is applied again
 * after every combo update, so a refresh does not unlock controls while the stream runs.
 */
#include "TriggerInputGroup.h"

#include "BaseTabPluginWidget.h"
#include "FeatureManager.h"
#include "SelectorWalk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
// A single-name list, as SelectorWalk and SetValue take a list of alternative names.
const QStringList kLineSelector{"LineSelector"};

// The label sits at nColumn and the control two columns to the right, so labels use columns 1 and
// 5 and controls use 3 and 7.
void place(QGridLayout* grid, int nRow, int nColumn, const QString& sLabel, QWidget* control)
{
    grid->addWidget(new QLabel(sLabel), nRow, nColumn);
    grid->addWidget(control, nRow, nColumn + 2);
}
} // namespace

TriggerInputGroup::TriggerInputGroup(BaseTabPluginWidget& tab, const QStringList& outputLines, QWidget* parent)
    : QGroupBox(tr("Trigger - Input"), parent)
    , m_Tab(tab)
    , m_Features(tab.features())
    , m_OutputLines(outputLines)
{
    setObjectName("gb_TriggerInput");
    auto* layout = new QVBoxLayout(this);
    m_Hint = new QLabel(tr("Full Input configuration only if camera is not acquiring!"), this);
    m_Hint->setObjectName("l_notAcquireHint");
    m_Hint->setAlignment(Qt::AlignCenter);
    m_Hint->setStyleSheet("color : rgb(64,94,127);");
    QFont font = m_Hint->font();
    font.setBold(true);
    font.setItalic(true);
    m_Hint->setFont(font);
    m_Hint->hide();
    layout->addWidget(m_Hint);
    buildTriggerBox();
    buildAcquisitionBox();
    buildQuickBox();

    // The controls are filled from the camera before connectControls runs, so loading the values
    // writes nothing back.
    for (Control control : {Control::Source, Control::Activation, Control::TriggerMode, Control::AcquisitionMode})
    {
        updateCombo(control);
    }
    updateTriggerSource();
    updateAcquisitionMode();
    updateAcquisitionFrameCount();
    updateTriggerSelector();
    // The routing box exists only when the camera has LineRouting.
    if (m_Routing != nullptr)
    {
        updateLineSelector();
        updateLineRouting();
    }
    updateExposureMode();
    updateCombo(Control::ExposureAuto);
    connectControls();
}

// The combo's object name is built from the feature, e.g. "cb_TriggerSource", and m_FeatureOf
// keeps the feature name that onComboChanged writes to.
QComboBox* TriggerInputGroup::addCombo(Control control, const QString& sFeature)
{
    auto* combo = new QComboBox(this);
    combo->setObjectName("cb_" + sFeature);
    combo->setMinimumSize(90, 25);
    m_Combos.insert(control, combo);
    m_FeatureOf.insert(control, sFeature);
    return combo;
}

void TriggerInputGroup::buildTriggerBox()
{
    auto* box = new QGroupBox(tr("Trigger"), this);
    auto* grid = new QGridLayout(box);
    place(grid, 0, 1, tr("Source:"), addCombo(Control::Source, "TriggerSource"));
    place(grid, 0, 5, tr("Activ.:"), addCombo(Control::Activation, "TriggerActivation"));
    place(grid, 2, 1, tr("Selector:"), addCombo(Control::Selector, "TriggerSelector"));
    place(grid, 2, 5, tr("Mode:"), addCombo(Control::TriggerMode, "TriggerMode"));
    int nRow = 4;
    // The line selector and routing row is added only with LineRouting, and it pushes the
    // software-trigger button two rows down.
    if (m_Features.GetIsFeatureAvailable({"LineRouting"}))
    {
        place(grid, nRow, 1, tr("Line Sel.:"), addCombo(Control::LineSelector, "LineSelector"));
        m_Routing = new QCheckBox(box);
        m_Routing->setObjectName("chk_LineRouting");
        place(grid, nRow, 5, tr("Rout.:"), m_Routing);
        nRow += 2;
    }
    m_SoftwareTrigger = new QPushButton(tr("SW Trigger"), box);
    m_SoftwareTrigger->setObjectName("pb_SWTrigger");
    m_SoftwareTrigger->setEnabled(false);
    grid->addWidget(m_SoftwareTrigger, nRow, 1, 1, 5);
    layout()->addWidget(box);
    // Enabled only while updateTriggerSource sees a software source.
    connect(m_SoftwareTrigger, &QPushButton::clicked, this, [this] { m_Features.RunCommand("TriggerSoftware"); });
}

void TriggerInputGroup::buildAcquisitionBox()
{
    auto* box = new QGroupBox(tr("Acquisition"), this);
    auto* grid = new QGridLayout(box);
    place(grid, 0, 1, tr("Mode:"), addCombo(Control::AcquisitionMode, "AcquisitionMode"));
    m_FrameCount = new QSpinBox(box);
    m_FrameCount->setObjectName("sb_AcquisitionFrameCount");
    m_FrameCountLabel = new QLabel(tr("FrameCount:"), box);
    grid->addWidget(m_FrameCountLabel, 0, 5);
    grid->addWidget(m_FrameCount, 0, 7);
    // The camera's auto-exposure model decides which of the two exposure controls is meaningful.
    if (m_Features.GetAvailableEnumEntries({"ExposureAuto"}).contains("other"))
    {
        // ExposureAuto with "other" takes precedence, so at most one of the two exposure combos is
        // ever built.
        place(grid, 1, 1, tr("Exp. Auto:"), addCombo(Control::ExposureAuto, "ExposureAuto"));
    }
    else if (m_Features.GetAvailableEnumEntries({"ExposureMode"}).contains("Timed"))
    {
        place(grid, 1, 1, tr("Exp. Mode:"), addCombo(Control::ExposureMode, "ExposureMode"));
    }
    layout()->addWidget(box);
}

void TriggerInputGroup::buildQuickBox()
{
    auto* box = new QGroupBox(tr("Quick Settings: Trigger Mode"), this);
    auto* grid = new QGridLayout(box);
    // Each entry fills one button member; QT_TR_NOOP only marks the text, which tr translates at
    // run time, while the object name uses the untranslated text, e.g. "pb_Edge".
    const struct
    {
        QPushButton** button;
        const char* text;
        const char* icon;
        int column;
        void (TriggerInputGroup::*request)();
    } buttons[] = {
        {&m_Edge, QT_TR_NOOP("Edge"), ":/OrstaViewer/Images/triggering_edge_256.png", 0, &TriggerInputGroup::edgeRequested},
        {&m_Level, QT_TR_NOOP("Level"), ":/OrstaViewer/Images/triggering_level_256.png", 4, &TriggerInputGroup::levelRequested},
        {&m_Bulk, QT_TR_NOOP("Bulk"), ":/OrstaViewer/Images/triggering_bulk_256.png", 8, &TriggerInputGroup::bulkRequested},
    };
    for (const auto& entry : buttons)
    {
        auto* button = new QPushButton(QIcon(entry.icon), tr(entry.text), box);
        button->setObjectName(QString("pb_") + entry.text);
        const int nHeight = button->sizeHint().height();
        // The icon is twice the button's text height wide and one and a half times as tall, e.g. a
        // height of 30 gives 60 by 45.
        button->setIconSize(QSize(2 * nHeight, nHeight * 3 / 2));
        grid->addWidget(button, 0, entry.column);
        // A click emits the request signal directly; the group itself does nothing else with it.
        connect(button, &QPushButton::clicked, this, entry.request);
        *entry.button = button;
    }
    layout()->addWidget(box);
}

void TriggerInputGroup::connectControls()
{
    for (auto it = m_Combos.cbegin(); it != m_Combos.cend(); ++it)
    {
        const Control control = it.key();
        QComboBox* combo = it.value();
        // An index of -1, which a cleared combo reports, is ignored.
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, control, combo](int nIndex) {
            if (nIndex >= 0)
            {
                onComboChanged(control, combo->itemText(nIndex));
            }
        });
    }
    connect(m_FrameCount, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [this](int nValue) { m_Features.SetValue({"AcquisitionFrameCount"}, static_cast<double>(nValue)); });
    if (m_Routing != nullptr)
    {
        connect(m_Routing, &QCheckBox::stateChanged, this, [this](int nState) {
            // Any nonzero state, partial check included, writes "Trigger".
            m_Features.SetValue(QStringList{"LineRouting"}, nState > 0 ? QStringLiteral("Trigger") : QStringLiteral("Off"));
        });
        // Selecting Line1 and then Line0 forces at least one index change, so LineSelector is
        // written and the camera ends on Line0, matching the combo.
        select(Control::LineSelector, "Line1");
        select(Control::LineSelector, "Line0");
    }
}

void TriggerInputGroup::onComboChanged(Control control, const QString& sValue)
{
    switch (control)
    {
    case Control::Selector:
        onSelectorChanged(sValue);
        break;
    case Control::LineSelector:
        onLineSelectorChanged(sValue);
        break;
    default:
    {
        // A refused value must not stay on show: the combo returns to what the camera holds.
        const QString sActual = m_Features.SetValue(QStringList{m_FeatureOf.value(control)}, sValue);
        // Signals are blocked so that moving the combo back does not write again; for example, if
        // "On" is refused while the camera holds "Off", the combo returns to "Off". An empty
        // result gives index -1 and an empty combo.
        QComboBox* box = combo(control);
        const bool bBlocked = box->blockSignals(true);
        box->setCurrentIndex(box->findText(sActual));
        box->blockSignals(bBlocked);
        break;
    }
    }
}

void TriggerInputGroup::onSelectorChanged(const QString& sValue)
{
    // Where lines are routed, the trigger mode applies to the newly selected trigger.
    const bool bCarryMode = m_Routing != nullptr && combo(Control::TriggerMode)->currentText() == "On";
    if (bCarryMode)
    {
        // This writes Off to the trigger that is still selected in the camera.
        select(Control::TriggerMode, "Off");
    }
    m_Features.SetValue(QStringList{"TriggerSelector"}, sValue);
    // The selected trigger's own entries and values, before anything is chosen for it.
    setSignalsBlocked(true);
    updateCombo(Control::Selector);
    updateCombo(Control::Activation);
    updateTriggerSource();
    setSignalsBlocked(false);
    if (bCarryMode)
    {
        // Writes On only if the new trigger's reloaded mode differs.
        select(Control::TriggerMode, "On");
    }
}

void TriggerInputGroup::onLineSelectorChanged(const QString& sValue)
{
    // The routing moves with the line: off for the old one, on for the new one.
    const bool bRouted = m_Routing->isChecked();
    if (bRouted)
    {
        // Unchecking emits stateChanged, which writes "Off" for the old line before the selector
        // moves.
        m_Routing->setChecked(false);
    }
    m_Features.SetValue(kLineSelector, sValue);
    if (bRouted)
    {
        // Checking it again writes "Trigger" for the newly selected line.
        m_Routing->setChecked(true);
    }
}

QComboBox* TriggerInputGroup::combo(Control control) const
{
    return m_Combos.value(control, nullptr);
}

QCheckBox* TriggerInputGroup::routing() const
{
    return m_Routing;
}

void TriggerInputGroup::select(Control control, const QString& sValue)
{
    QComboBox* box = combo(control);
    if (box == nullptr)
    {
        return;
    }
    // The search runs from the end, so the last matching item wins; no match leaves the combo, and
    // the camera, unchanged.
    for (int i = box->count() - 1; i >= 0; --i)
    {
        if (box->itemText(i) == sValue)
        {
            box->setCurrentIndex(i);
            return;
        }
    }
}

void TriggerInputGroup::checkRouting()
{
    if (m_Routing != nullptr)
    {
        // Writes only when the box was unchecked, since an unchanged state emits nothing.
        m_Routing->setChecked(true);
    }
}

void TriggerInputGroup::setFrameCount(int nCount)
{
    m_FrameCount->setValue(nCount);
}

void TriggerInputGroup::switchOffEverySelector()
{
    QComboBox* selector = combo(Control::Selector);
    for (int i = 0; i < selector->count(); ++i)
    {
        // Each index change runs onSelectorChanged, which writes TriggerSelector and reloads the
        // mode combo; processEvents runs pending events before that trigger's mode is switched
        // off. The loop ends with the last selector selected.
        selector->setCurrentIndex(i);
        QCoreApplication::processEvents();
        select(Control::TriggerMode, "Off");
    }
}

QString TriggerInputGroup::firstInput() const
{
    // Although the method is const, it writes LineSelector while it searches.
    const SelectorWalk walk(m_Features, kLineSelector);
    const QString sBefore = walk.current();
    for (const QString& sLine : m_Features.GetAvailableEnumEntries(kLineSelector))
    {
        // On success the method returns while that line is still selected.
        if (walk.select(sLine) && m_Features.GetStringValue({"LineMode"}) == "Input")
        {
            return sLine;
        }
        if (!sBefore.isEmpty())
        {
            // Restores the original line before the next one is tried; an unreadable original is
            // not restored.
            walk.select(sBefore);
        }
    }
    return QString();
}

void TriggerInputGroup::refresh(const QStringList& changed)
{
    // Steps run in this table's order, not in the order of changed, and each runs at most once;
    // for example {"AcquisitionMode", "TriggerMode"} updates the trigger mode first.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"TriggerSource", [this] { updateTriggerSource(); }},
        {"TriggerActivation", [this] { updateCombo(Control::Activation); }},
        {"TriggerMode",
         [this] {
             // A new trigger mode can change the selector's and the activation's entries, so both
             // are read again.
             updateCombo(Control::TriggerMode);
             updateTriggerSelector();
             updateCombo(Control::Activation);
         }},
        {"TriggerSelector", [this] { updateTriggerSelector(); }},
        {"AcquisitionFrameCount", [this] { updateAcquisitionFrameCount(); }},
        {"AcquisitionMode",
         [this] {
             // The acquisition mode can change whether the frame count is writable, and so whether
             // it is shown.
             updateAcquisitionMode();
             updateAcquisitionFrameCount();
         }},
        {"LineSelector", [this] { updateLineSelector(); }},
        {"LineRouting", [this] { updateLineRouting(); }},
        {"ExposureMode", [this] { updateExposureMode(); }},
        {"ExposureAuto", [this] { updateCombo(Control::ExposureAuto); }},
    };
    for (const auto& step : steps)
    {
        if (changed.contains(step.first))
        {
            step.second();
        }
    }
}

void TriggerInputGroup::updateCombo(Control control)
{
    // Does nothing for a control the camera lacks.
    if (QComboBox* box = combo(control))
    {
        m_Tab.updateComboBox(m_FeatureOf.value(control), box, false);
        keepLockedWhileStreaming();
    }
}

void TriggerInputGroup::keepLockedWhileStreaming()
{
    // A refresh enables what the camera calls writable; while the stream runs, the controls stay
    // as streaming left them.
    if (m_bStreaming)
    {
        // Applies the streaming lock and hint again on top of what the tab just enabled.
        setStreaming(true);
    }
}

void TriggerInputGroup::updateTriggerSource()
{
    updateCombo(Control::Source);
    const QString sSource = combo(Control::Source)->currentText();
    // A source such as "Software" or one containing "SoftwareSignal" enables the button; the
    // trigger mode is then read again.
    m_SoftwareTrigger->setEnabled(sSource == "Software" || sSource.contains("SoftwareSignal"));
    updateCombo(Control::TriggerMode);
}

void TriggerInputGroup::updateTriggerSelector()
{
    const QStringList entries = m_Features.GetAvailableEnumEntries({"TriggerSelector"});
    // When the camera offers exactly one trigger and another is selected, that one is written
    // first; e.g. entries {FrameStart} with "AcquisitionStart" current writes FrameStart.
    if (entries.size() == 1 && !entries.contains(m_Features.GetStringValue({"TriggerSelector"})))
    {
        m_Features.SetValue(QStringList{"TriggerSelector"}, entries.first());
    }
    updateCombo(Control::Selector);
}

void TriggerInputGroup::updateAcquisitionMode()
{
    updateCombo(Control::AcquisitionMode);
    // The quick setups need a writable acquisition mode.
    setQuickButtonsDisabled(!m_Features.GetIsWritable({"AcquisitionMode"}));
    keepLockedWhileStreaming();
}

void TriggerInputGroup::updateAcquisitionFrameCount()
{
    bool bWritable = false;
    double dMinimum = 0;
    double dMaximum = 0;
    double dIncrement = 1;
    const double dValue =
        m_Features.GetValueIsWritableRangeIncrement({"AcquisitionFrameCount"}, &bWritable, &dMinimum, &dMaximum, &dIncrement);
    // The range is set before the value, so the spin box clamps the value into it; fractional
    // parts are truncated by the int casts.
    m_FrameCount->setRange(static_cast<int>(dMinimum), static_cast<int>(dMaximum));
    m_FrameCount->setSingleStep(static_cast<int>(dIncrement));
    // setValue emits valueChanged, which writes the feature back unless signals are blocked or not
    // yet connected.
    m_FrameCount->setValue(static_cast<int>(dValue));
    m_FrameCount->setVisible(bWritable);
    m_FrameCountLabel->setVisible(bWritable);
}

void TriggerInputGroup::updateLineSelector()
{
    QComboBox* box = combo(Control::LineSelector);
    if (box == nullptr)
    {
        return;
    }
    updateCombo(Control::LineSelector);
    // Output lines are removed from the end so that the remaining indices stay valid.
    for (int i = box->count() - 1; i >= 0; --i)
    {
        if (m_OutputLines.contains(box->itemText(i)))
        {
            box->removeItem(i);
        }
    }
    // If the camera's current line was removed, findText gives -1 and the combo shows nothing.
    box->setCurrentIndex(box->findText(m_Features.GetStringValue(kLineSelector)));
}

void TriggerInputGroup::updateLineRouting()
{
    if (m_Routing == nullptr)
    {
        return;
    }
    m_Routing->setChecked(m_Features.GetStringValue({"LineRouting"}) == "Trigger");
    m_Routing->setEnabled(m_Features.GetIsWritable({"LineRouting"}));
}

void TriggerInputGroup::updateExposureMode()
{
    if (combo(Control::ExposureMode) == nullptr)
    {
        return;
    }
    updateCombo(Control::ExposureMode);
    // The hint is updated only while the group is enabled, and it is shown when ExposureMode is
    // read-only.
    if (isEnabled())
    {
        m_Hint->setVisible(!m_Features.GetIsWritable({"ExposureMode"}));
    }
}

void TriggerInputGroup::setOutputLines(const QStringList& outputLines)
{
    // Applies at the next updateLineSelector.
    m_OutputLines = outputLines;
}

void TriggerInputGroup::setSignalsBlocked(bool bBlocked)
{
    // Sets rather than restores each blocked state, so a matching call with false unblocks
    // everything.
    for (QComboBox* box : m_Combos)
    {
        box->blockSignals(bBlocked);
    }
    m_FrameCount->blockSignals(bBlocked);
    if (m_Routing != nullptr)
    {
        m_Routing->blockSignals(bBlocked);
    }
}

void TriggerInputGroup::setQuickButtonsDisabled(bool bDisabled)
{
    m_Edge->setEnabled(!bDisabled);
    m_Bulk->setEnabled(!bDisabled);
    QComboBox* exposureMode = combo(Control::ExposureMode);
    // Level also needs either no ExposureMode combo or one that offers "TriggerWidth", which the
    // level setups write.
    m_Level->setEnabled(!bDisabled && (exposureMode == nullptr || exposureMode->findText("TriggerWidth") >= 0));
}

void TriggerInputGroup::setStreaming(bool bStreaming)
{
    m_bStreaming = bStreaming;
    setQuickButtonsDisabled(bStreaming);
    // LineSelector, ExposureMode and the routing box are not in this list and are left as they
    // are.
    for (Control control : {Control::Selector, Control::Source, Control::ExposureAuto, Control::Activation,
                            Control::TriggerMode, Control::AcquisitionMode})
    {
        if (QComboBox* box = combo(control))
        {
            box->setEnabled(!bStreaming);
        }
    }
    m_FrameCount->setEnabled(!bStreaming);
    // The hint is shown while streaming and hidden when streaming stops.
    m_Hint->setVisible(bStreaming);
}

bool TriggerInputGroup::acquisitionModeEnabled() const
{
    return combo(Control::AcquisitionMode)->isEnabled();
}
