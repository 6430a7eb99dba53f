/*
 * Builds the ordered lists of existing folders for plug-ins and translations, all relative to the
 * executable's folder.
 */
#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{
// Cleans each path, keeps only existing folders and drops repeats, keeping the first. For
// instance, "dir/./plugins" and "dir/plugins" count once.
QStringList existing(const QStringList& candidates)
{
    QStringList folders;
    for (const QString& candidate : candidates)
    {
        const QString folder = QDir::cleanPath(candidate);
        if (QFileInfo(folder).isDir() && !folders.contains(folder))
        {
            folders.append(folder);
        }
    }
    return folders;
}
} // namespace

namespace AppPaths
{
QStringList pluginFolders()
{
    const QString sProgram = QCoreApplication::applicationDirPath();
    // The macro is a string literal glued to "/" at compile time.
    return existing({sProgram + QStringLiteral("/plugins"), sProgram + QStringLiteral("/" LYR_PLUGIN_DIR_FROM_BINDIR)});
}

QStringList translationFolders()
{
    const QString sProgram = QCoreApplication::applicationDirPath();
    return existing({sProgram, sProgram + QStringLiteral("/" LYR_TRANSLATION_DIR_FROM_BINDIR)});
}
} // namespace AppPaths
