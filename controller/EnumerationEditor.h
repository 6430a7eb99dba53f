#pragma once

#include "EditorBase.h"

class QComboBox;

// An enumeration: a combo box of the entries available now. The stream's format and mode are
// written between a stop and a restart of the stream; "EventNotification" switches the event
// chosen by "EventSelector" before the write. The box always ends on the camera's value.
class EnumerationEditor : public EditorBase
{
    Q_OBJECT

public:
    // Null (with the log line) when the entries cannot be read.
    static std::unique_ptr<EnumerationEditor> create(const LyrApi::FeaturePtr& feature, const QString& sName,
                                                     const QString& sDisplayName, EditorHost& host);

    void onEnumComboBoxClick(const QString& sSelected);

protected:
    void showValue(const QString& sValue) override;

private:
    EnumerationEditor(const LyrApi::FeaturePtr& feature, const QString& sName, const QString& sDisplayName,
                      EditorHost& host, const LyrApi::StringVector& entries);
    void writeAndReadBack(const QString& sSelected, int nOldIndex);
    void switchEventNotification(const QString& sSelected);

    QComboBox* m_ComboBox;
};
