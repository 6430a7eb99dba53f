#include "FilterExpression.h"

namespace FilterExpression
{
QString pattern(const QString& sFilterText)
{
    QString sPattern = sFilterText;
    sPattern.replace(QRegExp(QStringLiteral("([A-Z])")), QStringLiteral(" \\1"));
    sPattern.replace(QRegExp(QStringLiteral("([ ]+)")), QStringLiteral(".*"));
    return sPattern;
}

QRegExp fromText(const QString& sFilterText)
{
    return QRegExp(pattern(sFilterText), Qt::CaseInsensitive, QRegExp::RegExp);
}
} // namespace FilterExpression
