#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// One sub-command of corvexa-cli. run() gets the arguments after the command's name and returns
// the exit status: 0 success, 1 a partial failure or "no result", 2 bad input.
struct CliCommand {
    QString name;
    QString synopsis; // one line for --help
    std::function<int(const QStringList& arguments)> run;
};

// Each area of the application contributes its commands here.
QList<CliCommand> settingsCommands();
QList<CliCommand> mapCommands();
QList<CliCommand> placeCommands();
QList<CliCommand> eclipseCommands();
QList<CliCommand> timingCommands();
QList<CliCommand> clockCommands();
QList<CliCommand> pathCommands();
QList<CliCommand> sequenceCommands();

namespace Cli {
// One line on standard error (the "bad input" channel).
void error(const QString& line);
// Text on standard output, followed by a line break.
void print(const QString& line);
} // namespace Cli
