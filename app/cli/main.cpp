// corvexa-cli: the eclipse engine without windows, for scripts, headless field computers and checks.
#include "app/cli/CliCommand.h"
#include "app/cli/CliHelp.h"
#include "BuildInfo.h"
#include "platform/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <cstring>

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

int runCommand(const QList<CliCommand>& commands, QStringList arguments) {
    if (arguments.isEmpty() || arguments[0] == "-h" || arguments[0] == "--help" ||
        arguments[0] == "help") {
        // "help --man": the COMMANDS section of the manual page, which the build writes from it.
        if (arguments.size() == 2 && arguments[1] == "--man") {
            std::fputs(CliHelp::manualCommands(commands).toUtf8().constData(), stdout);
            return 0;
        }
        std::fputs(CliHelp::programHelp(commands).toUtf8().constData(),
                   arguments.isEmpty() ? stderr : stdout);
        return arguments.isEmpty() ? 2 : 0;
    }
    if (arguments[0] == "-v" || arguments[0] == "--version") {
        Cli::print(QStringLiteral("corvexa-cli %1 (%2)")
                       .arg(CORVEXA_VERSION_SHORT, CORVEXA_VERSION_BUILD));
        return 0;
    }
    const QString name = arguments.takeFirst();
    for (const CliCommand& command : commands) {
        if (command.name != name)
            continue;
        if (CliHelp::requested(command, arguments)) {
            Cli::print(CliHelp::commandHelp(command).chopped(1));
            return 0;
        }
        // A settings file that cannot be used is said once, whatever the command.
        if (const QString problem = SettingsStore::standard().fileProblem(); !problem.isEmpty())
            Cli::error(QStringLiteral("settings: %1").arg(problem));
        return command.run(arguments);
    }
    Cli::error(
        QStringLiteral("corvexa-cli: unknown command \"%1\" (see corvexa-cli --help)").arg(name));
    return 2;
}

// Whatever a command printed must have reached standard output: a full disk or a closed pipe is
// a failure (status 1 with one line), not a success with the output lost.
int withOutputChecked(int status) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return status;
    const int reason = errno;
    Cli::error(QStringLiteral("corvexa-cli: cannot write standard output: %1")
                   .arg(QString::fromLocal8Bit(std::strerror(reason))));
    return status == 0 ? 1 : status;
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

    return withOutputChecked(runCommand(allCommands(), app.arguments().mid(1)));
}
