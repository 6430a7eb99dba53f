#include "ResourceReferenceScanner.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace
{
const QStringList sSourcePatterns = {"*.cpp", "*.h", "*.ui", "*.qrc"};

// Hidden folders (.git) are never listed in the first place.
bool isSourceFolder(const QDir& root, const QFileInfo& folder)
{
    if (QFileInfo::exists(folder.filePath() + QStringLiteral("/CMakeCache.txt")))
        return false;
    return !(folder.fileName() == QLatin1String("tests") && folder.dir() == root);
}
} // namespace

ResourceReferenceScanner::ResourceReferenceScanner(const QStringList& prefixes)
{
    QStringList escaped;
    for (const QString& prefix : prefixes)
        escaped << QRegularExpression::escape(prefix);
    // The colon is optional because some code names the path as the qrc prefix shows it and
    // adds the colon when loading. A file name is required, so that a folder path that code
    // completes at run time is not taken for a picture.
    m_Pattern = QStringLiteral(":?/(?:%1)/[A-Za-z0-9_.-]+\\.[A-Za-z]+").arg(escaped.join(QLatin1Char('|')));
}

ResourceReferenceScanner::Result ResourceReferenceScanner::scan(const QString& sourceRoot) const
{
    Result result;
    const QDir root(QDir(sourceRoot).absolutePath());
    scanFolder(root, root.path(), result);
    return result;
}

void ResourceReferenceScanner::scanFolder(const QDir& root, const QString& folder, Result& result) const
{
    const QDir dir(folder);
    for (const QFileInfo& file : dir.entryInfoList(sSourcePatterns, QDir::Files, QDir::Name))
        scanFile(root, file.filePath(), result);
    // Symbolic links are not followed: a link back up the tree would never end.
    for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name))
    {
        if (isSourceFolder(root, sub))
            scanFolder(root, sub.filePath(), result);
    }
}

void ResourceReferenceScanner::scanFile(const QDir& root, const QString& file, Result& result) const
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        result.unreadable << root.relativeFilePath(file);
        return;
    }
    const QRegularExpression reference(m_Pattern);
    QTextStream in(&source);
    for (int line = 1; !in.atEnd(); ++line)
    {
        const QString text = in.readLine();
        auto matches = reference.globalMatch(text);
        while (matches.hasNext())
        {
            QString path = matches.next().captured(0);
            if (!path.startsWith(QLatin1Char(':')))
                path.prepend(QLatin1Char(':'));
            if (!result.references.contains(path))
                result.references.insert(path, QStringLiteral("%1:%2").arg(root.relativeFilePath(file)).arg(line));
        }
    }
}
