#include "TranslationLoader.h"

#include <QTranslator>

bool TranslationLoader::load(QTranslator& translator, const QString& sLocaleName)
{
    const QString sBase = QStringLiteral("LyrViewer_");
    return translator.load(sBase + sLocaleName) || translator.load(sBase + sLocaleName.left(2));
}
