#include "BooleanEditor.h"

#include "EditorHost.h"
#include "EditorWindow.h"
#include "Helper.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

BooleanEditor::BooleanEditor(const LyrApi::FeaturePtr& feature, const QString& sName, const QString& sDisplayName,
                             EditorHost& host)
    : EditorBase(feature, sName, sDisplayName, host)
{
    EditorWindow* editorWindow = window(sDisplayName);
    m_CheckBox = new QCheckBox(sDisplayName, editorWindow);
    m_CheckBox->setObjectName(QStringLiteral("value"));
    m_CheckBox->setMaximumHeight(20);
    bool bValue = false;
    const LyrErrorType result = feature->GetValue(bValue);
    if (result != LyrErrorSuccess)
    {
        logFailure(QStringLiteral("GetValue"), QString(), result);
    }
    setChecked(result == LyrErrorSuccess && bValue);
    editorWindow->controls()->addWidget(m_CheckBox);
    show(EditorWindow::kDefaultHeight);
    connect(m_CheckBox, &QCheckBox::clicked, this, &BooleanEditor::onBoolCheckBoxClick);
}

void BooleanEditor::onBoolCheckBoxClick(bool bValue)
{
    const LyrErrorType writeResult = feature()->SetValue(bValue);
    if (writeResult != LyrErrorSuccess)
    {
        logFailure(QStringLiteral("SetValue"), QString::number(int(bValue)), writeResult);
    }
    bool bRead = false;
    const LyrErrorType readResult = feature()->GetValue(bRead);
    if (readResult != LyrErrorSuccess)
    {
        logFailure(QStringLiteral("GetValue"), QString(), readResult);
        return;
    }
    setChecked(bRead);
    if (writeResult != LyrErrorSuccess)
    {
        return;
    }
    if (name() == QLatin1String("ChunkModeActive"))
    {
        emit host().chunkModeConfirmed(bRead);
    }
    else if (name() == QLatin1String("ChunkEnable"))
    {
        LyrApi::FeaturePtr selector;
        if (host().camera()->GetFeatureByName("ChunkSelector", selector) == LyrErrorSuccess)
        {
            emit host().chunkEnableConfirmed(Helper::getFeatureValueAsString(selector), bRead);
        }
    }
}

void BooleanEditor::setChecked(bool bValue)
{
    const QSignalBlocker blocker(m_CheckBox);
    m_CheckBox->setChecked(bValue);
}

void BooleanEditor::showValue(const QString& sValue)
{
    setChecked(sValue == QLatin1String("true"));
}
