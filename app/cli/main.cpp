// corvexa-cli: the eclipse engine without windows, for scripts, headless field computers and
// checks.
#include "BuildInfo.h"
#include "app/cli/CliCommand.h"
#include "platform/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace {

QList<CliCommand> allCommands() {
    QList<CliCommand> commands;
    commands += settingsCommands();
    commands += mapCommands();
    commands += placeCommands();
    commands += eclipseCommands();
    commands += timingCommands();
    commands += clockCommands();
    commands += pathCommands();
    commands += sequenceCommands();
    return commands;
}

QString usage(const QList<CliCommand>& commands) {
    QString text = QStringLiteral("Usage: corvexa-cli COMMAND [OPTIONS]\n\n"
                                  "Solar eclipse local circumstances, countdowns and settings "
                                  "without a window.\n\nCommands:\n");
    for (const CliCommand& command : commands)
        text += QStringLiteral("  %1\n").arg(command.synopsis);
    text += QStringLiteral("\nOptions:\n  -h, --help     show this help\n"
                           "  -v, --version  show the version\n");
    return text;
}

} // namespace

namespace Cli {

void error(const QString& line) {
    QTextStream(stderr) << line << '\n';
}

void print(const QString& line) {
    QTextStream(stdout) << line << '\n';
}

} // namespace Cli

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Tamberlyn");
    QCoreApplication::setApplicationName("Corvexa");
    QCoreApplication::setApplicationVersion(CORVEXA_VERSION_SHORT);

    const QList<CliCommand> commands = allCommands();
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty() || arguments[0] == "-h" || arguments[0] == "--help" ||
        arguments[0] == "help") {
        std::fputs(usage(commands).toUtf8().constData(), arguments.isEmpty() ? stderr : stdout);
        return arguments.isEmpty() ? 2 : 0;
    }
    if (arguments[0] == "-v" || arguments[0] == "--version") {
        Cli::print(QStringLiteral("corvexa-cli %1 (%2)").arg(CORVEXA_VERSION_SHORT, CORVEXA_VERSION_BUILD));
        return 0;
    }
    const QString name = arguments.takeFirst();
    for (const CliCommand& command : commands) {
        if (command.name != name)
            continue;
        // A settings file that cannot be used is said once, whatever the command.
        if (const QString problem = SettingsStore::standard().fileProblem(); !problem.isEmpty())
            Cli::error(QStringLiteral("settings: %1").arg(problem));
        return command.run(arguments);
    }
    Cli::error(QStringLiteral("corvexa-cli: unknown command \"%1\" (see corvexa-cli --help)").arg(name));
    return 2;
}
