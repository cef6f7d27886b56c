// Sequences run on real time against loopback cameras through libgphoto2: shots on the beat,
// their settings first, a camera that drops out and comes back, and one that dawdles without
// holding up the other. The machine may be loaded: only the shots' own margin (50 ms) is fixed.
#include "LoopbackCamera.h"

#include "app/sequence/run/CameraRig.h"
#include "app/sequence/run/SequenceRun.h"
#include "app/timing/Clock.h"
#include "app/timing/ShiftedClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// In seconds, and compared with absolute errors, so a shot that arrives 50 ms too early fails just
// as a late one does. The check of the log further down has its own limit in milliseconds and does
// not follow a change made here.
constexpr double margin = 0.05;

// The line number doubles as the shot's place in the script, counted from 1; fields not set here
// keep the defaults of PlannedCommand.
PlannedCommand shot(int line, Instant at, const std::string& camera, Exposure exposure) {
    PlannedCommand command;
    command.line = line;
    command.kind = ScriptCommandKind::takePicture;
    command.instant = at;
    command.camera = camera;
    command.exposure = exposure;
    return command;
}

// What the loopback camera stores for an exposure (the nearest of its own values).
qint64 storedShutter(double seconds) {
    // Keys are in seconds, values in units of 0.1 ms: 1/500 s is 2 ms, hence 20. The lookup
    // compares doubles exactly, which works because the tests write the same quotients; an
    // exposure missing from the table makes at() throw.
    static const std::map<double, qint64> known{{1.0 / 1000, 10}, {1.0 / 500, 20}, {1.0 / 250, 40}};
    return known.at(seconds);
}

// Errors keep their sign, while worst() and median() use magnitudes. Both give 0 when nothing
// arrived, so a test must also check the number of shots.
struct Arrivals {
    std::vector<double> errors; // arrival − plan, seconds
    double worst() const {
        double w = 0;
        for (double e : errors)
            w = std::max(w, std::abs(e));
        return w;
    }
    double median() const {
        std::vector<double> sorted;
        for (double e : errors)
            sorted.push_back(std::abs(e));
        std::sort(sorted.begin(), sorted.end());
        // For an even count this is the upper of the two middle values: with 20 shots, index 10,
        // the eleventh smallest.
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
};

// A run of a plan over rig cameras on the system clock, shifted by `rehearsal`.
struct LiveRun {
    ShiftedClock clock{Clock::standard()};
    CameraRig rig;
    QTemporaryDir folder;
    // Declared last so that it is destroyed first: the run was handed pointers to clock and rig
    // and logs into folder, which must all outlive it.
    std::unique_ptr<SequenceRun> run;

    explicit LiveRun(const QList<CameraRig::Camera>& cameras) { rig.setCameras(cameras); }

    // Polls each camera of the rig for up to 20 s while the event loop runs. A plan started
    // earlier could reach its first instants with no camera there.
    bool connected() {
        return waitFor(
            [this] {
                for (int i = 0; i < rig.count(); ++i) {
                    if (!rig.status(i).connected)
                        return false;
                }
                return true;
            },
            20000);
    }

    void start(std::vector<PlannedCommand> plan) {
        SequenceRun::Setup setup;
        setup.plan = std::move(plan);
        setup.clock = &clock;
        setup.cameras = &rig;
        setup.logPath = folder.filePath(QStringLiteral("log.jsonl"));
        // Read once, when the run starts, so a test that rehearses has to set the clock's shift
        // before calling start().
        setup.rehearsal = clock.rehearsalShift().count() != 0;
        run = std::make_unique<SequenceRun>(std::move(setup));
        run->start();
    }

    // False when the run is still going after the given time; the event loop keeps turning
    // meanwhile.
    bool finish(int milliseconds) {
        return waitFor([this] { return !run->isRunning(); }, milliseconds);
    }

    // The plan's instant of command i on the system clock.
    double systemPlanned(std::size_t i) const {
        // The plan is on the shifted clock, the loopback camera records Unix seconds of the
        // machine. With an offset of 40 days, 3456000 s are taken off before the two can be
        // compared.
        return secondsSince1970(run->plan()[i].instant) - clock.offset().count();
    }

    // A file that cannot be opened gives an empty list, which the size check of the caller then
    // reports. The newline at the end of the last entry leaves an empty piece after the split,
    // skipped here.
    QList<QJsonObject> log() const {
        QList<QJsonObject> lines;
        QFile file(folder.filePath(QStringLiteral("log.jsonl")));
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (!line.isEmpty())
                    lines << QJsonDocument::fromJson(line).object();
            }
        }
        return lines;
    }
};

} // namespace

TEST(CameraSequence, RehearsedShotsArriveOnTheirInstantsWithTheirSettingsFirst) {
    LoopbackCamera camera;
    ASSERT_TRUE(camera.isListening());
    LiveRun run({{camera.address(), {}}});
    ASSERT_TRUE(run.connected()) << run.rig.status(0).message;
    // A rehearsal: the plan is on the eclipse's day, 40 days ahead; the clock stands just before.
    run.clock.setRehearsalShift(Seconds(40 * 86400.0));
    // Taken after the shift is set; read before it, the instants would lie on today's date and 40
    // days in the past of the run's clock.
    const Instant first = run.clock.now() + Seconds(2);
    // Neighbouring shots differ in all three values, so settings left over from the shot before
    // show up as a mismatch. The cycle repeats every three shots: shot 3 is again 1/1000 s, f/8,
    // ISO 100.
    const Exposure exposures[] = {
        {1.0 / 1000, 8, 100}, {1.0 / 500, 5.6, 200}, {1.0 / 250, 11, 400}};
    std::vector<PlannedCommand> plan;
    for (int k = 0; k < 20; ++k)
        plan.push_back(shot(k + 1, first + Seconds(0.5 * k), "EOS R5", exposures[k % 3]));
    run.start(plan);
    ASSERT_TRUE(run.finish(40000));

    const auto ops = camera.operations();
    Arrivals arrivals;
    std::size_t shotIndex = 0;
    std::map<qint64, qint64> settings; // property → last value set
    // Replays the record in its order. Each 0x1016 overwrites the last value of its property, so
    // at a 0x100E the map holds what was in force when the shutter was released, and settings sent
    // too late do not count.
    for (const auto& op : ops) {
        if (op.operation == QLatin1String("0x1016") && op.value)
            settings[op.parameters.value(0)] = *op.value;
        if (op.operation != QLatin1String("0x100E"))
            continue;
        // Stops the test before a surplus capture would index past the end of the plan.
        ASSERT_LT(shotIndex, run.run->plan().size());
        const Exposure& exposure = run.run->plan()[shotIndex].exposure;
        // A property that was never set reads as 0 from the map and so fails against these nonzero
        // values.
        EXPECT_EQ(settings[0x500D], storedShutter(exposure.shutterSeconds)) << "shot " << shotIndex;
        // The f-number is stored in hundredths, 5.6 as 560; rounding absorbs a product that is not
        // quite whole.
        EXPECT_EQ(settings[0x5007], std::lround(exposure.fNumber * 100)) << "shot " << shotIndex;
        EXPECT_EQ(settings[0x500F], exposure.iso) << "shot " << shotIndex;
        arrivals.errors.push_back(op.time - run.systemPlanned(shotIndex));
        ++shotIndex;
    }
    EXPECT_EQ(shotIndex, 20u);
    EXPECT_LE(arrivals.worst(), margin) << "median " << arrivals.median();
    std::printf("CameraSequence: 20 shots, arrival error median %.1f ms, worst %.1f ms\n",
                arrivals.median() * 1000, arrivals.worst() * 1000);

    const QList<QJsonObject> log = run.log();
    ASSERT_EQ(log.size(), 20);
    for (const QJsonObject& line : log) {
        EXPECT_EQ(line.value(QStringLiteral("result")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(line.value(QStringLiteral("command")).toString(), QStringLiteral("take_picture"));
        // The plan asks for "EOS R5", but the log names the model that took the shot: the rig's
        // one camera serves it although the names differ.
        EXPECT_EQ(line.value(QStringLiteral("camera")).toString(),
                  QStringLiteral("Loopback Camera"));
        EXPECT_TRUE(line.value(QStringLiteral("rehearsal")).toBool());
        // Planned and sent on the machine's clock, a rehearsal's shift taken out.
        const QDateTime planned = QDateTime::fromString(
            line.value(QStringLiteral("planned")).toString(), Qt::ISODateWithMs);
        const QDateTime sent =
            QDateTime::fromString(line.value(QStringLiteral("sent")).toString(), Qt::ISODateWithMs);
        EXPECT_LE(std::abs(planned.msecsTo(sent)), 50 + 5)
            << line.value("planned").toString().toStdString();
    }
}

TEST(CameraSequence, ACameraThatDropsOutIsFoundAgainAndNeverFiresLate) {
    LoopbackCamera camera({QStringLiteral("--drop-after"), QStringLiteral("40")});
    ASSERT_TRUE(camera.isListening());
    LiveRun run({{camera.address(), {}}});
    ASSERT_TRUE(run.connected());
    const Instant first = run.clock.now() + Seconds(1.5);
    std::vector<PlannedCommand> plan;
    for (int k = 0; k < 16; ++k)
        plan.push_back(shot(k + 1, first + Seconds(0.5 * k), "any", {1.0 / 1000, 8, 100}));
    run.start(plan);
    ASSERT_TRUE(run.finish(40000));

    const auto ops = camera.operations();
    // Without a recorded drop the checks below would pass on an undisturbed run and prove nothing.
    ASSERT_TRUE(std::any_of(ops.begin(), ops.end(),
                            [](const auto& op) { return op.operation == QLatin1String("drop"); }));
    EXPECT_GE(camera.operations(QStringLiteral("connect")).size(), 2u) << "no reconnection";
    // Every shot that went out went out on time; the others were skipped or failed, and the
    // shots after the reconnection were taken.
    const auto& states = run.run->states();
    std::size_t fired = 0;
    for (const auto& op : camera.operations(QStringLiteral("0x100E"))) {
        // Match each arrival with the nearest planned instant.
        double best = 1e9;
        // Skipped shots leave gaps, so the n-th arrival need not belong to the n-th command.
        // Instants lie 0.5 s apart, ten times the margin, so an arrival within the margin fits
        // just one of them.
        for (std::size_t i = 0; i < plan.size(); ++i)
            best = std::min(best, std::abs(op.time - run.systemPlanned(i)));
        EXPECT_LE(best, margin);
        ++fired;
    }
    std::size_t ok = 0;
    for (const auto& state : states) {
        EXPECT_NE(state.result, SequenceRun::Result::pending);
        if (state.result == SequenceRun::Result::ok)
            ++ok;
    }
    // Ties the run's account to the camera's: a shot reported ok that never arrived, or one that
    // arrived but was reported otherwise, upsets the balance.
    EXPECT_EQ(ok, fired);
    // The last shot is planned 7.5 s after the first, so the camera has to be back and ready by
    // then.
    EXPECT_EQ(states.back().result, SequenceRun::Result::ok) << states.back().message.toStdString();
}

TEST(CameraSequence, ASlowCameraDoesNotHoldUpTheOther) {
    LoopbackCamera fast({QStringLiteral("--model"), QStringLiteral("Fast Camera")});
    LoopbackCamera slow({QStringLiteral("--model"), QStringLiteral("Slow Camera"),
                         QStringLiteral("--delay"), QStringLiteral("0.25")});
    ASSERT_TRUE(fast.isListening() && slow.isListening());
    LiveRun run({{fast.address(), {}}, {slow.address(), {}}});
    ASSERT_TRUE(run.connected());
    const Instant first = run.clock.now() + Seconds(1.5);
    std::vector<PlannedCommand> plan;
    for (int k = 0; k < 12; ++k) {
        // Each beat adds two commands for the same instant: index 2k for the fast camera, 2k + 1
        // for the slow one. The lower-case name still has to reach "Fast Camera", as the last
        // check shows.
        plan.push_back(
            shot(2 * k + 1, first + Seconds(0.5 * k), "fast camera", {1.0 / 1000, 8, 100}));
        plan.push_back(
            shot(2 * k + 2, first + Seconds(0.5 * k), "Slow Camera", {1.0 / 500, 8, 100}));
    }
    run.start(plan);
    ASSERT_TRUE(run.finish(40000));

    Arrivals fastArrivals;
    std::size_t k = 0;
    // The k-th capture belongs to plan index 2k, so the fourth is compared with index 6. This
    // pairing holds as long as the fast camera misses no shot, which the count below confirms.
    for (const auto& op : fast.operations(QStringLiteral("0x100E")))
        fastArrivals.errors.push_back(op.time - run.systemPlanned(2 * k++));
    EXPECT_EQ(k, 12u);
    EXPECT_LE(fastArrivals.worst(), margin);
    // The slow camera cannot keep up: what it could not take in time it skipped.
    for (std::size_t i = 1; i < plan.size(); i += 2) {
        // A failed or still pending command is not acceptable, however slow the camera is.
        const auto& state = run.run->states()[i];
        EXPECT_TRUE(state.result == SequenceRun::Result::ok ||
                    state.result == SequenceRun::Result::skipped)
            << state.message.toStdString();
        // A skipped command may carry no camera name, but if it has one it must be the slow
        // camera's: its shots are not passed to the other.
        EXPECT_EQ(state.camera.isEmpty() || state.camera == QLatin1String("Slow Camera"), true);
    }
    for (std::size_t i = 0; i < plan.size(); i += 2)
        EXPECT_EQ(run.run->states()[i].camera, QStringLiteral("Fast Camera"));
}
