// What the windows say on the day: which row comes next, what the eclipse is doing now, what the
// place sees of each eclipse, whether speech can be heard, and what the clock panel explains.
#include "app/eclipse/EclipseVisibility.h"
#include "app/state/ClockExplanation.h"
#include "app/state/CountdownRowSpecs.h"
#include "app/state/PhaseStatus.h"
#include "app/state/RowEmphasis.h"
#include "app/state/SpeechCheck.h"
#include "platform/speech/RecordingSpeechSynthesizer.h"
#include "tests/support/BuiltInEclipse.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

struct Place {
    const char* name;
    double latitude, longitude, elevation;
};
const Place luxor{"Luxor", 25.6872, 32.6396, 89};
const Place madrid{"Madrid", 40.4168, -3.7038, 657};
const Place sydney{"Sydney", -33.8688, 151.2093, 58};
const Place albuquerque{"Albuquerque", 35.0844, -106.6504, 1619};

LocalCircumstances solve(const std::string& id, const Place& place) {
    const auto c = computeLocalCircumstances(builtInEclipse(id), place.latitude, place.longitude,
                                             place.elevation);
    EXPECT_TRUE(c) << id << " at " << place.name;
    return c.value_or(LocalCircumstances{});
}

std::vector<RowEmphasis> emphasisAt(const std::vector<RowSpec>& rows, Instant now) {
    return rowEmphasis(rows, now);
}

} // namespace

TEST(RowEmphasis, TheNextRowStandsOutAndReachedRowsAreDimmedAcrossTheContacts) {
    const LocalCircumstances c = solve("SE2027Aug02T", luxor);
    const std::vector<RowSpec> rows = rowSpecs(c, "en"); // c1, c2, max, c3, c4
    using E = RowEmphasis;
    const E past = E::past, next = E::next, later = E::later;
    const struct {
        Instant at;
        std::vector<E> expected;
    } cases[] = {
        {c.firstContact - Seconds(60), {next, later, later, later, later}},
        {c.firstContact, {past, next, later, later, later}}, // an instant reached is past
        {*c.secondContact - Seconds(0.1), {past, next, later, later, later}},
        {*c.secondContact + Seconds(1), {past, past, next, later, later}},
        {*c.thirdContact - Seconds(1), {past, past, past, next, later}},
        {c.fourthContact - Seconds(1), {past, past, past, past, next}},
        {c.fourthContact + Seconds(1), {past, past, past, past, past}},
    };
    for (const auto& t : cases)
        EXPECT_EQ(emphasisAt(rows, t.at), t.expected) << secondsSince1970(t.at);
    EXPECT_EQ(nextRowIndex(rows, c.fourthContact), std::nullopt);
}

TEST(PhaseStatus, SaysWhatTheEclipseIsDoingInBothLanguages) {
    const LocalCircumstances total = solve("SE2027Aug02T", luxor);
    const LocalCircumstances annular = solve("SE2023Oct14A", albuquerque);
    const LocalCircumstances partial = solve("SE2027Aug02T", madrid);
    const QTimeZone cairo("Africa/Cairo");
    const struct {
        const LocalCircumstances& c;
        Instant at;
        const char* english;
        const char* spanish;
    } cases[] = {
        {total, total.firstContact - Seconds(1), "", ""},
        {total, *total.secondContact - Seconds(724.5), "Partial eclipse — totality in 12m 04s",
         "Eclipse parcial — totalidad en 12m 04s"},
        {total, *total.thirdContact - Seconds(358.6), "Totality — ends in 5m 58s",
         "Totalidad — termina en 5m 58s"},
        {total, *total.thirdContact + Seconds(1), "Partial eclipse — ends in 1h 18m 05s",
         "Eclipse parcial — termina en 1h 18m 05s"},
        {annular, *annular.thirdContact - Seconds(42.9), "Annularity — ends in 42s",
         "Anularidad — termina en 42s"},
        {annular, *annular.secondContact - Seconds(61), "Partial eclipse — annularity in 1m 01s",
         "Eclipse parcial — anularidad en 1m 01s"},
        {partial, partial.maximumEclipse - Seconds(65.3), "Partial eclipse — maximum in 1m 05s",
         "Eclipse parcial — máximo en 1m 05s"},
        {partial, partial.maximumEclipse + Seconds(1), "Partial eclipse — ends in 1h 11m 28s",
         "Eclipse parcial — termina en 1h 11m 28s"},
        {total, total.fourthContact, "This eclipse is over — Monday, August 2, 2027",
         "Este eclipse ya terminó — lunes, 2 de agosto de 2027"},
    };
    for (const auto& t : cases) {
        EXPECT_EQ(phaseStatusText(t.c, t.at, cairo, "en"), QString::fromUtf8(t.english));
        EXPECT_EQ(phaseStatusText(t.c, t.at, cairo, "es"), QString::fromUtf8(t.spanish));
    }
    // Nothing to say where the Sun stays below the horizon.
    const LocalCircumstances night = solve("SE2027Aug02T", sydney);
    EXPECT_EQ(phaseStatusText(night, night.maximumEclipse, cairo, "en"), "");
}

TEST(PhaseStatus, ShortDurationsAreWholeSecondsTruncated) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{-3, "0s"},           {0, "0s"},          {42.99, "42s"},
                 {60, "1m 00s"},       {724.5, "12m 04s"}, {3724, "1h 02m 04s"},
                 {90061, "1d 01h 01m"}};
    for (const auto& t : cases)
        EXPECT_EQ(shortDurationText(t.seconds), t.text) << t.seconds;
}

TEST(EclipseVisibility, ThePickerSaysWhatEachPlaceSees) {
    const Instant before = instantFromSecondsSince1970(1767225600); // 2026-01-01
    const struct {
        const char* eclipse;
        Place place;
        const char* english;
        const char* spanish;
    } cases[] = {
        {"SE2027Aug02T", luxor, "total here", "total aquí"},
        {"SE2027Aug02T", madrid, "partial 88 %", "parcial 88 %"},
        {"SE2027Aug02T", sydney, "not visible", "no visible"}, // the Sun is down
        {"SE2026Aug12T", luxor, "not visible", "no visible"},  // the Sun has set
        // 99.9 % at the limit of the path with the Sun setting: never "100 %" without totality.
        {"SE2026Aug12T", madrid, "partial 99 %", "parcial 99 %"},
        {"SE2026Aug12T", sydney, "not visible", "no visible"}, // no eclipse there at all
        {"SE2023Oct14A", albuquerque, "past", "pasado"},
    };
    for (const auto& t : cases) {
        const EclipseVisibility seen =
            eclipseVisibility(builtInEclipse(t.eclipse), t.place.latitude, t.place.longitude,
                              t.place.elevation, before);
        EXPECT_EQ(visibilityText(seen, "en"), QString::fromUtf8(t.english))
            << t.eclipse << " " << t.place.name;
        EXPECT_EQ(visibilityText(seen, "es"), QString::fromUtf8(t.spanish))
            << t.eclipse << " " << t.place.name;
    }
    // Past once the last contact is: at the place, or where nothing is seen, the eclipse's end.
    const LocalCircumstances luxor2027 = solve("SE2027Aug02T", luxor);
    const auto at = [&](const char* id, const Place& place, Instant now) {
        return eclipseVisibility(builtInEclipse(id), place.latitude, place.longitude,
                                 place.elevation, now)
            .kind;
    };
    EXPECT_EQ(at("SE2027Aug02T", luxor, luxor2027.fourthContact - Seconds(1)),
              EclipseVisibility::Kind::total);
    EXPECT_EQ(at("SE2027Aug02T", luxor, luxor2027.fourthContact + Seconds(1)),
              EclipseVisibility::Kind::past);
    const Instant dayAfter = instantFromSecondsSince1970(1786579200); // 2026-08-13
    EXPECT_EQ(at("SE2026Aug12T", sydney, dayAfter), EclipseVisibility::Kind::past);
}

TEST(SpeechCheck, FollowsWhatBecomesOfEveryTextAndOfTheSample) {
    RecordingSpeechSynthesizer speech;
    SpeechCheck check(speech);
    QSignalSpy changed(&check, &SpeechCheck::failureChanged);
    QSignalSpy sample(&check, &SpeechCheck::sampleFinished);
    EXPECT_EQ(check.failure(), std::nullopt);

    speech.failure = SpeechFailure::noAudioOutput;
    check.check();
    EXPECT_EQ(check.failure(), SpeechFailure::noAudioOutput);
    check.speakSample("Sixty seconds to totality", "en-US");
    ASSERT_EQ(sample.count(), 1);
    EXPECT_EQ(sample[0][0].value<SpeechOutcome>(),
              SpeechOutcome::failed(SpeechFailure::noAudioOutput));
    EXPECT_EQ(speechSampleText(SpeechOutcome::failed(SpeechFailure::noAudioOutput), "en"),
              speechFailureText(SpeechFailure::noAudioOutput, "en"));

    // Sound came back: the next text that plays clears the warning.
    speech.failure.reset();
    speech.speak("5", "en-US");
    EXPECT_EQ(check.failure(), std::nullopt);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_NE(speechFailureText(SpeechFailure::synthesisFailed, "es"),
              speechFailureText(SpeechFailure::synthesisFailed, "en"));
}

TEST(ClockExplanation, SaysWhatWasMeasuredWhatItMeansAndHowToFixIt) {
    ClockReport synchronized;
    synchronized.synchronized = true;
    synchronized.estimatedErrorSeconds = 0.004;
    synchronized.maxErrorSeconds = 0.12;
    const ClockExplanation good = explainClock(synchronized, std::nullopt, false, "en");
    EXPECT_EQ(good.measured,
              QStringList({"Kernel: synchronized by a time service; estimated error ±4 ms, at "
                           "most ±120 ms.",
                           "No time server is set, so nothing has been measured over the "
                           "network."}));
    EXPECT_TRUE(good.fix.isEmpty());
    EXPECT_TRUE(good.commands.isEmpty());

    const ClockReport unsynchronized;
    const ClockExplanation bad = explainClock(unsynchronized, std::nullopt, false, "es");
    EXPECT_EQ(bad.measured.first(),
              "Núcleo: no sincronizado; ningún servicio de hora mantiene el reloj en hora.");
    EXPECT_TRUE(bad.meaning.startsWith("«No sincronizado» significa"));
    EXPECT_FALSE(bad.fix.isEmpty());
    EXPECT_EQ(bad.commands,
              QStringList({"sudo apt install systemd-timesyncd", "sudo timedatectl set-ntp true"}));

    ClockReport offset = synchronized;
    offset.offsetSeconds = -1.43;
    offset.source = "sntp pool.ntp.org";
    const ClockExplanation fast = explainClock(offset, QString("pool.ntp.org"), false, "en");
    EXPECT_EQ(fast.measured.last(),
              "Last measurement against pool.ntp.org: this clock is 1.4 s fast.");
    EXPECT_FALSE(fast.fix.isEmpty());
    EXPECT_NE(explainClock(offset, QString("pool.ntp.org"), true, "en").meaning, fast.meaning);
    EXPECT_TRUE(explainClock(offset, QString("pool.ntp.org"), true, "en").fix.isEmpty());

    offset.offsetSeconds.reset();
    offset.queryError = "no answer within 3 s";
    EXPECT_EQ(explainClock(offset, QString("pool.ntp.org"), false, "en").measured.last(),
              "Last measurement against pool.ntp.org failed: no answer within 3 s");
}
