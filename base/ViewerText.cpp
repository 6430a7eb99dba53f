/*
 * Joins a message, an SDK code and that code's Helper text.
 */
#include "ViewerText.h"

#include "Helper.h"

QString ViewerText::withError(const QString& sMessage, int nCode)
{
    return sMessage + QString::number(nCode) + QLatin1Char(' ') + Helper::mapReturnCodeToString(nCode);
}
