/*
 * Entry point of the lyr command-line tool. main() creates a QCoreApplication, installs the
 * interruption handling and passes the arguments, minus the program name, to run(). run() parses
 * them and answers help requests itself. It runs "sim" without an SDK session and every other
 * command through the sdkCommands() table inside one SdkSession, then flushes the output. Any
 * CliError or std::exception is caught there, reported on stderr by printError() as text or JSON,
 * and turned into the process exit status.
 */
#include "AcquisitionCommands.h"
#include "CliError.h"
#include "CommandLine.h"
#include "DeviceCommands.h"
#include "FeatureCommands.h"
#include "Helper.h"
#include "HelpText.h"
#include "Interruption.h"
#include "ListCommand.h"
#include "NetworkCommands.h"
#include "Output.h"
#include "RecordCommand.h"
#include "SdkSession.h"
#include "SimStateCommand.h"

#include <QCoreApplication>

#include <cstdio>
#include <map>

namespace
{
using Command = void (*)(SdkSession&, const Invocation&, Output&);

// A command is one entry here and one in HelpText (synopsis, options, help), which the parser
// reads; the manual page and the bash completion name it too.
const std::map<QString, Command>& sdkCommands()
{
    // Built once, on first use. A parsed command name missing from this table makes at() in run()
    // throw std::out_of_range, which is reported as the internal-fault error.
    static const std::map<QString, Command> commands{
        {QStringLiteral("list"), ListCommand::run},
        {QStringLiteral("features"), FeatureCommands::features},
        {QStringLiteral("get"), FeatureCommands::get},
        {QStringLiteral("set"), FeatureCommands::set},
        {QStringLiteral("run"), FeatureCommands::run},
        {QStringLiteral("grab"), AcquisitionCommands::grab},
        {QStringLiteral("stream"), AcquisitionCommands::stream},
        {QStringLiteral("record"), RecordCommand::record},
        {QStringLiteral("settings"), DeviceCommands::settings},
        {QStringLiteral("register"), DeviceCommands::registerAccess},
        {QStringLiteral("force-ip"), NetworkCommands::forceIP},
        {QStringLiteral("action"), NetworkCommands::action},
    };
    return commands;
}

// The SDK code and its name are appended to the text only when the code is non-zero: text "X" with
// code 5 becomes "lyr: X: 5 " followed by the code's name. The JSON form always carries message,
// code, codeText and exitStatus, and its message stays without the code.
void printError(const CliError& error, bool bJson)
{
    QString sText = error.text();
    if (error.sdkCode() != 0)
    {
        sText += QStringLiteral(": %1 %2").arg(error.sdkCode()).arg(Helper::mapReturnCodeToString(error.sdkCode()));
    }
    if (bJson)
    {
        nlohmann::json document{{"error",
                                 {{"message", error.text().toStdString()},
                                  {"code", error.sdkCode()},
                                  {"codeText", Helper::mapReturnCodeToString(error.sdkCode()).toStdString()},
                                  {"exitStatus", static_cast<int>(error.exitCode())}}}};
        // The replace handler substitutes invalid UTF-8 instead of letting dump() throw while an
        // error is already being reported.
        std::fputs((document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n").c_str(), stderr);
        return;
    }
    std::fputs((QStringLiteral("lyr: ") + sText + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

int help(const Invocation& invocation)
{
    // The topic is the first argument of "lyr help", otherwise the command given together with
    // --help. A bare "lyr help" and "lyr help help" both fall back to the overview.
    const QString sTopic = invocation.command == QLatin1String("help") ? invocation.arguments.value(0) : invocation.command;
    if (invocation.command == QLatin1String("help") && invocation.arguments.size() > 1)
    {
        throw CliError::usage(QStringLiteral("Too many arguments for 'help'. Usage: lyr help [COMMAND]"));
    }
    QString sText = HelpText::overview();
    if (!sTopic.isEmpty() && sTopic != QLatin1String("help"))
    {
        const HelpText::CommandSpec* command = HelpText::find(sTopic);
        if (command == nullptr)
        {
            throw CliError::usage(QStringLiteral("Unknown command '%1'. 'lyr --help' lists the commands.").arg(sTopic));
        }
        sText = HelpText::commandHelp(*command);
    }
    std::fputs((sText + QLatin1Char('\n')).toUtf8().constData(), stdout);
    return static_cast<int>(ExitCode::Success);
}

int run(const QStringList& arguments)
{
    // This is scanned before parsing, so a parse failure is still printed as JSON when --json was
    // given. After a successful parse, the parser's own flag decides.
    bool bJson = arguments.contains(QStringLiteral("--json"));
    try
    {
        const Invocation invocation = CommandLine::parse(arguments);
        bJson = invocation.json;
        if (invocation.help || invocation.command.isEmpty() || invocation.command == QLatin1String("help"))
        {
            // Only an explicit --help without a command shows the overview; giving no command at
            // all is a usage error.
            if (invocation.command.isEmpty() && !invocation.help)
            {
                throw CliError::usage(QStringLiteral("No command given. 'lyr --help' lists the commands."));
            }
            return help(invocation);
        }
        Output output(invocation.json);
        if (invocation.command == QLatin1String("sim"))
        {
            SimStateCommand::run(invocation, output);
        }
        else
        {
            // The session lives only for the command's run; "sim" above never opens one.
            SdkSession sdk;
            sdkCommands().at(invocation.command)(sdk, invocation, output);
        }
        // Reached only when the command returned without throwing.
        output.flush();
        return static_cast<int>(ExitCode::Success);
    }
    catch (const CliError& error)
    {
        printError(error, bJson);
        return static_cast<int>(error.exitCode());
    }
    catch (const std::exception& error)
    {
        // Any other exception becomes an internal-fault error with the Failed exit status.
        printError(CliError::failed(QStringLiteral("Unexpected failure: %1").arg(QString::fromLocal8Bit(error.what())), LyrErrorInternalFault),
                   bJson);
        return static_cast<int>(ExitCode::Failed);
    }
}
} // namespace

int main(int argc, char* argv[])
{
    // Image plug-ins and the TIFF library are found through the application object; no display.
    QCoreApplication application(argc, argv);
    Interruption::install();
    QStringList arguments = QCoreApplication::arguments();
    // The parser sees only the user's arguments.
    arguments.removeFirst();
    return run(arguments);
}
