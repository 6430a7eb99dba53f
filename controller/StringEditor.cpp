#include "StringEditor.h"

#include "EditorWindow.h"

#include <QHBoxLayout>
#include <QLineEdit>

StringEditor::StringEditor(const LyrApi::FeaturePtr& feature, const QString& sName, const QString& sDisplayName,
                           EditorHost& host)
    : EditorBase(feature, sName, sDisplayName, host)
{
    EditorWindow* editorWindow = window(sDisplayName);
    m_Edit = new QLineEdit(editorWindow);
    m_Edit->setObjectName(QStringLiteral("value"));
    m_Edit->setMaximumHeight(20);
    std::string sValue;
    // A blank marks a value that could not be read; an empty edit would look like an empty value.
    m_Edit->setText(feature->GetValue(sValue) == LyrErrorSuccess ? QString::fromStdString(sValue)
                                                                   : QStringLiteral(" "));
    editorWindow->controls()->addWidget(m_Edit);
    show(EditorWindow::kDefaultHeight);
    connect(m_Edit, &QLineEdit::returnPressed, this, &StringEditor::onEditText);
}

void StringEditor::onEditText()
{
    const QString sText = m_Edit->text();
    const LyrErrorType writeResult = feature()->SetValue(sText.toUtf8().constData());
    if (writeResult != LyrErrorSuccess)
    {
        logFailure(QStringLiteral("SetStringValue"), sText, writeResult);
    }
    std::string sRead;
    const LyrErrorType readResult = feature()->GetValue(sRead);
    if (readResult != LyrErrorSuccess)
    {
        m_Edit->clear();
        logFailure(QStringLiteral("GetStringValue"), QString(), readResult);
        return;
    }
    m_Edit->setText(QString::fromStdString(sRead));
}

void StringEditor::showValue(const QString& sValue)
{
    m_Edit->setText(sValue);
}
