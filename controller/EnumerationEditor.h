#pragma once

#include "EditorBase.h"

class QComboBox;
struct EditorSetup;

// An enumeration: a combo box of the entries available when it opened. The stream's format and
// mode are written between a stop and a restart of the stream; "EventNotification" switches the
// event chosen by "EventSelector" before the write. The box always ends on the camera's value.
class EnumerationEditor : public EditorBase
{
    Q_OBJECT

public:
    // Null (with the log line) when the entries could not be read.
    static std::unique_ptr<EnumerationEditor> create(const LyrApi::FeaturePtr& feature, const QString& sName,
                                                     const QString& sDisplayName, EditorHost& host,
                                                     const EditorSetup& setup);

    void onEnumComboBoxClick(const QString& sSelected);

protected:
    void showValue(const QString& sValue) override;

private:
    EnumerationEditor(const LyrApi::FeaturePtr& feature, const QString& sName, const QString& sDisplayName,
                      EditorHost& host, const EditorSetup& setup);

    QComboBox* m_ComboBox;
};
