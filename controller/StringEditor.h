#pragma once

#include "EditorBase.h"

class QLineEdit;
struct EditorSetup;

// A string: a line edit, written as UTF-8 on Return.
class StringEditor : public EditorBase
{
    Q_OBJECT

public:
    StringEditor(const LyrApi::FeaturePtr& feature, const QString& sName, const QString& sDisplayName,
                 EditorHost& host, const EditorSetup& setup);

    void onEditText();

protected:
    void showValue(const QString& sValue) override;

private:
    QLineEdit* m_Edit;
};
