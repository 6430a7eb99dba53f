#include "SeriesNaming.h"

#include <QDir>
#include <QFileInfo>

namespace SeriesNaming
{
QString fileName(const QString& sDirectory, const QString& sBaseName, unsigned int nIndex, const QString& sFormat)
{
    QString sName = sBaseName;
    if (sFormat != kRawFormat && !sName.endsWith(QLatin1Char('_')))
    {
        sName += QLatin1Char('_');
    }
    return QDir(sDirectory).filePath(sName + QString::number(nIndex) + sFormat);
}

QString freeBaseName(const QString& sDirectory, QString sBaseName, const QString& sFormat)
{
    while (QFileInfo::exists(fileName(sDirectory, sBaseName, 1, sFormat)))
    {
        sBaseName += QStringLiteral("_New");
    }
    return sBaseName;
}
} // namespace SeriesNaming
