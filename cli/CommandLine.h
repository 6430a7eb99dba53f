#pragma once

#include "Invocation.h"

#include <QStringList>

// Turns `lyr`'s arguments into an Invocation. The options every command takes may stand
// anywhere; a command's own options anywhere after it. "--" ends the options.
namespace CommandLine
{
// Throws CliError::usage for an unknown command or option, or an option without its value.
Invocation parse(const QStringList& arguments);
} // namespace CommandLine
