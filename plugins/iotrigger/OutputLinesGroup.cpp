/*
 * Builds and drives the output rows and the line-direction combos, reading and writing per-line
 * features through a selector. The constructor picks the family once: the line family when
 * LineSelector offers entries, otherwise the output family. Each handler follows the same pattern:
 * it remembers the selector's current entry, selects the row's line, writes, shows the value read
 * back and then selects the remembered entry again. The row signals stay blocked meanwhile, so
 * refreshed controls do not re-enter. Row index i ties m_Rows[i] to m_OutputLines[i], and both are
 * only rebuilt together in createOutput.
 */
#include "OutputLinesGroup.h"

#include "BaseTabPluginWidget.h"
#include "FeatureManager.h"
#include "SelectorWalk.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace
{
const QStringList kLineSelector{"LineSelector"};
const QStringList kLevels{"LineOutLevels", "SyncOutLevels"};
const QStringList kPolarity{"LineOutPolarity", "SyncOutPolarity"};
const QStringList kUserOutputSelector{"UserOutputSelector"};

// Created without a parent; addWidget makes it a child of the grid's widget.
QCheckBox* centredCheckBox(QGridLayout* grid, int nRow, int nColumn, const QString& sName)
{
    auto* box = new QCheckBox;
    box->setObjectName(sName);
    grid->addWidget(box, nRow, nColumn, Qt::AlignCenter);
    return box;
}

// A text that is not in the list, such as the empty string a failed write returns, gives index -1
// and leaves no item current; the currentIndexChanged lambdas ignore -1.
void setText(QComboBox* combo, const QString& sText)
{
    combo->setCurrentIndex(combo->findText(sText));
}
} // namespace

// Initialisers run in the header's declaration order, so m_Features is bound before the three
// flags read through it. The line family needs LineSelector to offer entries, not merely to exist.
OutputLinesGroup::OutputLinesGroup(BaseTabPluginWidget& tab, QWidget* parent)
    : QWidget(parent)
    , m_Tab(tab)
    , m_Features(tab.features())
    , m_bLineFamily(!m_Features.GetAvailableEnumEntries(kLineSelector).isEmpty())
    , m_bUserOutputs(m_Features.GetIsFeatureAvailable(kUserOutputSelector))
    , m_bLevels(m_Features.GetIsFeatureAvailable(kLevels))
    , m_OutputBox(new QGroupBox(tr("Output"), this))
    , m_OutputGrid(new QGridLayout(m_OutputBox))
    , m_SelectableBox(new QGroupBox(tr("Selectable Output"), this))
    , m_SelectableGrid(new QGridLayout(m_SelectableBox))
{
    m_OutputBox->setObjectName("gb_Output");
    m_SelectableBox->setObjectName("gb_SelectOutput");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_OutputBox);
    layout->addWidget(m_SelectableBox);

    // Found before the rows are built; in the output family the list is always empty, so that
    // group is hidden.
    m_SelectableLines = GetOptionalOutputs();
    createOutputLabels();
    createOutput();
    if (m_SelectableLines.isEmpty())
    {
        m_SelectableBox->hide();
    }
    else
    {
        createOptionalOutputs();
    }
}

const QStringList& OutputLinesGroup::outputLines() const
{
    return m_OutputLines;
}

bool OutputLinesGroup::hasSelectableLines() const
{
    return !m_SelectableLines.isEmpty();
}

// The line family uses only LineSelector; otherwise the first of LineOutSelector and
// SyncOutSelector the camera has is used. sourceNames follows the same split.
QStringList OutputLinesGroup::selectorNames() const
{
    return m_bLineFamily ? kLineSelector : QStringList{"LineOutSelector", "SyncOutSelector"};
}

QStringList OutputLinesGroup::sourceNames() const
{
    return m_bLineFamily ? QStringList{"LineSource"} : QStringList{"LineOutSource", "SyncOutSource"};
}

// In the output family every available selector entry is an output.
QStringList OutputLinesGroup::GetOutputs() const
{
    if (!m_bLineFamily)
    {
        return m_Features.GetAvailableEnumEntries(selectorNames());
    }
    QStringList outputs;
    const SelectorWalk walk(m_Features, kLineSelector);
    const QStringList lines = m_Features.GetAvailableEnumEntries(kLineSelector);
    // LineMode is read without naming a line, so it applies to whatever line the walk has selected
    // for index i; only lines reading "Output" are kept.
    walk.run(lines, [&](int i, bool) {
        if (m_Features.GetStringValue({"LineMode"}) == "Output")
        {
            outputs.append(lines[i]);
        }
    });
    return outputs;
}

QStringList OutputLinesGroup::GetOptionalOutputs() const
{
    QStringList selectable;
    if (!m_bLineFamily)
    {
        return selectable;
    }
    const SelectorWalk walk(m_Features, kLineSelector);
    const QStringList lines = m_Features.GetAvailableEnumEntries(kLineSelector);
    // A line is selectable when, with it selected, LineMode is writable and offers "Output" now;
    // an input-only line or a locked mode is left out.
    walk.run(lines, [&](int i, bool) {
        if (m_Features.GetIsWritable({"LineMode"}) && m_Features.GetAvailableEnumEntries({"LineMode"}).contains("Output"))
        {
            selectable.append(lines[i]);
        }
    });
    return selectable;
}

void OutputLinesGroup::createOutputLabels()
{
    // The header reads "Polarity:" when the first found display name contains "Polarity".
    // Otherwise it reads "Invert:", which is also what a missing feature gives, since its display
    // name is empty.
    const QString sPolarity = m_Features.GetDisplayName({"SyncOutPolarity", "LineOutPolarity", "LineInverter"});
    const struct
    {
        int column;
        QString text;
        Qt::Alignment alignment;
        bool userOutputsOnly;
    } headers[] = {
        {1, m_Features.GetFeatureName({"LineOutSource", "SyncOutSource", "LineSource"}) + ":", Qt::AlignLeft, false},
        {2, sPolarity.contains("Polarity") ? tr("Polarity:") : tr("Invert:"), Qt::AlignCenter, false},
        {3, tr("Status:"), Qt::AlignCenter, false},
        {4, tr("UserOutSel.:"), Qt::AlignLeft, true},
        {5, tr("User Value:"), Qt::AlignCenter, true},
    };
    for (const auto& header : headers)
    {
        if (!header.userOutputsOnly || m_bUserOutputs)
        {
            // Row 0 holds the headers, so output rows start at grid row 1.
            m_OutputGrid->addWidget(new QLabel(header.text), 0, header.column, header.alignment);
        }
    }
}

void OutputLinesGroup::createOutput()
{
    m_OutputLines = GetOutputs();
    for (int i = 0; i < m_OutputLines.size(); ++i)
    {
        const QString& sLine = m_OutputLines[i];
        const int nGridRow = i + 1;
        OutputRow row;
        row.name = new QLabel(sLine + ": ");
        m_OutputGrid->addWidget(row.name, nGridRow, 0, Qt::AlignLeft);
        row.source = new QComboBox;
        row.source->setObjectName("cb_OutSource_" + sLine);
        row.source->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
        m_OutputGrid->addWidget(row.source, nGridRow, 1);
        // The row index is captured by value; the connection ends when rebuild deletes the combo.
        connect(row.source, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, i](int nIndex) {
            if (nIndex >= 0)
            {
                OnComboOutSourceChanged(i);
            }
        });
        row.invert = centredCheckBox(m_OutputGrid, nGridRow, 2, "chk_OutInvert_" + sLine);
        connect(row.invert, &QCheckBox::stateChanged, this, [this, i] { OnCBOutInvertChanged(i); });
        row.status = centredCheckBox(m_OutputGrid, nGridRow, 3, "chk_OutStatus_" + sLine);
        connect(row.status, &QCheckBox::stateChanged, this, [this, i] { OnCBOutStatusChanged(i); });
        if (m_bUserOutputs)
        {
            row.userOutput = new QComboBox;
            row.userOutput->setObjectName("cb_UserOutput_" + sLine);
            row.userOutput->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
            row.userOutput->setLayoutDirection(Qt::RightToLeft);
            m_OutputGrid->addWidget(row.userOutput, nGridRow, 4);
            row.userValue = centredCheckBox(m_OutputGrid, nGridRow, 5, "chk_UserValue_" + sLine);
            connect(row.userValue, &QCheckBox::stateChanged, this, [this, i](int nState) { OnCBOutUserValueChanged(i, nState); });
        }
        m_Rows.append(row);
    }
    int nColumn = 0;
    // Stretches columns 0 to 5; the source column gets three shares.
    for (int nStretch : {1, 3, 1, 1, 1, 1})
    {
        m_OutputGrid->setColumnStretch(nColumn++, nStretch);
    }
    if (m_bLevels)
    {
        // The levels row sits under the last output row, with its read-only field in the status
        // column.
        const int nGridRow = m_OutputLines.size() + 1;
        m_LevelsLabel = new QLabel(m_Features.GetIsFeatureAvailable({"LineOutLevels"}) ? tr("LineOutLevels") : tr("SyncLevels:"));
        m_OutputGrid->addWidget(m_LevelsLabel, nGridRow, 0);
        m_LevelsField = new QLineEdit;
        m_LevelsField->setObjectName("le_OutLevels");
        m_LevelsField->setReadOnly(true);
        m_LevelsField->setMaximumWidth(65);
        m_LevelsField->setAlignment(Qt::AlignCenter);
        m_OutputGrid->addWidget(m_LevelsField, nGridRow, 3);
    }
    // Filled with signals blocked so that no handler writes the values just read back to the
    // camera. updateOutSource ends with updateUserOutSelector, so the user output combos are
    // filled before updateUserOutValue reads their texts.
    setSignalsBlocked(true);
    updateOutSource();
    updateOutInvert();
    updateOutStatus();
    updateSyncLevels();
    updateUserOutValue();
    setSignalsBlocked(false);
}

void OutputLinesGroup::createOptionalOutputs()
{
    for (int i = 0; i < m_SelectableLines.size(); ++i)
    {
        const QString& sLine = m_SelectableLines[i];
        m_SelectableGrid->addWidget(new QLabel(sLine + ": "), i, 0, Qt::AlignLeft);
        auto* combo = new QComboBox;
        combo->setObjectName("cb_LineMode_" + sLine);
        m_SelectableGrid->addWidget(combo, i, 1, Qt::AlignLeft);
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this, i](int nIndex) {
            if (nIndex >= 0)
            {
                OnComboOptionalOutChanged(i);
            }
        });
        m_SelectableCombos.append(combo);
    }
    m_SelectableGrid->setColumnStretch(1, 1);
    // The combos are created empty and filled here.
    updateOptionalOut();
}

void OutputLinesGroup::enableRowControls(OutputRow& row) const
{
    // Status is editable only when the source drives the line directly: "Direct" with LineStatus
    // writable in the line family, "GPO" with a writable levels mask in the output family. The
    // user value is editable when the source contains "UserOutput": "UserOutput1" enables it,
    // "Direct" does not.
    const QString sSource = row.source->currentText();
    if (m_bLineFamily)
    {
        row.status->setEnabled(sSource == "Direct" && m_Features.GetIsWritable({"LineStatus"}));
    }
    else
    {
        row.status->setEnabled(sSource == "GPO" && m_Features.GetIsWritable(kLevels));
    }
    if (row.userValue != nullptr)
    {
        row.userValue->setEnabled(sSource.contains("UserOutput"));
    }
}

void OutputLinesGroup::updateOutSource()
{
    const QString sSource = m_Features.GetFeatureName(sourceNames());
    SelectorWalk(m_Features, selectorNames())
        .run(
            m_OutputLines,
            [&](int i, bool bSelected) {
                // Only indexes the walk marks as selected reload their combo through the tab;
                // every row still gets its controls re-enabled.
                if (bSelected)
                {
                    m_Tab.updateComboBox(sSource, m_Rows[i].source, true);
                }
                enableRowControls(m_Rows[i]);
            },
            true);
    // The user output shown depends on the source text just loaded.
    updateUserOutSelector();
}

void OutputLinesGroup::updateOutInvert()
{
    SelectorWalk(m_Features, selectorNames()).run(m_OutputLines, [&](int i, bool) {
        QCheckBox* box = m_Rows[i].invert;
        // The line family stores inversion as a boolean read as 1 or 0; the output family stores a
        // polarity string.
        if (m_bLineFamily)
        {
            box->setChecked(m_Features.GetValue({"LineInverter"}) > 0);
            box->setEnabled(m_Features.GetIsWritable({"LineInverter"}));
            return;
        }
        const QString sPolarity = m_Features.GetStringValue(kPolarity);
        // An empty string, from a missing feature or a failed read, leaves the box as it was.
        if (!sPolarity.isEmpty())
        {
            box->setChecked(sPolarity == "Invert");
            box->setEnabled(m_Features.GetIsWritable(kPolarity));
        }
    });
}

void OutputLinesGroup::updateOutStatus()
{
    // Output-family status comes from the levels mask in updateSyncLevels.
    if (!m_bLineFamily)
    {
        return;
    }
    SelectorWalk(m_Features, kLineSelector).run(m_OutputLines, [&](int i, bool) {
        m_Rows[i].status->setChecked(m_Features.GetValue({"LineStatus"}) > 0);
        enableRowControls(m_Rows[i]);
    });
}

void OutputLinesGroup::updateSyncLevels()
{
    // Bit i of the mask is the status of row i, so mask 5 (binary 101) checks rows 0 and 2. A
    // missing feature or failed read gives -1 and returns here, which also covers m_LevelsField
    // being null when no levels feature exists.
    const auto mask = static_cast<int64_t>(std::trunc(m_Features.GetValue(kLevels)));
    if (mask < 0)
    {
        return;
    }
    for (int i = 0; i < m_Rows.size(); ++i)
    {
        m_Rows[i].status->setChecked((mask >> i) & 1);
        enableRowControls(m_Rows[i]);
    }
    m_LevelsField->setText(QString::number(mask));
}

void OutputLinesGroup::updateUserOutSelector()
{
    if (!m_bUserOutputs)
    {
        return;
    }
    const QStringList entries = m_Features.GetAvailableEnumEntries(kUserOutputSelector);
    for (OutputRow& row : m_Rows)
    {
        // Shows which user output the row's source drives; the source decides, so it is never edited.
        row.userOutput->clear();
        // Refilled from the entries available now. The combo has no connection, so clearing it
        // triggers nothing.
        row.userOutput->addItems(entries);
        const QString sSource = row.source->currentText();
        // A source of "UserOutput2" selects that entry if it is listed; any other source leaves
        // none selected.
        row.userOutput->setCurrentIndex(sSource.contains("UserOutput") ? row.userOutput->findText(sSource) : -1);
        row.userOutput->setEnabled(false);
    }
}

void OutputLinesGroup::updateUserOutValue()
{
    if (!m_bUserOutputs)
    {
        return;
    }
    const SelectorWalk walk(m_Features, kUserOutputSelector);
    // A selector that cannot be read could not be put back: it is left alone.
    const QString sKept = walk.current();
    for (OutputRow& row : m_Rows)
    {
        const QString sOutput = row.userOutput->currentText();
        // Rows without a user output, or whose entry cannot be selected, keep their checkbox and
        // are only re-enabled.
        if (!sKept.isEmpty() && sOutput.contains("UserOutput") && walk.select(sOutput))
        {
            row.userValue->setChecked(m_Features.GetValue({"UserOutputValue"}) > 0);
        }
        enableRowControls(row);
    }
    if (!sKept.isEmpty())
    {
        // Put back after the loop, so the selector ends where it started.
        walk.select(sKept);
    }
}

void OutputLinesGroup::updateOptionalOut()
{
    if (m_SelectableLines.isEmpty())
    {
        return;
    }
    SelectorWalk(m_Features, kLineSelector).run(m_SelectableLines, [&](int i, bool) {
        QComboBox* combo = m_SelectableCombos[i];
        // blockSignals returns the earlier state, which is restored, so a block already set by the
        // caller survives.
        const bool bBlocked = combo->blockSignals(true);
        m_Tab.updateComboBox("LineMode", combo, false);
        combo->blockSignals(bBlocked);
    });
    updateUserOutSelector();
}

void OutputLinesGroup::rebuild()
{
    // GetOutputs reads every line again; when the list is unchanged, only the direction combos
    // need new values.
    if (GetOutputs() == m_OutputLines)
    {
        updateOptionalOut();
        return;
    }
    setSignalsBlocked(true);
    for (const OutputRow& row : m_Rows)
    {
        for (QWidget* widget : std::initializer_list<QWidget*>{row.name, row.source, row.userOutput, row.invert,
                                                               row.status, row.userValue})
        {
            // Deleting a widget removes it from the grid and drops its connections; deleting the
            // null user output widgets does nothing.
            delete widget;
        }
    }
    m_Rows.clear();
    delete m_LevelsLabel;
    delete m_LevelsField;
    // Reset so that no dangling pointers remain; createOutput recreates these widgets when the
    // levels feature exists.
    m_LevelsLabel = nullptr;
    m_LevelsField = nullptr;
    // Reads the outputs again and rebuilds m_OutputLines and m_Rows together.
    createOutput();
    updateOptionalOut();
    setSignalsBlocked(false);
    updateOutStatus();
}

void OutputLinesGroup::setSignalsBlocked(bool bBlocked)
{
    // Labels and the direction combos are not in this list; the direction combos are blocked one
    // at a time where they are filled.
    for (const OutputRow& row : m_Rows)
    {
        for (QWidget* widget :
             std::initializer_list<QWidget*>{row.source, row.userOutput, row.invert, row.status, row.userValue})
        {
            if (widget != nullptr)
            {
                widget->blockSignals(bBlocked);
            }
        }
    }
}

void OutputLinesGroup::OnComboOutSourceChanged(int nRow)
{
    setSignalsBlocked(true);
    OutputRow& row = m_Rows[nRow];
    const SelectorWalk walk(m_Features, selectorNames());
    const QString sKept = walk.current();
    // Nothing is written when the selector cannot be read, since it could not be put back, or when
    // the row's line cannot be selected.
    if (!sKept.isEmpty() && walk.select(m_OutputLines[nRow]))
    {
        // The combo shows what the camera holds after the write; a failed read-back leaves it with
        // no item.
        setText(row.source, m_Features.SetValue(sourceNames(), row.source->currentText()));
        walk.select(sKept);
    }
    enableRowControls(row);
    // A new source may start or stop driving a user output, so the user output column and values
    // are read again.
    updateUserOutSelector();
    updateUserOutValue();
    setSignalsBlocked(false);
}

void OutputLinesGroup::OnCBOutInvertChanged(int nRow)
{
    setSignalsBlocked(true);
    // Observation is paused around the write and resumed at the end.
    m_Tab.UnRegisterFeatureObserver(false);
    QCheckBox* box = m_Rows[nRow].invert;
    const SelectorWalk walk(m_Features, selectorNames());
    const QString sKept = walk.current();
    if (!sKept.isEmpty() && walk.select(m_OutputLines[nRow]))
    {
        if (m_bLineFamily)
        {
            // Writes 1 or 0 and checks the box from the value read back.
            box->setChecked(m_Features.SetValue({"LineInverter"}, box->isChecked() ? 1.0 : 0.0) > 0);
        }
        else
        {
            const QString sPolarity = m_Features.SetValue(kPolarity, box->isChecked() ? QString("Invert") : QString("Normal"));
            // Checked only when the read-back is "Invert"; a failed read unchecks it.
            box->setChecked(sPolarity == "Invert");
        }
        walk.select(sKept);
    }
    updateOutStatus();
    m_Tab.RegisterFeatureObserver(false);
    setSignalsBlocked(false);
}

void OutputLinesGroup::OnCBOutStatusChanged(int nRow)
{
    setSignalsBlocked(true);
    m_Tab.UnRegisterFeatureObserver(false);
    if (m_bLineFamily)
    {
        QCheckBox* box = m_Rows[nRow].status;
        const SelectorWalk walk(m_Features, kLineSelector);
        const QString sKept = walk.current();
        if (!sKept.isEmpty() && walk.select(m_OutputLines[nRow]))
        {
            box->setChecked(m_Features.SetValue({"LineStatus"}, box->isChecked() ? 1.0 : 0.0) > 0);
            walk.select(sKept);
        }
    }
    else if (m_bLevels)
    {
        // The output family keeps every status in one mask, so rows 0 and 2 checked give 1 | 4 =
        // 5. Only the first 32 rows fit, and the whole mask is written whichever row changed.
        uint32_t mask = 0;
        for (int i = 0; i < m_Rows.size() && i < 32; ++i)
        {
            mask |= m_Rows[i].status->isChecked() ? (1u << i) : 0u;
        }
        m_Features.SetValue(kLevels, static_cast<double>(mask));
        // Rereads the mask so every row shows what the camera kept after clamping.
        updateSyncLevels();
    }
    m_Tab.RegisterFeatureObserver(false);
    setSignalsBlocked(false);
}

void OutputLinesGroup::OnCBOutUserValueChanged(int nRow, int nState)
{
    setSignalsBlocked(true);
    m_Tab.UnRegisterFeatureObserver(false);
    // The clicked row is written first.
    SetOnCBOutUserValueChanged(nRow, nState);
    // Rows driven by the same user output show the same value.
    const QString sOutput = m_Rows[nRow].userOutput->currentText();
    for (int i = 0; i < m_Rows.size(); ++i)
    {
        if (i != nRow && m_Rows[i].userOutput->currentText() == sOutput)
        {
            SetOnCBOutUserValueChanged(i, nState);
            m_Rows[i].userValue->setChecked(nState != 0);
        }
    }
    // Rereading shows the camera's values rather than the states just set.
    updateUserOutValue();
    updateOutStatus();
    m_Tab.RegisterFeatureObserver(false);
    setSignalsBlocked(false);
}

void OutputLinesGroup::SetOnCBOutUserValueChanged(int nRow, int nState)
{
    QComboBox* combo = m_Rows[nRow].userOutput;
    // There is nothing to write without a user output column or when the row shows no user output.
    if (combo == nullptr || combo->currentIndex() < 0)
    {
        return;
    }
    const SelectorWalk walk(m_Features, kUserOutputSelector);
    // A selector that cannot be read could not be put back: it is left alone.
    const QString sKept = walk.current();
    if (sKept.isEmpty())
    {
        return;
    }
    if (walk.select(combo->currentText()))
    {
        // A checked box reports Qt::Checked (2), which writes 1; unchecked writes 0.
        m_Features.SetValue({"UserOutputValue"}, nState > 0 ? 1.0 : 0.0);
    }
    // Restored even when the selection failed.
    walk.select(sKept);
}

void OutputLinesGroup::OnComboOptionalOutChanged(int nLine)
{
    // The observer stays registered: the mode change reaches the next refresh, which rebuilds the rows.
    QComboBox* combo = m_SelectableCombos[nLine];
    const SelectorWalk walk(m_Features, kLineSelector);
    const QString sKept = walk.current();
    if (!sKept.isEmpty() && walk.select(m_SelectableLines[nLine]))
    {
        const QString sMode = m_Features.SetValue({"LineMode"}, combo->currentText());
        // The read-back replaces the chosen text with signals blocked, so this handler is not
        // entered again.
        const bool bBlocked = combo->blockSignals(true);
        setText(combo, sMode);
        combo->blockSignals(bBlocked);
        walk.select(sKept);
    }
}
