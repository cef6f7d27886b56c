/*
 * Joins the selected eclipse and the location into local circumstances and plans the spoken
 * warnings from them. Countdowns and warnings run on one shifted clock, which carries both the
 * measured correction and the shift of a rehearsal. Besides the real eclipse there are two special
 * states, a simulated eclipse and a rehearsal; recompute() ends either and returns to the real
 * one. Changes that affect speech follow the same order: store the new value, cancel what was
 * planned, schedule again, then signal.
 */
#include "app/state/CorvexaViewModel.h"

#include "app/eclipse/EclipseCatalog.h"
#include "app/location/LocationStore.h"
#include "app/state/SettingsKeys.h"
#include "app/state/SpeechCheck.h"
#include "app/timing/Clock.h"
#include "app/timing/CountdownEngine.h"
#include "app/timing/EclipseAnnouncer.h"
#include "app/timing/ShiftedClock.h"
#include "platform/settings/SettingsStore.h"
#include "platform/speech/SpeechSynthesizer.h"

#include <cmath>

const QString CorvexaViewModel::languageOverrideKey = SettingsKeys::languageOverride;
const QString CorvexaViewModel::spokenWarningsEnabledKey = SettingsKeys::spokenWarningsEnabled;
const QString CorvexaViewModel::downloadMapsInAdvanceKey = SettingsKeys::downloadMapsInAdvance;
const QString CorvexaViewModel::showBelowHorizonTimersKey = SettingsKeys::showBelowHorizonTimers;

// With an empty environment the main constructor falls back to the standard settings, clock and
// speech.
CorvexaViewModel::CorvexaViewModel(QObject* parent) : CorvexaViewModel(Environment{}, parent) {}

CorvexaViewModel::CorvexaViewModel(Environment environment, QObject* parent)
    : QObject(parent),
      settings_(environment.settings ? *environment.settings : SettingsStore::standard()),
      clock_(environment.clock ? *environment.clock : Clock::standard()),
      shiftedClock_(std::make_unique<ShiftedClock>(clock_)) {
    catalog_ = environment.catalogFile
                   ? std::make_unique<EclipseCatalog>(settings_, *environment.catalogFile,
                                                      clock_.now())
                   : std::make_unique<EclipseCatalog>(settings_);
    locationStore_ = std::make_unique<LocationStore>(settings_);
    // The countdown and the announcer get the shifted clock, not clock_, so a correction or a
    // rehearsal moves both together.
    countdownEngine_ = std::make_unique<CountdownEngine>(*shiftedClock_);
    announcer_ = std::make_unique<EclipseAnnouncer>(
        *shiftedClock_, environment.synthesizer ? std::move(environment.synthesizer)
                                                : SpeechSynthesizer::createDefault());
    // Uses the announcer's synthesizer, so the announcer has to exist first.
    speechCheck_ = std::make_unique<SpeechCheck>(announcer_->synthesizer());

    // Reading the settings neither writes them back nor replans.
    languageOverride_ = LanguageOverride::read(settings_);
    // An absent key means on; only a stored false turns the warnings off.
    spokenWarningsEnabled_ =
        !settings_.hasValue(spokenWarningsEnabledKey) || settings_.boolean(spokenWarningsEnabledKey);
    downloadMapsInAdvance_ = settings_.boolean(downloadMapsInAdvanceKey);
    showBelowHorizonTimers_ = settings_.boolean(showBelowHorizonTimersKey);
    filterPrompts_ = settings_.boolean(SettingsKeys::filterPrompts);

    // Forward the nested objects' changes without recomputing: whoever changed them calls
    // recompute. Connections die with this object, so nothing outlives it.
    for (auto signal : {&EclipseCatalog::eclipsesChanged, &EclipseCatalog::selectedEclipseIDChanged})
        connect(catalog_.get(), signal, this, &CorvexaViewModel::changed);
    for (auto signal : {&LocationStore::locationChanged, &LocationStore::recentLocationsChanged,
                        &LocationStore::defaultChoiceChanged, &LocationStore::timeZoneChanged})
        connect(locationStore_.get(), signal, this, &CorvexaViewModel::changed);

    // Comes last because it needs the catalogue, the location, the announcer and the settings read
    // above.
    recompute();
}

CorvexaViewModel::~CorvexaViewModel() = default;

// The contacts worth a warning: those that exist and happen with the sun up. A partial eclipse
// without second and third contacts gives an empty list. The phrases are pointers to the shared
// lists, and scheduleAnnouncements() compares these addresses to tell the beginning of totality
// from its end.
std::vector<WarnedEvent> warnedEvents(const LocalCircumstances& c) {
    const auto visible = [&c](const std::optional<Instant>& t) { return t && c.sunIsUpAt(*t); };
    std::vector<WarnedEvent> events;
    if (visible(c.secondContact))
        events.push_back({*c.secondContact, &totalityBeginPhrases()});
    if (visible(c.thirdContact))
        events.push_back({*c.thirdContact, &totalityEndPhrases()});
    return events;
}

QString CorvexaViewModel::interfaceLocale() const { return languageOverride_.interfaceLocale(); }

void CorvexaViewModel::setLanguageOverride(LanguageOverride value) {
    // Stored before replanning, because scheduling reads the language from this member.
    languageOverride_ = value;
    settings_.setString(languageOverrideKey, value.rawText());
    replanAnnouncements();
    emit languageOverrideChanged();
    emit changed();
}

void CorvexaViewModel::setSpokenWarningsEnabled(bool value) {
    spokenWarningsEnabled_ = value;
    settings_.setBoolean(spokenWarningsEnabledKey, value);
    // This also serves to turn the warnings off: the planned ones are cancelled, and scheduling
    // then returns at once.
    replanAnnouncements();
    emit spokenWarningsEnabledChanged();
    emit changed();
}

// Has no bearing on speech, so unlike the setters above it does not replan.
void CorvexaViewModel::setDownloadMapsInAdvance(bool value) {
    downloadMapsInAdvance_ = value;
    settings_.setBoolean(downloadMapsInAdvanceKey, value);
    emit downloadMapsInAdvanceChanged();
    emit changed();
}

void CorvexaViewModel::setShowBelowHorizonTimers(bool value) {
    showBelowHorizonTimers_ = value;
    settings_.setBoolean(showBelowHorizonTimersKey, value);
    emit showBelowHorizonTimersChanged();
    emit changed();
}

void CorvexaViewModel::setFilterPrompts(bool value) {
    filterPrompts_ = value;
    settings_.setBoolean(SettingsKeys::filterPrompts, value);
    replanAnnouncements();
    emit filterPromptsChanged();
    emit changed();
}

// Signals even when the value is the same, and does not replan; callers see to the announcements
// themselves.
void CorvexaViewModel::setCircumstances(std::optional<LocalCircumstances> value) {
    circumstances_ = std::move(value);
    emit circumstancesChanged();
    emit changed();
}

void CorvexaViewModel::setIsSimulated(bool value) {
    // Staying silent when nothing changes lets recompute() reset the flag each time without
    // needless signals.
    if (isSimulated_ == value)
        return;
    isSimulated_ = value;
    emit isSimulatedChanged();
    emit changed();
}

void CorvexaViewModel::setIsRehearsal(bool value) {
    if (isRehearsal_ == value)
        return;
    isRehearsal_ = value;
    emit isRehearsalChanged();
    emit changed();
}

// Must be called after the eclipse or the location changes, since the constructor's connections
// only pass the signals on.
void CorvexaViewModel::recompute() {
    setIsSimulated(false);
    if (isRehearsal_) {
        // The clock goes back first and the countdown ticks on it, so that listeners to the
        // rehearsal flag already find real time.
        shiftedClock_->setRehearsalShift(Seconds(0));
        countdownEngine_->tick();
        setIsRehearsal(false);
    }
    const std::optional<EclipseElements> eclipse = catalog_->selectedEclipse();
    if (!eclipse) {
        setCircumstances(std::nullopt);
        // Without an eclipse the warnings of the previous one would otherwise still be spoken.
        announcer_->cancelAll();
        return;
    }
    const LocationStore::ObserverCoordinates at = locationStore_->observerCoordinates();
    setCircumstances(
        computeLocalCircumstances(*eclipse, at.latitude, at.longitude, at.elevationMeters));
    replanAnnouncements();
}

// Scheduling only adds, so the old plan has to go first or warnings would be doubled.
void CorvexaViewModel::replanAnnouncements() {
    announcer_->cancelAll();
    scheduleAnnouncements();
}

void CorvexaViewModel::scheduleAnnouncements() {
    if (!spokenWarningsEnabled_ || !circumstances_)
        return;
    // Read at planning time; a later change of language reaches the warnings through a new plan.
    const AppLanguage language = languageOverride_.effectiveLanguage();
    for (const WarnedEvent& warned : warnedEvents(*circumstances_)) {
        if (!filterPrompts_) {
            announcer_->schedule(warned.event, language, *warned.phrases);
            continue;
        }
        // A copy, because the phrase lists are shared and adding the filter prompt to the original
        // would repeat it with each plan.
        std::vector<AnnouncementPhrase> phrases = *warned.phrases;
        // The same address as totalityBeginPhrases() means second contact, where the filters come
        // off; otherwise it is third contact, where they go back on.
        phrases.push_back(warned.phrases == &totalityBeginPhrases() ? filtersOffPhrase()
                                                                    : filtersOnPhrase());
        announcer_->schedule(warned.event, language, phrases);
    }
}

// Shows a made-up total eclipse that is already in its partial phase, independent of catalogue and
// location. Counted from now, first contact was 60 s ago, second contact comes at 75 s, maximum at
// 90 s, third contact at 105 s and fourth at 165 s.
void CorvexaViewModel::simulateTestEclipse() {
    if (isRehearsal_) {
        shiftedClock_->setRehearsalShift(Seconds(0));
        countdownEngine_->tick();
        setIsRehearsal(false);
    }
    setIsSimulated(true);
    // Read after any rehearsal shift is undone; otherwise the contacts would lie on the rehearsed
    // day while the clock shows today.
    const Instant now = shiftedClock_->now();
    const Instant c2 = now + Seconds(75);
    const Instant c3 = c2 + Seconds(30);
    LocalCircumstances simulated;
    simulated.firstContact = now - Seconds(60);
    simulated.secondContact = c2;
    simulated.maximumEclipse = c2 + Seconds(15);
    simulated.thirdContact = c3;
    simulated.fourthContact = c3 + Seconds(60);
    simulated.magnitude = 1.05;
    simulated.centralPhase = CentralPhaseKind::total;
    simulated.sunAltitudeAtMaximum = 45.0;
    simulated.sunAzimuthAtMaximum = 0;
    simulated.sunAltitudeAtFirstContact = 0;
    simulated.sunAltitudeAtFourthContact = 0;
    simulated.sunVisibility = SunVisibility::aboveHorizon();
    simulated.moonToSunSize = 1.0;
    simulated.moonOffsetRight = 0;
    simulated.moonOffsetUp = 0;
    simulated.visibleOverride = std::nullopt;
    setCircumstances(simulated);
    replanAnnouncements();
}

bool CorvexaViewModel::rehearseThisEclipse(Seconds lead) {
    const std::optional<EclipseElements> eclipse = catalog_->selectedEclipse();
    // Both checks come before anything is changed, so a false return leaves the clock, the
    // circumstances and the warnings as they were.
    if (!eclipse)
        return false;
    const LocationStore::ObserverCoordinates at = locationStore_->observerCoordinates();
    std::optional<LocalCircumstances> day =
        computeLocalCircumstances(*eclipse, at.latitude, at.longitude, at.elevationMeters);
    if (!day)
        return false;
    setIsSimulated(false);
    // Where there is no second contact, as in a partial eclipse, the rehearsal leads up to the
    // maximum.
    const Instant target = day->secondContact.value_or(day->maximumEclipse);
    // The shift is measured on the corrected clock, so a rehearsal keeps any correction.
    const Instant trueNow = shiftedClock_->now() - shiftedClock_->rehearsalShift();
    // Chosen so that the shifted clock reads lead before the target. With true time 12:00:00,
    // second contact at 18:30:00 and a lead of 60 s, the shift is 6 h 29 min and the clock shows
    // 18:29:00. Taking the old shift out of trueNow keeps a second rehearsal from adding to the
    // first.
    shiftedClock_->setRehearsalShift(target - (trueNow + lead));
    countdownEngine_->tick();
    // Set directly, because setCircumstances() would emit changed while the rehearsal flag may
    // still be false.
    circumstances_ = std::move(day);
    emit circumstancesChanged();
    setIsRehearsal(true);
    replanAnnouncements();
    // Needed even after setIsRehearsal(), which is silent when a rehearsal was already running.
    emit changed();
    return true;
}

// An empty value means no correction. Small differences are ignored so that repeated measurements
// do not keep replanning the warnings, but an empty value removes whatever is set, however small:
// only a correction of exactly 0 returns early then.
void CorvexaViewModel::setClockCorrection(std::optional<Seconds> correction) {
    const Seconds value = correction.value_or(Seconds(0));
    const Seconds current = shiftedClock_->correction();
    if (correction ? std::abs((value - current).count()) < clockCorrectionTolerance.count()
                   : current == Seconds(0))
        return;
    shiftedClock_->setCorrection(value);
    countdownEngine_->tick();
    // Tasks wait on the system clock: move those that have not started; a phrase being spoken
    // ends as it began.
    announcer_->cancelPending();
    // Called directly, since replanAnnouncements() would begin with cancelAll() and not with the
    // milder cancelPending().
    scheduleAnnouncements();
    emit changed();
}
