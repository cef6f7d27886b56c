#pragma once

#include "app/eclipse/solver/EclipseElements.h"

#include <QCommandLineParser>
#include <vector>

namespace Cli {

// Parses a command's options; false (after one line on standard error) on anything unexpected,
// including positional arguments.
bool parseOptions(QCommandLineParser& parser, const QString& command, const QStringList& arguments);

// --eclipse takes an id ("SE2024Apr08T", any letter case) or a date ("2024-04-08").
const EclipseElements* findEclipse(const std::vector<EclipseElements>& eclipses,
                                   const QString& wanted);

} // namespace Cli
