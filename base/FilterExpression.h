#pragma once

#include <QRegExp>
#include <QString>

// Turns the text of the viewer's filter field into the feature tree's filter: every capital
// letter starts a word, and words may be apart, so "ExposureTime|Gain" finds "Exposure Time",
// "Exposure Auto Time" and "Gain" in any letter case. Patterns are separated by "|".
namespace FilterExpression
{
QString pattern(const QString& sFilterText);
QRegExp fromText(const QString& sFilterText);
} // namespace FilterExpression
