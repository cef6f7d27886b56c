// corvexa-cli clock: whether the system clock can be trusted for a countdown.
#include "app/cli/CliCommand.h"
#include "app/cli/CliFormat.h"
#include "app/cli/CliOptions.h"
#include "app/state/ClockCheck.h"
#include "platform/settings/SettingsStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>
#include <string>

namespace {

const QCommandLineOption serverOption(
    QStringLiteral("server"),
    QStringLiteral("Ask this SNTP server (default: the setting timeServer; none: no query)."),
    QStringLiteral("HOST[:PORT]"));
const QCommandLineOption jsonOption = Cli::jsonOption();
// Shared by the parser in runClock and the entry that clockCommands hands out, so an option added
// here reaches both.
const QList<QCommandLineOption> clockOptions{serverOption, jsonOption};

// The JSON name of why the last measurement gave no offset; null when it gave one.
const char* problemName(ClockProblem problem) {
    switch (problem) {
    case ClockProblem::none:
        return nullptr;
    case ClockProblem::failed:
        return "failed";
    case ClockProblem::noAnswer:
        return "noAnswer";
    case ClockProblem::notSynchronized:
        return "notSynchronized";
    case ClockProblem::implausible:
        return "implausible";
    }
    // The switch has no default, which lets a compiler warn when a new enumerator is not handled.
    // A value outside the enumerators ends here and is written as null, like none.
    return nullptr;
}

// Returns 2 when the options are refused, 1 when the measurement left a query error, else 0. A
// clock that the kernel calls unsynchronized does not change the status, so a script has to read
// that from the output.
int runClock(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(clockOptions);
    if (!Cli::parseOptions(parser, QStringLiteral("clock"), arguments))
        return 2;

    ClockCheck check(SettingsStore::standard());
    int status = 0;
    QEventLoop loop;
    // Connected before a measurement starts. Quitting a loop that is not yet running has no
    // effect, so the wait below relies on the signal arriving after exec() has begun.
    QObject::connect(&check, &ClockCheck::measurementFinished, &loop, &QEventLoop::quit);
    // A server first (given or set); else the GPS receiver of the position source, if any.
    if (check.measure(parser.value(serverOption)) || check.measureReceiver()) {
        // The receiver is asked only when measure() returns false. When both return false there is
        // no wait, and the report is printed as it stands.
        loop.exec();
        // A query error does not end the command: the report is still printed below, so status 1
        // can come with full output.
        if (!check.report().queryError.isEmpty()) {
            Cli::error(QStringLiteral("corvexa-cli clock: ") + check.report().queryError);
            status = 1;
        }
    }

    const ClockReport& report = check.report();
    if (!parser.isSet(jsonOption)) {
        Cli::print(clockStatusText(report, false, QStringLiteral("en")).text);
        Cli::print(QStringLiteral("kernel: %1, estimated error %2 s, maximum error %3 s")
                       .arg(report.synchronized ? QStringLiteral("synchronized")
                                                : QStringLiteral("not synchronized"))
                       .arg(report.estimatedErrorSeconds)
                       .arg(report.maxErrorSeconds));
        // Without a measured offset the text form leaves this line out, while the JSON form keeps
        // the key with null.
        if (report.offsetSeconds)
            Cli::print(
                QStringLiteral("offset %1 s (%2)").arg(*report.offsetSeconds).arg(report.source));
        return status;
    }
    // Every key is written in each case, so a reader can rely on the same set; only offsetSeconds
    // and problem can turn into null here.
    std::string out = "{\"synchronized\":";
    out += report.synchronized ? "true" : "false";
    out += ",\"estimatedErrorSeconds\":";
    CliFormat::appendJsonNumber(out, report.estimatedErrorSeconds);
    out += ",\"maxErrorSeconds\":";
    CliFormat::appendJsonNumber(out, report.maxErrorSeconds);
    out += ",\"offsetSeconds\":";
    if (report.offsetSeconds)
        CliFormat::appendJsonNumber(out, *report.offsetSeconds);
    else
        out += "null";
    out += ",\"source\":";
    CliFormat::appendJsonString(out, report.source.toStdString());
    out += ",\"problem\":";
    if (const char* problem = problemName(report.problem))
        CliFormat::appendJsonString(out, problem);
    else
        out += "null";
    out += "}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return status;
}

} // namespace

// clockOptions is built during static initialization, so this must not be called from another
// file's static initializer.
QList<CliCommand> clockCommands() {
    return {{QStringLiteral("clock"), QStringLiteral("[--server HOST[:PORT]] [--json]"),
             QStringLiteral("Whether the system clock is right: the kernel's status, and the "
                            "offset measured against a time server (only when one is given or "
                            "set) or an NMEA receiver."),
             clockOptions, runClock}};
}
