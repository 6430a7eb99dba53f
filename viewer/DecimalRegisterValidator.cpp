/*
 * Validates register text by passing it to RegisterText::parseDecimalValue, with empty text
 * treated as still being typed.
 */
#include "DecimalRegisterValidator.h"

#include "RegisterText.h"

DecimalRegisterValidator::DecimalRegisterValidator(QObject* parent)
    : QValidator(parent)
{
}

QValidator::State DecimalRegisterValidator::validate(QString& sInput, int&) const
{
    if (sInput.isEmpty())
    {
        return Intermediate;
    }
    quint32 nValue = 0;
    QString sProblem;
    // Only success matters here; any parse failure is Invalid, so the edit refuses that keystroke.
    return RegisterText::parseDecimalValue(sInput, nValue, sProblem) ? Acceptable : Invalid;
}
