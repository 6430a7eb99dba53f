/*
 * Handles the sim subcommand, whose only word is "reset". It makes the simulation forget the
 * values it kept, and reports how many state files were removed.
 */
#include "SimStateCommand.h"

#include "CliError.h"
#include "Invocation.h"
#include "Output.h"

#include <LyrApi/Simulation.h>

namespace SimStateCommand
{
void run(const Invocation& invocation, Output& output)
{
    invocation.expectArguments(1);
    // Any other word, including a different case such as "Reset", is a usage error.
    if (invocation.arguments[0] != QLatin1String("reset"))
    {
        throw CliError::usage(QStringLiteral("'lyr sim' knows only 'reset', not '%1'").arg(invocation.arguments[0]));
    }
    uint32_t nRemoved = 0;
    std::string message;
    // The SDK's message is appended to the error text when forgetting fails.
    checkSdk(LyrApi::Simulation::ForgetKeptValues(nRemoved, message),
             QStringLiteral("Cannot forget the kept values: %1").arg(QString::fromStdString(message)));
    output.line(QStringLiteral("Simulated cameras start from their defaults again (%1 kept state file(s) removed)").arg(nRemoved));
    output.document()["removed"] = nRemoved;
}
} // namespace SimStateCommand
