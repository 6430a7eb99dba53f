/*
 * Parses the argument list into an Invocation in one pass from left to right. The first word that
 * is not an option picks the command through HelpText::find, and every later plain word becomes a
 * positional argument. Each option is looked up first among the global options and then among the
 * chosen command's options, so a command's own options are known only once its name has been seen.
 * Global options change the invocation's fields through applyGlobal; the others are stored under
 * their long name in invocation.options. The first "--" turns every later argument into a plain
 * word.
 */
#include "CommandLine.h"

#include "CliError.h"
#include "HelpText.h"

namespace CommandLine
{
namespace
{
// Searches the list one entry at a time, comparing the short name when bShort is set and the long
// name otherwise. The returned pointer points into options, so it is only usable while that vector
// lives.
const HelpText::OptionSpec* findOption(const std::vector<HelpText::OptionSpec>& options, const QString& sName, bool bShort)
{
    for (const HelpText::OptionSpec& option : options)
    {
        if ((bShort ? option.shortName : option.name) == sName)
        {
            return &option;
        }
    }
    return nullptr;
}

// Only the names json and help are checked by name. Any other global option falls through to the
// access checks, so its value must be "full" or "read-only". For example, "--access=read-only"
// gives LyrAccessModeRead and "--access=ro" throws a usage error.
void applyGlobal(Invocation& invocation, const QString& sName, const QString& sValue)
{
    if (sName == QLatin1String("json"))
    {
        invocation.json = true;
    }
    else if (sName == QLatin1String("help"))
    {
        invocation.help = true;
    }
    else if (sValue == QLatin1String("full"))
    {
        invocation.access = LyrApi::LyrAccessModeFull;
    }
    else if (sValue == QLatin1String("read-only"))
    {
        invocation.access = LyrApi::LyrAccessModeRead;
    }
    else
    {
        throw CliError::usage(QStringLiteral("--access must be full or read-only, not '%1'").arg(sValue));
    }
}
} // namespace

Invocation parse(const QStringList& arguments)
{
    Invocation invocation;
    const HelpText::CommandSpec* command = nullptr;
    bool bOptionsEnded = false;
    for (int i = 0; i < arguments.size(); ++i)
    {
        const QString& sArgument = arguments[i];
        // A bare "--" is two characters long, so it is not a long option and reaches the
        // plain-word branch below.
        const bool bLong = sArgument.startsWith(QLatin1String("--")) && sArgument.size() > 2;
        // Only a dash with exactly one letter is short. "-v" is an option, while "-" or "-vx" fall
        // to the plain-word branch and become the command or an argument.
        const bool bShort = !bLong && sArgument.startsWith(QLatin1Char('-')) && sArgument.size() == 2;
        // Plain words, and every argument after "--", land here.
        if (bOptionsEnded || (!bLong && !bShort))
        {
            // Only the first "--" ends the options. A second one is kept as a positional argument.
            if (sArgument == QLatin1String("--") && !bOptionsEnded)
            {
                bOptionsEnded = true;
                continue;
            }
            // The first plain word must name a known command. Words after it are never looked up
            // as commands.
            if (command == nullptr)
            {
                command = HelpText::find(sArgument);
                if (command == nullptr)
                {
                    throw CliError::usage(QStringLiteral("Unknown command '%1'. 'lyr --help' lists the commands.").arg(sArgument));
                }
                invocation.command = sArgument;
            }
            else
            {
                invocation.arguments.append(sArgument);
            }
            continue;
        }
        QString sName = sArgument.mid(bLong ? 2 : 1);
        QString sValue;
        bool bHasInlineValue = false;
        // Inline values exist only for long options; "-t=5" is not short at all because it has
        // more than two characters. section splits at the first '=': "--name=a=b" gives the name
        // "name" and the value "a=b".
        if (bLong && sName.contains(QLatin1Char('=')))
        {
            sValue = sName.section(QLatin1Char('='), 1);
            sName = sName.section(QLatin1Char('='), 0, 0);
            bHasInlineValue = true;
        }
        const HelpText::OptionSpec* option = findOption(HelpText::globalOptions(), sName, bShort);
        // This is set before the command's options are searched, so a global option shadows a
        // command option with the same name.
        const bool bGlobal = option != nullptr;
        // Before the command word has been seen, only global options can match. A command option
        // placed in front of its command is reported as unknown.
        if (option == nullptr && command != nullptr)
        {
            option = findOption(command->options, sName, bShort);
        }
        if (option == nullptr)
        {
            throw CliError::usage(QStringLiteral("Unknown option '%1'%2").arg(sArgument, command != nullptr
                                                                                        ? QStringLiteral(" for '%1'").arg(command->name)
                                                                                        : QString()));
        }
        // The next argument is taken as the value even when it starts with a dash. For example,
        // "--timeout -1" gives the value "-1".
        if (option->takesValue && !bHasInlineValue)
        {
            if (i + 1 >= arguments.size())
            {
                throw CliError::usage(QStringLiteral("Option '%1' needs a value").arg(sArgument));
            }
            // The pre-increment consumes the value, so the loop does not parse it again as an
            // option or a word.
            sValue = arguments[++i];
        }
        else if (!option->takesValue && bHasInlineValue)
        {
            throw CliError::usage(QStringLiteral("Option '--%1' takes no value").arg(option->name));
        }
        if (bGlobal)
        {
            applyGlobal(invocation, option->name, sValue);
        }
        else
        {
            // The option is keyed by its long name, so "-f" and "--force" land under the same key.
            // Options without a value are stored with an empty string.
            invocation.options.insert(option->name, sValue);
        }
    }
    return invocation;
}
} // namespace CommandLine
