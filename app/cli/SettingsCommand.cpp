#include "app/cli/CliCommand.h"

// Filled in with the settings store commands.
QList<CliCommand> settingsCommands() { return {}; }
