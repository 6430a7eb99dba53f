#pragma once

#include <QFileDialog>
#include <QLineEdit>

// Types a file name into a file dialog as a user would. QFileDialog::selectFile leaves the name
// field alone while that field has the focus, which it has whenever the dialog is the active
// window: the dialog would then return the name it opened with, or nothing at all.
inline void enterFileName(QFileDialog& dialog, const QString& sName)
{
    auto* nameField = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (nameField != nullptr)
    {
        nameField->setText(sName);
    }
    else
    {
        dialog.selectFile(sName);
    }
}
