#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What `lyr` knows of its commands: names, synopses, options and help texts. The parser takes
// the options from here, so help and parsing cannot disagree.
namespace HelpText
{
struct OptionSpec
{
    QString name;
    // One letter, or empty.
    QString shortName;
    bool takesValue;
    QString description;
};

struct CommandSpec
{
    QString name;
    QString synopsis;
    QString summary;
    QString details;
    std::vector<OptionSpec> options;
};

const std::vector<CommandSpec>& commands();
// Null for an unknown command.
const CommandSpec* find(const QString& sCommand);
const std::vector<OptionSpec>& globalOptions();

QString synopsis(const QString& sCommand);
// `lyr --help`.
QString overview();
// `lyr help COMMAND`.
QString commandHelp(const CommandSpec& command);
} // namespace HelpText
