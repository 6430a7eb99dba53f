#pragma once

#include <LyrApi/LyrApi.h>

#include <QMap>
#include <QString>
#include <QStringList>

// One parsed command line: the command, its positional arguments, its options and the options
// every command takes.
struct Invocation
{
    QString command;
    QStringList arguments;
    // Option name without dashes ("timeout") to its value; flags map to an empty text.
    QMap<QString, QString> options;
    bool json = false;
    bool help = false;
    LyrApi::LyrAccessModeType access = LyrApi::LyrAccessModeFull;

    bool has(const QString& sOption) const { return options.contains(sOption); }
    QString option(const QString& sOption, const QString& sDefault = QString()) const
    {
        return options.value(sOption, sDefault);
    }
    // The option's value as a whole number in [nMinimum, nMaximum]; a usage error otherwise.
    qint64 integerOption(const QString& sOption, qint64 nDefault, qint64 nMinimum, qint64 nMaximum) const;
    // The option's value as a number of seconds above 0; a usage error otherwise.
    double secondsOption(const QString& sOption, double dDefault) const;
    // Exactly nCount positional arguments, or at least nCount when bOrMore; a usage error
    // naming the command's synopsis otherwise.
    void expectArguments(int nCount, bool bOrMore = false) const;
};
