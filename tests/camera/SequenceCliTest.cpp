// corvexa-cli sequence as a user meets it: the example scripts of docs/sequences checked, and
// rehearsed against loopback cameras with every shot on its instant.
#include "LoopbackCamera.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Appended to the commands that need contact times: the scripts place their commands relative to
// C2, which becomes a clock time once eclipse and place are known.
const QStringList luxor{QStringLiteral("--eclipse"), QStringLiteral("2027-08-02"),
                        QStringLiteral("--place"), QStringLiteral("Luxor, Egypt")};

struct Result {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Blocks until the tool ends or the timeout passes. A crash is turned into -1, which differs from
// the 0 and 2 the tests expect.
Result cli(const QStringList& arguments, int timeoutMilliseconds = 120000) {
    QProcess process;
    process.start(QStringLiteral(CORVEXA_CLI_PATH), arguments);
    process.waitForFinished(timeoutMilliseconds);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QString example(const QString& name) {
    return qEnvironmentVariable("CORVEXA_SOURCE_DIR") + QStringLiteral("/docs/sequences/") + name;
}

// A failed check is recorded but does not end the test, and the array may then be empty; callers
// that depend on its contents have to assert that themselves.
QJsonArray checked(const QString& file) {
    const Result result = cli(QStringList{QStringLiteral("sequence"), QStringLiteral("check"), file,
                                          QStringLiteral("--json")} +
                              luxor);
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString() << result.out.toStdString();
    return QJsonDocument::fromJson(result.out).array();
}

// Unix seconds with milliseconds as the fraction. The UTC offset in the string is taken into
// account, so the same moment written in two zones gives the same number.
double secondsOf(const QJsonValue& iso) {
    return QDateTime::fromString(iso.toString(), Qt::ISODateWithMs).toMSecsSinceEpoch() / 1000.0;
}

// Also called while the run is still writing. A log that does not exist yet gives an empty list,
// and a half-written line gives an empty object, which counts neither as a shot nor as a prompt.
QList<QJsonObject> logOf(const QString& path) {
    QList<QJsonObject> lines;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty())
                lines << QJsonDocument::fromJson(line).object();
    }
    return lines;
}

// The prefix covers single pictures and brackets alike, and leaves out commands such as
// sync_cameras and voice_prompt.
bool isShot(const QJsonObject& entry) {
    return entry.value(QStringLiteral("command")).toString().startsWith(QLatin1String("take_"));
}

// One example rehearsed in a window of the day: the rehearsal starts `lead` seconds before the
// instant `from` and is stopped (as Ctrl-C does) once `expected` commands have gone out.
struct Rehearsal {
    QString file;
    double from = 0; // Unix seconds on the eclipse day
    int expected = 0;
    bool countsPrompts = false; // what `expected` counts: prompts, or else shots
    // Set once the process has been told to end, so that later rounds of polling do not signal it
    // again.
    bool stopped = false;
    // Has to be filled in before start(), which measures the window from it.
    double c2 = 0;
    LoopbackCamera camera;
    QTemporaryDir folder;
    // Declared last and so destroyed first: should a test end early, the QProcess destructor kills
    // the run while its camera and log folder still exist.
    QProcess process;

    QString log() const { return folder.filePath(QStringLiteral("log.jsonl")); }

    void start(double lead) {
        // --rehearse takes minutes before the second contact. For a window opening at C2 − 8.5 s
        // with a lead of 15 s that is 23.5 / 60, passed as 0.3917; four decimals keep the rounding
        // within 3 ms.
        const double minutes = (c2 - from + lead) / 60.0;
        process.start(QStringLiteral(CORVEXA_CLI_PATH),
                      QStringList{QStringLiteral("sequence"), QStringLiteral("run"), file,
                                  QStringLiteral("--rehearse"), QString::number(minutes, 'f', 4),
                                  QStringLiteral("--camera"), camera.address(),
                                  QStringLiteral("--log"), log(), QStringLiteral("--no-speech")} +
                          luxor);
    }
    bool counts(const QJsonObject& entry) const {
        return countsPrompts ? entry.value(QStringLiteral("command")).toString() ==
                                   QLatin1String("voice_prompt")
                             : isShot(entry);
    }
    // Reads the whole log again each time. Skipped entries do not count, so commands before the
    // window cannot end the rehearsal too soon.
    int done() const {
        int count = 0;
        for (const QJsonObject& entry : logOf(log()))
            count += counts(entry) &&
                     entry.value(QStringLiteral("result")).toString() == QLatin1String("ok");
        return count;
    }
};

} // namespace

TEST(SequenceCli, CheckListsEveryCommandAsJsonAndNamesFaultsByLineAndColumn) {
    const QJsonArray commands = checked(example(QStringLiteral("totality-brackets.txt")));
    ASSERT_FALSE(commands.isEmpty());
    const QJsonObject first = commands.first().toObject();
    const QStringList keys = first.keys();
    // Compared as sets: the order of the keys does not matter, but a key too many fails as well as
    // one too few.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()),
              (QSet<QString>{"line", "command", "camera", "reference", "offsetSeconds", "instant",
                             "localTime", "description", "warnings"}));
    EXPECT_EQ(first.value("command").toString(), QStringLiteral("sync_cameras"));
    EXPECT_TRUE(first.value("camera").isNull());
    EXPECT_EQ(first.value("reference").toString(), QStringLiteral("C2"));
    EXPECT_EQ(first.value("offsetSeconds").toDouble(), -300);
    // Luxor keeps Egyptian summer time in August 2027: three hours ahead of UTC.
    EXPECT_TRUE(first.value("localTime").toString().endsWith(QLatin1String("+03:00")));
    // The two strings differ in their offset from UTC but must name the same moment.
    EXPECT_NEAR(secondsOf(first.value("localTime")), secondsOf(first.value("instant")), 0.001);
    for (const QString& name :
         {QStringLiteral("partial-phases.txt"), QStringLiteral("voice-prompts.txt")})
        EXPECT_FALSE(checked(example(name)).isEmpty()) << name.toStdString();

    QTemporaryDir folder;
    QFile bad(folder.filePath(QStringLiteral("bad.txt")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The first line is valid and must not be reported. In the second the ISO value is missing:
    // its "-" is the 50th character, counted from 1, hence 2:50 in the messages below.
    bad.write("take_picture, C2, -, 0:00:05, Main, 1/1000, 8, 100\n"
              "take_picture, C2, +, 0:00:05, Main, 1/1000, f/8, -\n");
    // Closing writes out the buffered text, which the tool started next has to find in the file.
    bad.close();
    const QStringList check{QStringLiteral("sequence"), QStringLiteral("check"), bad.fileName()};
    Result english = cli(check + luxor);
    EXPECT_EQ(english.exitCode, 2);
    // The whole error output is compared, so a second message or the folder in front of the file
    // name would fail.
    EXPECT_EQ(english.err, QByteArray("bad.txt:2:50: “-” is not an ISO value (100, 400, 1600)\n"));
    Result spanish =
        cli(check + luxor + QStringList{QStringLiteral("--language"), QStringLiteral("es")});
    EXPECT_EQ(spanish.exitCode, 2);
    EXPECT_EQ(spanish.err, QByteArray("bad.txt:2:50: «-» no es un valor ISO (100, 400, 1600)\n"));
    // A bad line never starts a run.
    Result run = cli({QStringLiteral("sequence"), QStringLiteral("run"), bad.fileName(),
                      QStringLiteral("--dry-run"), QStringLiteral("--no-speech")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.out.isEmpty());
}

TEST(SequenceCli, TheExamplesRehearseCleanlyAgainstLoopbackCameras) {
    // The second contact and a few instants of each example, from the check.
    const QJsonArray partial = checked(example(QStringLiteral("partial-phases.txt")));
    const QJsonArray totality = checked(example(QStringLiteral("totality-brackets.txt")));
    const QJsonArray voice = checked(example(QStringLiteral("voice-prompts.txt")));
    double c2 = 0;
    // C2 is not listed by itself; it is read off the prompt planned exactly on it, with an offset
    // of 0. Without such a prompt c2 stays 0 and the assertion below ends the test.
    for (const auto& value : voice) {
        const QJsonObject c = value.toObject();
        if (c.value("reference").toString() == QLatin1String("C2") &&
            c.value("offsetSeconds").toDouble() == 0)
            c2 = secondsOf(c.value("instant"));
    }
    ASSERT_GT(c2, 0);
    // Partial: the last bracket before totality (five shots).
    double lastBracket = 0;
    // Keeps the latest bracket entry that still lies before C2.
    for (const auto& value : partial) {
        const QJsonObject c = value.toObject();
        if (c.value("command").toString() == QLatin1String("take_bracket") &&
            secondsOf(c.value("instant")) < c2)
            lastBracket = std::max(lastBracket, secondsOf(c.value("instant")));
    }
    lastBracket -= 2;      // its first exposure comes a little earlier than its last
    int totalityShots = 0; // from the burst at C2 − 8 s to the inner-corona bracket
    for (const auto& value : totality) {
        // The window opens half a second before the burst, and rehearsal 1 begins its window at
        // the same C2 − 8.5 s. The two have to be changed together, or the expected number no
        // longer fits what is shot.
        const double at = secondsOf(value.toObject().value("instant"));
        if (value.toObject().value("command").toString().startsWith(QLatin1String("take_")) &&
            at >= c2 - 8.5 && at < c2 + 30)
            ++totalityShots;
    }
    int voicePrompts = 0; // C2 − 30 s to C2
    for (const auto& value : voice) {
        // Half a second of slack at both ends takes in the prompts planned exactly on C2 − 30 s
        // and on C2.
        const double at = secondsOf(value.toObject().value("instant"));
        if (at >= c2 - 30.5 && at <= c2 + 0.5)
            ++voicePrompts;
    }
    // Pins the count taken from the example, so that an edited script or a wrong C2 is noticed
    // before the long rehearsals start.
    ASSERT_EQ(voicePrompts, 4);

    // The three rehearse at the same time, each with its own camera process and log folder, so the
    // test waits about as long as the longest one.
    Rehearsal runs[3];
    runs[0].file = example(QStringLiteral("partial-phases.txt"));
    runs[0].from = lastBracket;
    runs[0].expected = 5;
    runs[1].file = example(QStringLiteral("totality-brackets.txt"));
    runs[1].from = c2 - 8.5;
    runs[1].expected = totalityShots;
    runs[2].file = example(QStringLiteral("voice-prompts.txt"));
    runs[2].from = c2 - 30.5;
    runs[2].expected = voicePrompts;
    // Set for this run alone, whose progress is measured by prompts instead of shots.
    runs[2].countsPrompts = true;
    for (Rehearsal& run : runs) {
        ASSERT_TRUE(run.camera.isListening());
        run.c2 = c2;
        // Time enough to start and connect on a loaded machine before the window opens.
        run.start(15);
    }
    QElapsedTimer waited;
    waited.start();
    // A limit for all three together; a rehearsal that never reaches its count is left to the
    // checks below.
    while (waited.elapsed() < 150000) {
        bool all = true;
        for (Rehearsal& run : runs) {
            if (!run.stopped && run.done() >= run.expected) {
                run.process.terminate(); // as Ctrl-C: the run stops and says so
                run.stopped = true;
            }
            // Ending takes a moment after terminate(), so the loop goes on until the processes
            // themselves are gone.
            all = all && run.process.state() == QProcess::NotRunning;
        }
        if (all)
            break;
        // QProcess notices the end of its child through the event loop; without this call state()
        // would go on saying that it runs.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    }
    for (Rehearsal& run : runs) {
        SCOPED_TRACE(run.file.toStdString());
        // Returns at once for a run that has already ended; it matters when the loop above ran out
        // of time.
        run.process.waitForFinished(10000);
        // A run stopped before its end exits with 1, unlike 0 for success and 2 for a faulty
        // script.
        EXPECT_EQ(run.process.exitCode(), 1) << run.process.readAllStandardError().toStdString();
        const QList<QJsonObject> log = logOf(run.log());
        std::vector<double> plannedShots;
        int ok = 0;
        for (const QJsonObject& entry : log) {
            const QString result = entry.value("result").toString();
            const QString message = entry.value("message").toString();
            // The script is far longer than the window, so skipped entries are expected, but for
            // two reasons alone: planned before the rehearsal began, or still to come when it was
            // stopped. A shot skipped for being late fails here.
            EXPECT_TRUE(result == QLatin1String("ok") ||
                        (result == QLatin1String("skipped") &&
                         (message == QLatin1String("before the run began") ||
                          message == QLatin1String("the run was stopped"))))
                << QJsonDocument(entry).toJson().toStdString();
            if (result != QLatin1String("ok"))
                continue;
            ok += run.counts(entry);
            EXPECT_TRUE(entry.value("rehearsal").toBool());
            const double planned = secondsOf(entry.value("planned"));
            const double sent = secondsOf(entry.value("sent"));
            if (isShot(entry)) {
                EXPECT_NEAR(sent, planned, 0.05) << QJsonDocument(entry).toJson().toStdString();
                plannedShots.push_back(planned);
            } else {
                // A prompt starts early enough to end on its moment.
                EXPECT_LT(sent, planned);
                // Bounds the head start: a prompt sent 5 s or more before its planned moment is
                // wrong too.
                EXPECT_GT(sent, planned - 5);
            }
        }
        // The run is stopped as soon as the count is seen, and nothing further may have gone out
        // before it reacted.
        EXPECT_EQ(ok, run.expected);
        // What the camera received: each InitiateCapture within 50 ms of its shot's plan.
        const auto captures = run.camera.operations(QStringLiteral("0x100E"));
        // Guards the indexing below. When the log holds no successful shot, the camera must have
        // received no capture either.
        ASSERT_EQ(captures.size(), plannedShots.size());
        // Captures are in the order of arrival, while the log need not be in the order of the
        // plan; sorting lets the i-th of one be compared with the i-th of the other.
        std::sort(plannedShots.begin(), plannedShots.end());
        // The log gives planned times on the machine's clock, with the rehearsal's shift taken
        // out, so they compare directly with the camera's Unix seconds.
        for (std::size_t i = 0; i < captures.size(); ++i)
            EXPECT_NEAR(captures[i].time, plannedShots[i], 0.05) << "shot " << i;
    }
}
