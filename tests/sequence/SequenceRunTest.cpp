// A run on a fake clock: voice prompts and dry runs, whose timing the main thread keeps.
#include "app/sequence/run/SequenceRun.h"
#include "app/sequence/run/SequenceTexts.h"
#include "app/timing/EclipseAnnouncer.h"
#include "app/timing/FakeClock.h"
#include "app/timing/ShiftedClock.h"
#include "platform/speech/RecordingSpeechSynthesizer.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Camera and exposure are the same for each command, so a test varies just the line, the kind and
// the instant.
PlannedCommand command(int line, ScriptCommandKind kind, Instant at) {
    PlannedCommand c;
    c.line = line;
    c.kind = kind;
    c.instant = at;
    c.camera.assign(1, 'A'); // (assigning a literal trips a false -Wrestrict in GCC 12)
    c.exposure = {1.0 / 1000, 8, 100};
    return c;
}

PlannedCommand prompt(int line, Instant at, VoicePrompt voice) {
    PlannedCommand c = command(line, ScriptCommandKind::voicePrompt, at);
    c.voice = voice;
    return c;
}

// The order of the members matters: clock is built on base and logPath from folder, so both
// sources are declared first. A run gets pointers to clock and speech and must be destroyed before
// the fixture, which a local unique_ptr in the test body ensures.
struct RunFixture : ::testing::Test {
    FakeClock base;
    ShiftedClock clock{base};
    RecordingSpeechSynthesizer speech;
    QTemporaryDir folder;
    QString logPath = folder.filePath(QStringLiteral("log.jsonl"));

    std::unique_ptr<SequenceRun> make(std::vector<PlannedCommand> plan) {
        SequenceRun::Setup setup;
        setup.plan = std::move(plan);
        setup.clock = &clock;
        setup.speech = &speech;
        setup.language = AppLanguage::spanish;
        setup.logPath = logPath;
        return std::make_unique<SequenceRun>(std::move(setup));
    }

    // Reads one JSON object per line. A missing file gives an empty list, so a test can ask for
    // the log before a run has written one.
    QList<QJsonObject> log() const {
        QList<QJsonObject> lines;
        QFile file(logPath);
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    lines << QJsonDocument::fromJson(line).object();
        }
        return lines;
    }
};

} // namespace

TEST_F(RunFixture, VoicePromptsArePlannedLikeTheWarnings) {
    const Instant now = base.now();
    const VoicePrompt inTen{VoicePrompt::Kind::eventIn, VoicePrompt::Event::c2, 10,
                            VoicePrompt::Unit::second};
    const QString words = SequenceTexts::spokenPrompt(inTen, QStringLiteral("es"));
    EXPECT_EQ(words, QStringLiteral("Segundo contacto en 10 segundos"));
    // This prompt gets a measured length; the other one has none and is timed from the estimated
    // speaking rate instead.
    speech.lengths[words] = 2.25; // as the synthesizer measured it
    const VoicePrompt filtersOff{VoicePrompt::Kind::filtersOff};
    auto run =
        make({prompt(3, now + Seconds(30), inTen), prompt(4, now + Seconds(60), filtersOff)});
    run->start();

    // The same plan the announcer makes for a warning due at that moment.
    const auto expected = planAnnouncements(
        now + Seconds(30), AppLanguage::spanish,
        {AnnouncementPhrase{0, [&](AppLanguage) { return words; }}}, now,
        EclipseAnnouncer::estimatedWordsPerMinute, [&](const QString& text, const QString& code) {
            return speech.audibleSeconds(text, code);
        });
    const Instant speakAt = expected.front().speakAt;
    // The prompt is to end at its moment, not begin there, so it starts at 30 − 2.25 = 27.75 s.
    EXPECT_EQ((speakAt - now).count(), 30 - 2.25);
    base.setNow(speakAt - Seconds(0.01));
    EXPECT_TRUE(speech.spoken.isEmpty());
    base.setNow(speakAt);
    ASSERT_EQ(speech.spoken.size(), 1);
    EXPECT_EQ(speech.spoken.front().text, words);
    // The words are looked up under es, but the synthesizer is asked for es-ES.
    EXPECT_EQ(speech.spoken.front().languageCode, QStringLiteral("es-ES"));
    // Two words at 155 a minute: begun 60/155·2 s before its moment.
    base.setNow(now + Seconds(60) - Seconds(2 * 60.0 / 155));
    ASSERT_EQ(speech.spoken.size(), 2);
    EXPECT_EQ(speech.spoken.back().text, QStringLiteral("Fuera filtros"));
    // The run is over once the last prompt has begun, about 0.77 s before the instant it was
    // planned for.
    EXPECT_FALSE(run->isRunning());
    EXPECT_EQ(run->problemCount(), 0);
    // Read while the run object still exists, so its lines must have reached the file already.
    const auto lines = log();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].value(QStringLiteral("command")).toString(), QStringLiteral("voice_prompt"));
    EXPECT_EQ(lines[0].value(QStringLiteral("line")).toInt(), 3);
    EXPECT_EQ(lines[0].value(QStringLiteral("result")).toString(), QStringLiteral("ok"));
}

TEST_F(RunFixture, ADryRunCarriesOutEachCommandAtItsInstantAndSkipsWhatIsPast) {
    const Instant now = base.now();
    auto run = make({command(1, ScriptCommandKind::takePicture, now - Seconds(5)),
                     command(2, ScriptCommandKind::takePicture, now + Seconds(10)),
                     command(3, ScriptCommandKind::syncCameras, now + Seconds(20)),
                     command(4, ScriptCommandKind::takePicture, now + Seconds(30))});
    run->start();
    EXPECT_EQ(run->states()[0].result, SequenceRun::Result::skipped);
    // An index into states(), counted from 0: the skipped command is passed over, which leaves the
    // second one as next.
    EXPECT_EQ(run->nextCommand(), 1u);
    base.setNow(now + Seconds(10));
    EXPECT_EQ(run->states()[1].result, SequenceRun::Result::ok);
    EXPECT_EQ(run->states()[1].sent, now + Seconds(10));
    // A stalled machine: the command's moment goes by and it is skipped, not carried out late.
    base.jump(Seconds(20 + 0.2 - 10));
    // The time is now 20.2 s, 0.2 s past the third command. The jump went over its instant in one
    // step, and the zero advance adds no time of its own.
    base.advance(Seconds(0));
    EXPECT_EQ(run->states()[2].result, SequenceRun::Result::skipped);
    // The clock is corrected by 4 s: what is still to come moves with it.
    clock.setCorrection(Seconds(4));
    run->clockChanged();
    // With the clock corrected to run 4 s ahead of base, the command planned for 30 s falls due
    // when base reads 26 s.
    base.setNow(now + Seconds(30 - 4));
    EXPECT_EQ(run->states()[3].result, SequenceRun::Result::ok);
    EXPECT_FALSE(run->isRunning());
    EXPECT_EQ(run->problemCount(), 1); // the late one; the one before the start does not count
}

TEST_F(RunFixture, StoppingSkipsWhatIsLeftAndNothingHappensBeforeStart) {
    const Instant now = base.now();
    auto run = make({command(1, ScriptCommandKind::takePicture, now + Seconds(1)),
                     prompt(2, now + Seconds(20), {VoicePrompt::Kind::event})});
    // This run is made but not started, and time goes past both its commands: without start() it
    // neither speaks nor logs.
    base.setNow(now + Seconds(30));
    EXPECT_TRUE(speech.spoken.isEmpty());
    EXPECT_TRUE(log().isEmpty());

    // Base already stands at 30 s, so this plan uses 40 and 50 s. Commands already in the past
    // would be skipped by start() and would show nothing about stop().
    auto second = make({command(1, ScriptCommandKind::takePicture, now + Seconds(40)),
                        prompt(2, now + Seconds(50), {VoicePrompt::Kind::event})});
    second->start();
    second->stop();
    base.setNow(now + Seconds(60));
    EXPECT_TRUE(speech.spoken.isEmpty());
    for (const auto& state : second->states()) {
        EXPECT_EQ(state.result, SequenceRun::Result::skipped);
        EXPECT_EQ(state.message, QStringLiteral("the run was stopped"));
    }
}
