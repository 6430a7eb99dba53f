/*
 * Builds a line-edit editor for a string feature. On Return, onEditText hands a write-then-read
 * job to request and shows the read-back value once the result arrives, while showValue lets
 * outside updates replace the text.
 */
#include "StringEditor.h"

#include "EditorSetup.h"
#include "EditorWindow.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace
{
// The outcome of one write and the read that follows it. Both results start as success, so only a
// call that actually failed is logged.
struct StringWrite
{
    LyrErrorType writeResult = LyrErrorSuccess;
    LyrErrorType readResult = LyrErrorSuccess;
    QString sRead;
};
} // namespace

StringEditor::StringEditor(const LyrApi::FeaturePtr& feature, const QString& sName, const QString& sDisplayName,
                           EditorHost& host, const EditorSetup& setup)
    : EditorBase(feature, sName, sDisplayName, host)
{
    EditorWindow* editorWindow = window(sDisplayName);
    m_Edit = new QLineEdit(editorWindow);
    m_Edit->setObjectName(QStringLiteral("value"));
    m_Edit->setMaximumHeight(20);
    // A blank marks a value that could not be read; an empty edit would look like an empty value.
    m_Edit->setText(setup.valueResult == LyrErrorSuccess ? QString::fromStdString(setup.sText) : QStringLiteral(" "));
    editorWindow->controls()->addWidget(m_Edit);
    show(EditorWindow::kDefaultHeight);
    connect(m_Edit, &QLineEdit::returnPressed, this, &StringEditor::onEditText);
}

void StringEditor::onEditText()
{
    // The text is taken once here, so edits made while the request is pending do not change what
    // is written.
    const QString sText = m_Edit->text();
    request(
        [feature = feature(), sText] {
            StringWrite write;
            write.writeResult = feature->SetValue(sText.toUtf8().constData());
            std::string sRead;
            write.readResult = feature->GetValue(sRead);
            write.sRead = QString::fromStdString(sRead);
            return write;
        },
        [this, log = failureLog(), sText](bool bOpen, const StringWrite& write) {
            // Failures are logged before the open check, so they are still reported after the
            // editor window has closed.
            if (write.writeResult != LyrErrorSuccess)
            {
                log(QStringLiteral("SetStringValue"), sText, write.writeResult);
            }
            if (write.readResult != LyrErrorSuccess)
            {
                log(QStringLiteral("GetStringValue"), QString(), write.readResult);
            }
            if (!bOpen)
            {
                return;
            }
            if (write.readResult != LyrErrorSuccess)
            {
                // A failed read-back clears the edit, because the value on the device is then
                // unknown.
                m_Edit->clear();
                return;
            }
            m_Edit->setText(write.sRead);
        });
}

void StringEditor::showValue(const QString& sValue)
{
    m_Edit->setText(sValue);
}
