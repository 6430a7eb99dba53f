#pragma once

#include <QString>
#include <QStringList>

class QTranslator;

// Finds the program's translation in the program's own translation folders (never the working
// directory): first for the full locale name (de_AT), then for its language alone (de).
class TranslationLoader
{
public:
    static bool load(QTranslator& translator, const QString& sLocaleName);
    static bool load(QTranslator& translator, const QString& sLocaleName, const QStringList& folders);
    // Qt's own texts (dialog buttons, the file dialog) from the translations installed with Qt,
    // with the same fallback from the full locale name to the language.
    static bool loadQt(QTranslator& translator, const QString& sLocaleName);
};
