#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// One sub-command of corvexa-cli. run() gets the arguments after the command's name and returns
// the exit status: 0 success, 1 a partial failure or "no result", 2 bad input.
//
// `usage` and `options` are the whole description of what the command accepts: `COMMAND --help`
// and the manual page are made from them, so a command parses with exactly the list it declares
// (parser.addOptions(options)) and names each of them in `usage`.
struct CliCommand {
    QString name;
    QString usage;   // what follows the name: "--eclipse ID_OR_DATE [--catalog FILE]"
    QString summary; // one sentence: what the command does
    QList<QCommandLineOption> options;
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
