// corvexa-cli as a script meets it: every command's own help, manual pages that list what the
// programs accept, no stray warnings, and output that either arrives whole or fails loudly.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

struct Answer {
    int status;
    QString out;
    QString err;
};

Answer run(const QString& program, const QStringList& arguments,
           const QString& standardOutputFile = QString()) {
    QProcess process;
    if (!standardOutputFile.isEmpty())
        process.setStandardOutputFile(standardOutputFile);
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000)) << arguments.join(' ').toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

Answer cli(const QStringList& arguments, const QString& standardOutputFile = QString()) {
    return run(QStringLiteral(CORVEXA_CLI_PATH), arguments, standardOutputFile);
}

// "--eclipse", "--lat", … in a text.
QSet<QString> optionsIn(const QString& text) {
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z-]*"));
    QSet<QString> found;
    for (auto match = option.globalMatch(text); match.hasNext();)
        found.insert(match.next().captured());
    return found;
}

// The commands `corvexa-cli --help` lists.
QStringList commands() {
    const QString help = cli({"--help"}).out;
    const QString listed = help.section(QStringLiteral("Commands:\n"), 1).section("\n\n", 0, 0);
    QStringList names;
    for (const QString& line : listed.split('\n')) {
        if (line.startsWith(QLatin1String("  ")) && line.at(2) != ' ')
            names << line.mid(2).section(' ', 0, 0);
    }
    return names;
}

QString text(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// A calendar without its DTSTAMP lines, which tell when it was made.
QByteArray withoutStamps(const QByteArray& calendar) {
    QByteArray kept;
    for (const QByteArray& line : calendar.split('\n')) {
        if (!line.startsWith("DTSTAMP:"))
            kept += line + '\n';
    }
    return kept;
}

// How roff writes an option: "\-\-catalog".
QString roff(QString option) {
    return option.replace('-', QStringLiteral("\\-"));
}

} // namespace

TEST(CliHelp, EveryCommandAnswersHelpWithItsOwnUsageAndOptions) {
    const QStringList names = commands();
    for (const char* expected : {"catalog", "circumstances", "search", "reverse", "plan",
                                 "countdown", "ics", "clock", "path", "nearest", "maps",
                                 "check-update", "settings"})
        EXPECT_TRUE(names.contains(expected)) << expected;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        for (const char* flag : {"--help", "-h"}) {
            const Answer help = cli({name, flag});
            EXPECT_EQ(help.status, 0);
            EXPECT_EQ(help.err, "");
            ASSERT_TRUE(help.out.startsWith("Usage: corvexa-cli " + name + " "))
                << help.out.toStdString();
            // Every option of the usage line is described, and only those.
            const QString usage = help.out.section('\n', 0, 0);
            QSet<QString> described = optionsIn(help.out.section("\nOptions:\n", 1));
            described.remove("--help");
            EXPECT_EQ(optionsIn(usage), described) << help.out.toStdString();
        }
    }
    // A value that reads "--help" is a value, not a request for help.
    const Answer named = cli({"circumstances", "--name", "--help"});
    EXPECT_EQ(named.status, 2);
    EXPECT_FALSE(named.out.startsWith("Usage:"));
}

TEST(CliHelp, ManualPagesListEveryCommandAndOption) {
    const QString page = text(QStringLiteral(CORVEXA_MAN_DIR "/corvexa-cli.1"));
    for (const QString& name : commands()) {
        EXPECT_TRUE(page.contains("\\fB" + roff(name) + "\\fR")) << name.toStdString();
        QSet<QString> options = optionsIn(cli({name, "--help"}).out);
        options.remove("--help");
        for (const QString& option : options)
            EXPECT_TRUE(page.contains(roff(option)))
                << name.toStdString() << " " << option.toStdString();
    }
    const QString appPage = text(QStringLiteral(CORVEXA_SOURCE_DIR "/resources/man/corvexa.1"));
    const Answer appHelp = run(QStringLiteral(CORVEXA_APP_PATH), {"--help"});
    ASSERT_EQ(appHelp.status, 0);
    const QSet<QString> appOptions = optionsIn(appHelp.out);
    EXPECT_GE(appOptions.size(), 8);
    for (const QString& option : appOptions)
        EXPECT_TRUE(appPage.contains(roff(option))) << "corvexa.1 lacks " << option.toStdString();
}

TEST(CliHelp, CommandsWriteNoStrayWarnings) {
    const QStringList place{"--lat", "32.7767", "--lon", "-96.797"};
    for (const QStringList& arguments :
         QList<QStringList>{QStringList{"ics", "--eclipse", "2024-04-08"} + place,
                            QStringList{"plan", "--eclipse", "2024-04-08", "--json"} + place,
                            QStringList{"circumstances", "--eclipse", "2024-04-08"} + place,
                            QStringList{"nearest", "--eclipse", "2024-04-08"} + place,
                            {"search", "Dallas", "--all"},
                            {"catalog"}}) {
        const Answer answer = cli(arguments);
        EXPECT_EQ(answer.status, 0) << arguments.join(' ').toStdString();
        EXPECT_EQ(answer.err, "") << arguments.join(' ').toStdString();
    }
}

TEST(CliOutput, RegularFilesAreReplacedWholeSpecialFilesWrittenThroughFailuresSaid) {
    QTemporaryDir folder;
    const QStringList ics{"ics", "--eclipse", "2024-04-08", "--lat", "32.7767", "--lon", "-96.797"};
    const QByteArray expected = withoutStamps(cli(ics).out.toUtf8());
    ASSERT_TRUE(expected.startsWith("BEGIN:VCALENDAR"));

    // A regular file, there already or not, ends up holding the calendar and nothing else.
    const QString regular = folder.filePath("dallas.ics");
    for (int round = 0; round < 2; ++round) {
        const Answer answer = cli(ics + QStringList{"--output", regular});
        EXPECT_EQ(answer.status, 0) << answer.err.toStdString();
        EXPECT_EQ(withoutStamps(text(regular).toUtf8()), expected);
    }

    // A FIFO stays a FIFO, and its reader gets the whole calendar.
    const QString fifo = folder.filePath("pipe");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    QFuture<QByteArray> reader = QtConcurrent::run([fifo] {
        QFile pipe(fifo);
        return pipe.open(QIODevice::ReadOnly) ? pipe.readAll() : QByteArray("cannot open");
    });
    const Answer written = cli(ics + QStringList{"--output", fifo});
    EXPECT_EQ(written.status, 0) << written.err.toStdString();
    EXPECT_EQ(withoutStamps(reader.result()), expected);
    struct stat info = {};
    ASSERT_EQ(::stat(fifo.toLocal8Bit().constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));

    // A full disk, a directory, a full standard output: status 1 and one line that says so.
    const struct {
        QStringList arguments;
        QString standardOutput;
        const char* says;
    } failures[] = {
        {ics + QStringList{"--output", "/dev/full"}, QString(), "cannot write /dev/full"},
        {ics + QStringList{"--output", folder.path()}, QString(), "it is a directory"},
        {ics, "/dev/full", "cannot write standard output"},
        {{"catalog", "--json"}, "/dev/full", "cannot write standard output"},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.arguments.join(' ').toStdString());
        const Answer answer = cli(f.arguments, f.standardOutput);
        EXPECT_EQ(answer.status, 1);
        EXPECT_EQ(answer.err.count('\n'), 1) << answer.err.toStdString();
        EXPECT_TRUE(answer.err.contains(f.says)) << answer.err.toStdString();
    }
    EXPECT_TRUE(QFileInfo(folder.path()).isDir());
    ASSERT_EQ(::stat("/dev/full", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode)); // written through, never replaced
}
