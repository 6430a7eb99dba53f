#pragma once

#include <QString>

class QTranslator;

// Finds the program's translation in the working directory: first for the full locale name
// (de_AT), then for its language alone (de).
class TranslationLoader
{
public:
    static bool load(QTranslator& translator, const QString& sLocaleName);
};
