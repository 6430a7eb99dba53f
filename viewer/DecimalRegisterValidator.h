#pragma once

#include <QValidator>

// Accepts the decimal text of a 32-bit register value: digits up to 4294967295. An empty text is
// intermediate.
class DecimalRegisterValidator : public QValidator
{
    Q_OBJECT

public:
    explicit DecimalRegisterValidator(QObject* parent);

    State validate(QString& sInput, int& nPos) const override;
};
