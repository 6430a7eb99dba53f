#pragma once

#include "EditorBase.h"

class QLabel;
class QLineEdit;
struct EditorSetup;

// An integer feature that is an IPv4 address, a hexadecimal number or has a range too large for
// a slider: typed in a line edit, written on Return, clamped into the feature's range. A plain
// number's text that is empty or a lone "-" is no value: it stays for correction and nothing is
// written.
class IntegerLineEditor : public EditorBase
{
    Q_OBJECT

public:
    enum class Notation
    {
        Decimal,
        Hexadecimal,
        IPv4,
    };

    IntegerLineEditor(const LyrApi::FeaturePtr& feature, const QString& sName, const QString& sDisplayName,
                      EditorHost& host, Notation notation, const EditorSetup& setup);

    void onConfirmClick();

protected:
    void showValue(const QString& sValue) override;

private:
    QString format(qint64 nValue) const;
    // False when the text is no value of the notation.
    bool parse(qint64& nValue) const;
    QString labelText(const QString& sMessage) const;

    Notation m_Notation;
    QLabel* m_Label;
    QLineEdit* m_Edit;
};
