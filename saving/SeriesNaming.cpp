/*
 * Builds the file names of an image series and finds a base name that is free for a whole series.
 * entryName joins base, index and extension, and every public function goes through it, so
 * checking and writing use the same names. freeBaseName lists the directory once and appends
 * "_New" until none of indices 1 to nCount is taken.
 */
#include "SeriesNaming.h"

#include <QDir>
#include <QSet>

namespace
{
QString entryName(const QString& sBaseName, unsigned int nIndex, const QString& sFormat)
{
    QString sName = sBaseName;
    // Example: "shot", 3, ".png" gives "shot_3.png"; "shot_" gives the same; with ".bin" no
    // underscore is added, so "shot3.bin".
    if (sFormat != SeriesNaming::kRawFormat && !sName.endsWith(QLatin1Char('_')))
    {
        sName += QLatin1Char('_');
    }
    return sName + QString::number(nIndex) + sFormat;
}

bool anyTaken(const QSet<QString>& taken, const QString& sBaseName, const QString& sFormat, unsigned int nCount)
{
    for (unsigned int nIndex = 1; nIndex <= nCount; ++nIndex)
    {
        if (taken.contains(entryName(sBaseName, nIndex, sFormat)))
        {
            return true;
        }
    }
    return false;
}
} // namespace

namespace SeriesNaming
{
QString fileName(const QString& sDirectory, const QString& sBaseName, unsigned int nIndex, const QString& sFormat)
{
    return QDir(sDirectory).filePath(entryName(sBaseName, nIndex, sFormat));
}

QString freeBaseName(const QString& sDirectory, QString sBaseName, const QString& sFormat, unsigned int nCount)
{
    // One listing instead of a look-up per index: a series may have a million files.
    const QStringList entries =
        QDir(sDirectory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const QSet<QString> taken(entries.cbegin(), entries.cend());
    // With nCount 0 no name is checked and the base comes back unchanged.
    while (anyTaken(taken, sBaseName, sFormat, nCount))
    {
        sBaseName += QStringLiteral("_New");
    }
    return sBaseName;
}
} // namespace SeriesNaming
