#pragma once

#include <QString>

// File names of an image series: <base>_<n><format> with n from 1 ("shot_" gives shot_1.png, not
// shot__1.png), and raw frames as <base><n>.bin as the frame observer writes them.
namespace SeriesNaming
{
const QString kRawFormat = QStringLiteral(".bin");

// sFormat is the extension with its dot, for example ".png".
QString fileName(const QString& sDirectory, const QString& sBaseName, unsigned int nIndex, const QString& sFormat);

// sBaseName, with "_New" appended as often as needed so that none of the nCount files of the
// series exists in sDirectory yet: a new series never overwrites an earlier one. The files are
// still created exclusively, since another program may take a name after this check.
QString freeBaseName(const QString& sDirectory, QString sBaseName, const QString& sFormat, unsigned int nCount);
} // namespace SeriesNaming
