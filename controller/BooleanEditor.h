#pragma once

#include "EditorBase.h"

class QCheckBox;
struct EditorSetup;

// A boolean: a check box named after the feature. Chunk switches reach the frame observer only
// once the camera confirmed them.
class BooleanEditor : public EditorBase
{
    Q_OBJECT

public:
    BooleanEditor(const LyrApi::FeaturePtr& feature, const QString& sName, const QString& sDisplayName,
                  EditorHost& host, const EditorSetup& setup);

    void onBoolCheckBoxClick(bool bValue);

protected:
    void showValue(const QString& sValue) override;

private:
    void setChecked(bool bValue);

    QCheckBox* m_CheckBox;
};
