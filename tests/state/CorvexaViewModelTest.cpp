/*
 * Drives the view model with settings held in memory, a clock moved by hand and a synthesizer that
 * records instead of speaking. A test stores its settings and sets the clock, builds the model,
 * then changes a setting, simulates an eclipse, corrects the clock or recomputes. It judges the
 * result by the planned announcements, the pending tasks, the texts spoken and the number of
 * stops. The order matters, because the model takes up the stored settings and plans its warnings
 * while it is being built. The last test needs no model and checks which contacts are warned of
 * from hand-made circumstances.
 */
#include "app/eclipse/EclipseCatalog.h"
#include "app/location/LocationStore.h"
#include "app/state/CorvexaViewModel.h"
#include "app/timing/EclipseAnnouncer.h"
#include "app/timing/FakeClock.h"
#include "app/timing/ShiftedClock.h"
#include "platform/settings/ValueSettingsStore.h"
#include "platform/speech/RecordingSpeechSynthesizer.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Dallas sees the total eclipse of 8 April 2024 (second contact near 18:40:44 UTC).
const ManualLocation dallas{"Dallas", 32.7767, -96.797, 139};
// About 44 s before second contact at Dallas, the base from which atDallas counts back.
const Instant beforeDallasTotality = instantFromSecondsSince1970(1712601600.0); // 18:40:00 UTC
const Instant morningOfTheEclipse = instantFromSecondsSince1970(1712570400.0);  // 10:00 UTC

double secondsFrom(Instant start, Instant instant) { return (instant - start).count(); }

// The settings and the clock are lent to the model as plain pointers. Models are locals of the
// test body, so they are gone before these members are destroyed.
struct ViewModelFixture : ::testing::Test {
    MemorySettingsStore settings;
    FakeClock clock{morningOfTheEclipse};
    // Borrowed: the synthesizer belongs to the model built last. It is replaced by each
    // makeViewModel call and must not be used once that model is gone.
    RecordingSpeechSynthesizer* speech = nullptr;

    std::unique_ptr<CorvexaViewModel> makeViewModel(
        std::optional<EclipseCatalogFile::LoadResult> catalog = EclipseCatalogFile::loadBuiltIn()) {
        auto synthesizer = std::make_unique<RecordingSpeechSynthesizer>();
        // Taken before the move below, which leaves the local pointer empty.
        speech = synthesizer.get();
        CorvexaViewModel::Environment environment;
        environment.settings = &settings;
        environment.clock = &clock;
        environment.synthesizer = std::move(synthesizer);
        environment.catalogFile = std::move(catalog);
        return std::make_unique<CorvexaViewModel>(std::move(environment));
    }

    // A view model at Dallas, in English, with the clock `lead` seconds before 18:40 UTC.
    std::unique_ptr<CorvexaViewModel> atDallas(double lead = 0) {
        // Stored before the model is built, as it reads them then. The eclipse is chosen by id, so
        // the result does not hang on which one the catalog would select for the current time.
        settings.setString("languageOverride", "English");
        settings.setData("manualLocation", *dallas.toJson());
        settings.setString("selectedEclipseID", "SE2024Apr08T");
        // A lead of 120 puts the clock at 18:38:00, some 164 s before second contact, early enough
        // for the one-minute phrase to be planned.
        clock.setNow(beforeDallasTotality - Seconds(lead));
        return makeViewModel();
    }

    // The cast is needed because announcer() is called on a model passed as const; the plan is
    // only read.
    static std::vector<QString> codes(const CorvexaViewModel& model) {
        std::vector<QString> result;
        for (const auto& a : const_cast<CorvexaViewModel&>(model).announcer().scheduledAnnouncements())
            result.push_back(a.languageCode);
        return result;
    }
};

VisibleEclipse visible(Instant start, Instant end, Instant greatest) {
    VisibleEclipse v;
    v.start = start;
    v.end = end;
    v.greatest = greatest;
    return v;
}

} // namespace

// At 10:00 UTC the eclipse of that day is still to come, so it is the one selected. With no place
// stored, the circumstances must match a direct computation for the built-in default place.
TEST_F(ViewModelFixture, FirstLaunchReadsDefaultsAndComputesForTheUpcomingEclipse) {
    auto model = makeViewModel();
    EXPECT_EQ(model->languageOverride(), LanguageOverride::automatic);
    EXPECT_TRUE(model->spokenWarningsEnabled());
    EXPECT_FALSE(model->downloadMapsInAdvance());
    EXPECT_FALSE(model->showBelowHorizonTimers());
    EXPECT_FALSE(model->isSimulated());

    const auto eclipse = model->catalog().selectedEclipse();
    ASSERT_TRUE(eclipse.has_value());
    EXPECT_EQ(eclipse->date, "2024-04-08");
    const ManualLocation home = LocationStore::builtInDefault();
    EXPECT_EQ(model->circumstances(), computeLocalCircumstances(*eclipse, home.latitude, home.longitude,
                                                               home.elevationMeters));
    // Reading the settings writes none of them back.
    for (const char* key : {"languageOverride", "spokenWarningsEnabled", "downloadMapsInAdvance",
                            "showBelowHorizonTimers"})
        EXPECT_FALSE(settings.hasValue(key)) << key;
}

// Absence and a value of the wrong type differ: a missing key means on, while a stored text such
// as "yes" counts as off.
TEST_F(ViewModelFixture, SpokenWarningsAreOnUnlessAFalseIsStored) {
    struct Case {
        std::function<void(SettingsStore&)> store;
        bool expected;
    };
    const Case cases[] = {
        {[](SettingsStore&) {}, true},
        {[](SettingsStore& s) { s.setBoolean("spokenWarningsEnabled", true); }, true},
        {[](SettingsStore& s) { s.setBoolean("spokenWarningsEnabled", false); }, false},
        {[](SettingsStore& s) { s.setString("spokenWarningsEnabled", "yes"); }, false},
    };
    for (const Case& c : cases) {
        // Clears what the case before left behind; the first case stores nothing and would
        // otherwise not see a missing key.
        settings.remove("spokenWarningsEnabled");
        c.store(settings);
        EXPECT_EQ(makeViewModel()->spokenWarningsEnabled(), c.expected);
    }
}

TEST_F(ViewModelFixture, StoredFalseKeepsWarningsSilentAtDallas) {
    settings.setBoolean("spokenWarningsEnabled", false);
    auto model = atDallas(120);
    // Shows first that Dallas does get a total eclipse, so the empty plan can come from the switch
    // alone and not from a lack of contacts.
    ASSERT_TRUE(model->circumstances().has_value());
    EXPECT_EQ(model->circumstances()->centralPhase, CentralPhaseKind::total);
    EXPECT_TRUE(model->announcer().scheduledAnnouncements().empty());
}

TEST_F(ViewModelFixture, PlansBothCentralPhaseWarningsAndReplansOnLanguageAndSwitch) {
    auto model = atDallas(120);
    const auto& c = *model->circumstances();
    auto& announcer = model->announcer();
    // Seven phrases lead to second contact (60, 10, 5, 4, 3, 2 and 1 s before) and six to third
    // contact (the same without the 60).
    ASSERT_EQ(announcer.scheduledAnnouncements().size(), 13u);
    EXPECT_EQ(announcer.scheduledAnnouncements().front().announcedInstant, *c.secondContact - Seconds(60));
    EXPECT_EQ(announcer.scheduledAnnouncements().back().announcedInstant, *c.thirdContact - Seconds(1));
    EXPECT_EQ(codes(*model), std::vector<QString>(13, "en-US"));

    // Building the model may already have stopped speech, so the count is compared with this
    // starting value. The language change must add exactly one stop.
    const int stops = speech->stopCount;
    model->setLanguageOverride(LanguageOverride::spanish);
    EXPECT_EQ(settings.string("languageOverride"), QString::fromUtf8("Español"));
    EXPECT_EQ(speech->stopCount, stops + 1);
    EXPECT_EQ(codes(*model), std::vector<QString>(13, "es-ES"));

    model->setSpokenWarningsEnabled(false);
    // A missing key could also read as false, so the presence of a stored value is checked apart
    // from the value itself.
    EXPECT_EQ(settings.hasValue("spokenWarningsEnabled"), true);
    EXPECT_FALSE(settings.boolean("spokenWarningsEnabled"));
    EXPECT_TRUE(announcer.scheduledAnnouncements().empty());
    EXPECT_EQ(announcer.pendingTaskCount(), 0);

    // Back on once the one-minute phrase has started: only what still lies ahead.
    clock.advance(Seconds(120 + 44 - 60));
    // The clock has moved 104 s of the 164 and stands about 60 s before second contact. A phrase
    // ends on its moment, so the one-minute phrase should have begun earlier; it is left out and
    // the 10 s phrase comes first.
    model->setSpokenWarningsEnabled(true);
    EXPECT_EQ(announcer.scheduledAnnouncements().size(), 12u);
    EXPECT_EQ(announcer.scheduledAnnouncements().front().announcedInstant, *c.secondContact - Seconds(10));
}

TEST_F(ViewModelFixture, MapAndBelowHorizonSettingsNeverTouchTheWarnings) {
    auto model = atDallas(120);
    // A copy, so that the comparison at the end sees any change made to the live plan.
    const auto planned = model->announcer().scheduledAnnouncements();
    const int stops = speech->stopCount;
    QSignalSpy changed(model.get(), &CorvexaViewModel::changed);

    model->setShowBelowHorizonTimers(true);
    model->setDownloadMapsInAdvance(true);
    EXPECT_TRUE(settings.boolean("showBelowHorizonTimers"));
    EXPECT_TRUE(settings.boolean("downloadMapsInAdvance"));
    // One signal for each setter: views are told, while the warnings stay as they were.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(speech->stopCount, stops);
    EXPECT_EQ(model->announcer().scheduledAnnouncements(), planned);
    EXPECT_EQ(model->announcer().pendingTaskCount(), 13);
}

TEST_F(ViewModelFixture, SimulatedEclipseSchedulesAtOnceAndRecomputeReturnsToRealPredictions) {
    settings.setString("languageOverride", "English");
    auto model = makeViewModel();
    // The simulated contacts are offsets from this moment: first contact lies a minute back and
    // totality runs from 75 s to 105 s ahead.
    const Instant now = clock.now();
    model->simulateTestEclipse();
    EXPECT_TRUE(model->isSimulated());
    const auto& simulated = *model->circumstances();
    EXPECT_EQ(simulated.secondContact, now + Seconds(75));
    EXPECT_EQ(simulated.thirdContact, now + Seconds(105));
    EXPECT_EQ(simulated.firstContact, now - Seconds(60));
    EXPECT_EQ(simulated.fourthContact, now + Seconds(165));
    EXPECT_EQ(simulated.maximumEclipse, now + Seconds(90));

    std::vector<double> announced;
    for (const auto& a : model->announcer().scheduledAnnouncements())
        announced.push_back(secondsFrom(now, a.announcedInstant));
    // Seconds from the start of the simulation: 75 - 60 = 15 and 75 - 10 = 65 for the beginning,
    // 105 - 10 = 95 and on to 104 for the end.
    EXPECT_EQ(announced, (std::vector<double>{15, 65, 70, 71, 72, 73, 74, 95, 100, 101, 102, 103, 104}));

    // Passes the moment at 15 s but stays well short of the next at 65 s, so one phrase has been
    // spoken.
    clock.advance(Seconds(20));
    EXPECT_EQ(speech->spoken.size(), 1); // the one-minute phrase

    model->locationStore().setLocation(dallas);
    // Setting the place does not recompute by itself. This call ends the simulation and replaces
    // both the circumstances and the planned warnings.
    model->recompute();
    EXPECT_FALSE(model->isSimulated());
    EXPECT_EQ(model->circumstances(),
              computeLocalCircumstances(*model->catalog().selectedEclipse(), dallas.latitude,
                                        dallas.longitude, dallas.elevationMeters));
    // Now 140 s after the start, beyond the last simulated moment at 104 s, so a warning left over
    // from the simulation would have been spoken.
    clock.advance(Seconds(120));
    EXPECT_EQ(speech->spoken.size(), 1); // the simulation's warnings were cancelled
}

// The simulated eclipse gives a full plan of 13 moments close at hand. The clock is then corrected
// in the middle of the first phrase, once by a real amount and once by a trifle.
TEST_F(ViewModelFixture, ClockCorrectionNeverCutsNorRepeatsAPhraseAndIgnoresNetworkNoise) {
    settings.setString("languageOverride", "English");
    auto model = makeViewModel();
    model->simulateTestEclipse();
    const auto announced = [&model] {
        std::vector<Instant> instants;
        for (const auto& a : model->announcer().scheduledAnnouncements())
            instants.push_back(a.announcedInstant);
        return instants;
    };
    const std::vector<Instant> planned = announced();
    ASSERT_EQ(planned.size(), 13u);

    // The phrase ends at 15 s, so at 14 s it is being spoken while its moment is still ahead. That
    // is the state in which a careless replan would cut it or start it again.
    clock.advance(Seconds(14)); // the one-minute phrase has started
    ASSERT_EQ(speech->spoken.size(), 1);
    const int stops = speech->stopCount;

    // A re-measurement that moves the clock back 2 s puts that phrase's start ahead again.
    model->setClockCorrection(Seconds(-2));
    EXPECT_EQ(model->clock().correction(), Seconds(-2));
    EXPECT_EQ(speech->stopCount, stops); // not cut
    EXPECT_EQ(announced(), planned);     // the same moments, the started one kept once
    // Thirteen were planned and one has started; a thirteenth task here would speak that phrase a
    // second time.
    EXPECT_EQ(model->announcer().pendingTaskCount(), 12);

    // The next one differs by network noise only: nothing moves.
    model->setClockCorrection(Seconds(-1.97));
    // The new value differs by 0.03 s and is dropped altogether: the earlier correction stays
    // exactly, not a mix of the two.
    EXPECT_EQ(model->clock().correction(), Seconds(-2));
    EXPECT_EQ(model->announcer().pendingTaskCount(), 12);
    EXPECT_EQ(speech->stopCount, stops);

    // 144 s on the raw clock is 142 s corrected, past the last moment at 104 s. All 13 phrases
    // have been spoken by then, the first of them once, with no further stop.
    clock.advance(Seconds(130));
    ASSERT_EQ(speech->spoken.size(), 13);
    EXPECT_EQ(speech->spoken.count(speech->spoken.first()), 1);
    EXPECT_EQ(speech->stopCount, stops);
}

// A new place or eclipse is announced through changed, but the circumstances stay those of the
// earlier choice until recompute is called. At least two signals are expected, since one change
// may emit more than one.
TEST_F(ViewModelFixture, NestedChangesAreForwardedWithoutRecomputing) {
    auto model = makeViewModel();
    const auto before = model->circumstances();
    QSignalSpy changed(model.get(), &CorvexaViewModel::changed);
    QSignalSpy recomputed(model.get(), &CorvexaViewModel::circumstancesChanged);
    model->locationStore().setLocation(dallas);
    model->catalog().setSelectedEclipseID(QString("SE2026Aug12T"));
    EXPECT_GE(changed.count(), 2);
    EXPECT_EQ(recomputed.count(), 0);
    EXPECT_EQ(model->circumstances(), before);
}

TEST_F(ViewModelFixture, EmptyCatalogLeavesNoCircumstancesAndNothingScheduled) {
    // A load that succeeded with no eclipses in it, as opposed to a load error.
    auto model = makeViewModel(EclipseCatalogFile::LoadResult(std::vector<EclipseElements>{}));
    EXPECT_FALSE(model->circumstances().has_value());
    // Even with nothing to plan, building the model stops speech once.
    EXPECT_EQ(speech->stopCount, 1);
    // The simulation works without a catalog; recomputing afterwards must clear its plan and leave
    // no circumstances behind.
    model->simulateTestEclipse();
    EXPECT_FALSE(model->announcer().scheduledAnnouncements().empty());
    model->recompute();
    EXPECT_FALSE(model->circumstances().has_value());
    EXPECT_TRUE(model->announcer().scheduledAnnouncements().empty());
}

// Totality lasts from 3600 s to 3800 s after t, with the maximum at 3700 s. Moving the sunrise
// through that span decides which of the two contacts gets a warning.
TEST(WarnedEvents, OnlyCentralContactsWithTheSunUp) {
    const Instant t = instantFromSecondsSince1970(1e9);
    LocalCircumstances total;
    total.firstContact = t;
    total.secondContact = t + Seconds(3600);
    total.maximumEclipse = t + Seconds(3700);
    total.thirdContact = t + Seconds(3800);
    total.fourthContact = t + Seconds(7200);
    total.centralPhase = CentralPhaseKind::total;

    // Sets the visibility and the visible span together so that they agree: what can be seen
    // starts at sunrise and ends at fourth contact.
    const auto risingAt = [&](Instant sunrise) {
        LocalCircumstances c = total;
        c.sunVisibility = SunVisibility::rises(sunrise);
        c.visibleOverride = visible(sunrise, c.fourthContact, c.maximumEclipse);
        return c;
    };
    LocalCircumstances partial = total;
    partial.centralPhase = CentralPhaseKind::none;
    // Without a central phase these contacts do not exist, so they are emptied rather than left
    // with times that contradict the phase.
    partial.secondContact.reset();
    partial.thirdContact.reset();
    LocalCircumstances below = total;
    below.sunVisibility = SunVisibility::belowHorizon();

    const auto events = [](const LocalCircumstances& c) {
        std::vector<Instant> instants;
        for (const WarnedEvent& e : warnedEvents(c))
            instants.push_back(e.event);
        return instants;
    };
    EXPECT_EQ(events(total), (std::vector<Instant>{*total.secondContact, *total.thirdContact}));
    // Compares addresses, not contents: the event must point to the one list that
    // totalityEndPhrases returns by reference.
    EXPECT_EQ(warnedEvents(total)[1].phrases, &totalityEndPhrases());
    // The Sun rises during totality: only the end is announced.
    EXPECT_EQ(events(risingAt(t + Seconds(3700))), std::vector<Instant>{*total.thirdContact});
    // Rising exactly at second contact still announces it.
    EXPECT_EQ(events(risingAt(*total.secondContact)).size(), 2u);
    // Both contacts before sunrise, the Sun down throughout, or no central phase: nothing.
    EXPECT_TRUE(events(risingAt(t + Seconds(4000))).empty());
    // Here the contact times are still set and the phase is total, so the Sun being down is what
    // silences both warnings.
    EXPECT_TRUE(events(below).empty());
    EXPECT_TRUE(events(partial).empty());
}
