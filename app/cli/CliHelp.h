#pragma once

#include "app/cli/CliCommand.h"

// The help of corvexa-cli and its manual page, both made from the commands' own declarations
// (CliCommand's usage, summary and options), so that neither can drift from what a command
// accepts.
namespace CliHelp {

// Whether the arguments ask for the command's help: -h, --help or -help anywhere before "--",
// except as the value of one of its options ("--name --help" names a place "--help").
bool requested(const CliCommand& command, const QStringList& arguments);

// "Usage: corvexa-cli NAME USAGE", the summary and every option with its description.
QString commandHelp(const CliCommand& command);

// Every command with its summary, for corvexa-cli --help.
QString programHelp(const QList<CliCommand>& commands);

// The body of the manual page's COMMANDS section (roff): each command with its usage, summary
// and options.
QString manualCommands(const QList<CliCommand>& commands);

} // namespace CliHelp
