/*
 * Loads the program's translation from a list of folders, and Qt's own translation from the
 * translations path of Qt's installation.
 */
#include "TranslationLoader.h"

#include "AppPaths.h"

#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

bool TranslationLoader::load(QTranslator& translator, const QString& sLocaleName)
{
    return load(translator, sLocaleName, AppPaths::translationFolders());
}

bool TranslationLoader::load(QTranslator& translator, const QString& sLocaleName, const QStringList& folders)
{
    const QString sBase = QStringLiteral("LyrViewer_");
    for (const QString& sFolder : folders)
    {
        // Only absolute folders: a relative one would be looked up in the working directory.
        if (QDir::isRelativePath(sFolder))
        {
            continue;
        }
        // Within each folder the full name is tried before the language: for "de_AT" it tries
        // LyrViewer_de_AT, then LyrViewer_de. The first folder that has either one wins.
        if (translator.load(sBase + sLocaleName, sFolder) || translator.load(sBase + sLocaleName.left(2), sFolder))
        {
            return true;
        }
    }
    return false;
}

bool TranslationLoader::loadQt(QTranslator& translator, const QString& sLocaleName)
{
    return translator.load(QStringLiteral("qt_") + sLocaleName, QLibraryInfo::location(QLibraryInfo::TranslationsPath));
}
