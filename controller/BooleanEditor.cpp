/*
 * Check box editor for a boolean feature. A click writes the value and reads it back on the device
 * worker through request(); for ChunkEnable it also reads which ChunkSelector entry the write
 * switched. Back on the GUI thread, the read value is shown and failures are logged.
 * ChunkModeActive and ChunkEnable changes reach the host only after both the write and the read
 * succeeded, so the chunk settings follow what the camera confirmed.
 */
#include "BooleanEditor.h"

#include "ChunkFeatureTable.h"
#include "EditorSetup.h"
#include "EditorWindow.h"
#include "FeatureTreeReader.h"
#include "Helper.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

namespace
{
// Result of the worker-side half of a click, handed to the GUI-thread half.
struct BooleanWrite
{
    LyrErrorType writeResult = LyrErrorSuccess;
    LyrErrorType readResult = LyrErrorSuccess;
    bool bRead = false;
    // For ChunkEnable: the selector's entry it switched, empty when that is unknown.
    QString sChunkSelector;
    QStringList errors;
};
} // namespace

BooleanEditor::BooleanEditor(const LyrApi::FeaturePtr& feature, const QString& sName, const QString& sDisplayName,
                             EditorHost& host, const EditorSetup& setup)
    : EditorBase(feature, sName, sDisplayName, host)
{
    EditorWindow* editorWindow = window(sDisplayName);
    m_CheckBox = new QCheckBox(sDisplayName, editorWindow);
    m_CheckBox->setObjectName(QStringLiteral("value"));
    m_CheckBox->setMaximumHeight(20);
    if (setup.valueResult != LyrErrorSuccess)
    {
        logFailure(QStringLiteral("GetValue"), QString(), setup.valueResult);
    }
    // A failed initial read shows an unchecked box.
    setChecked(setup.valueResult == LyrErrorSuccess && setup.bValue);
    editorWindow->controls()->addWidget(m_CheckBox);
    show(EditorWindow::kDefaultHeight);
    connect(m_CheckBox, &QCheckBox::clicked, this, &BooleanEditor::onBoolCheckBoxClick);
}

void BooleanEditor::onBoolCheckBoxClick(bool bValue)
{
    const bool bChunkEnable = name() == QLatin1String("ChunkEnable");
    const bool bChunkMode = name() == QLatin1String("ChunkModeActive");
    request(
        [feature = feature(), camera = host().camera(), bValue, bChunkEnable] {
            BooleanWrite write;
            // The value is read back, so the box shows what the camera kept rather than what was
            // asked for.
            write.writeResult = feature->SetValue(bValue);
            write.readResult = feature->GetValue(write.bRead);
            LyrApi::FeaturePtr selector;
            // The selector is read only after a confirmed write. An entry for which
            // hasChunkFeature() fails leaves sChunkSelector empty, so no chunk switch is
            // announced.
            if (bChunkEnable && write.writeResult == LyrErrorSuccess && write.readResult == LyrErrorSuccess
                && camera->GetFeatureByName("ChunkSelector", selector) == LyrErrorSuccess)
            {
                const QString sEntry = Helper::getFeatureValueAsString(selector);
                if (FeatureTreeReader::hasChunkFeature(camera, sEntry, write.errors))
                {
                    write.sChunkSelector = sEntry;
                }
            }
            return write;
        },
        [this, log = failureLog(), &host = host(), bValue, bChunkMode](bool bOpen, const BooleanWrite& write) {
            if (write.writeResult != LyrErrorSuccess)
            {
                log(QStringLiteral("SetValue"), QString::number(int(bValue)), write.writeResult);
            }
            if (write.readResult != LyrErrorSuccess)
            {
                log(QStringLiteral("GetValue"), QString(), write.readResult);
                return;
            }
            // The box is touched only when bOpen is set.
            if (bOpen)
            {
                setChecked(write.bRead);
            }
            for (const QString& sError : write.errors)
            {
                emit host.logging(sError);
            }
            // Here the read succeeded but the write failed: the box shows the camera's value, yet
            // nothing is announced.
            if (write.writeResult != LyrErrorSuccess)
            {
                return;
            }
            if (bChunkMode)
            {
                emit host.chunkModeConfirmed(write.bRead);
            }
            else if (!write.sChunkSelector.isEmpty())
            {
                emit host.chunkEnableConfirmed(write.sChunkSelector, write.bRead);
            }
        });
}

void BooleanEditor::setChecked(bool bValue)
{
    // Signals are blocked so that showing a value never passes for a user edit.
    const QSignalBlocker blocker(m_CheckBox);
    m_CheckBox->setChecked(bValue);
}

void BooleanEditor::showValue(const QString& sValue)
{
    // Any text other than exactly "true" unchecks the box.
    setChecked(sValue == QLatin1String("true"));
}
