#pragma once

#include "app/eclipse/EclipseCatalogFile.h"
#include "app/eclipse/solver/LocalCircumstances.h"
#include "app/state/text/LanguageOverride.h"

#include <QObject>
#include <memory>
#include <optional>

#include "app/timing/AnnouncementPhrase.h"

#include <vector>

#include "platform/speech/SpeechSynthesizer.h"

class Clock;
class CountdownEngine;
class EclipseAnnouncer;
class EclipseCatalog;
class LocationStore;
class SettingsStore;
class ShiftedClock;
class SpeechCheck;

// An event that gets spoken warnings, with the phrases that lead up to it.
struct WarnedEvent {
    Instant event;
    const std::vector<AnnouncementPhrase>* phrases;
    bool operator==(const WarnedEvent&) const = default;
};

// The central phase's beginning and end when they happen with the Sun up (ends of the visible
// part included); nothing for a partial eclipse or one entirely below the horizon.
std::vector<WarnedEvent> warnedEvents(const LocalCircumstances& circumstances);

// The one state object of the application: the catalog and its selection, the observing
// location, the circumstances computed for both, the user's four settings, the countdown clock
// and the spoken warnings. Created once before any window; main thread only.
//
// Every published value has its own signal, emitted after the value changed; `changed` is
// emitted after any of them and after any change of the catalog or the location store, so a
// view that only watches `changed` always redraws.
class CorvexaViewModel : public QObject {
    Q_OBJECT
public:
    // What the view model is built over. Null members take the process's own: the standard
    // settings store, the system clock, the platform's speech engine, the built-in catalog.
    struct Environment {
        SettingsStore* settings = nullptr;
        Clock* clock = nullptr;
        std::unique_ptr<SpeechSynthesizer> synthesizer;
        std::optional<EclipseCatalogFile::LoadResult> catalogFile;
    };

    static const QString languageOverrideKey;       // "languageOverride"
    static const QString spokenWarningsEnabledKey;  // "spokenWarningsEnabled"
    static const QString downloadMapsInAdvanceKey;  // "downloadMapsInAdvance"
    static const QString showBelowHorizonTimersKey; // "showBelowHorizonTimers"

    // The application's own: standard settings, system clock, default speech, built-in catalog.
    explicit CorvexaViewModel(QObject* parent = nullptr);
    explicit CorvexaViewModel(Environment environment, QObject* parent = nullptr);
    ~CorvexaViewModel() override;

    EclipseCatalog& catalog() { return *catalog_; }
    LocationStore& locationStore() { return *locationStore_; }
    CountdownEngine& countdownEngine() { return *countdownEngine_; }
    EclipseAnnouncer& announcer() { return *announcer_; }
    // Whether the announcer's speech can be heard.
    SpeechCheck& speechCheck() { return *speechCheck_; }

    const std::optional<LocalCircumstances>& circumstances() const { return circumstances_; }
    bool isSimulated() const { return isSimulated_; }
    // True while the selected eclipse is being rehearsed (rehearseThisEclipse).
    bool isRehearsal() const { return isRehearsal_; }
    // The clock of the countdowns and the warnings: the system clock shifted by a rehearsal and
    // by a clock correction, when there is one.
    ShiftedClock& clock() { return *shiftedClock_; }

    LanguageOverride languageOverride() const { return languageOverride_; }
    bool spokenWarningsEnabled() const { return spokenWarningsEnabled_; }
    bool downloadMapsInAdvance() const { return downloadMapsInAdvance_; }
    bool showBelowHorizonTimers() const { return showBelowHorizonTimers_; }
    // "Filters off" at second contact and "Filters on" at third, with the warnings; off unless
    // the user turns it on ("filterPrompts").
    bool filterPrompts() const { return filterPrompts_; }
    void setFilterPrompts(bool value);

    // Each setter stores the value at once; the language and the warnings switch also replan
    // the spoken warnings. The other two only announce the change.
    void setLanguageOverride(LanguageOverride value);
    void setSpokenWarningsEnabled(bool value);
    void setDownloadMapsInAdvance(bool value);
    void setShowBelowHorizonTimers(bool value);

    // The interface locale ("en" or "es") of the current override, evaluated afresh.
    QString interfaceLocale() const;

    // Circumstances for the selected eclipse at the in-use location, then the warnings for
    // them. Whoever changes the selection or the location calls it afterwards.
    void recompute();
    // Cancels every warning and schedules those that the current circumstances, language and
    // switch call for.
    void replanAnnouncements();
    // A made-up total eclipse whose central phase begins 75 s from now, to rehearse the
    // countdown and the warnings. The next recompute returns to real predictions.
    void simulateTestEclipse();
    // Runs the selected eclipse at the place in use with the clock shifted so that second
    // contact (or the maximum, where the eclipse is partial) comes `lead` from now: the rows,
    // the summary and the warnings are those of the day, with the day's real times. Nothing is
    // stored; the next recompute returns to real predictions. False, changing nothing, when
    // the place sees no eclipse.
    bool rehearseThisEclipse(Seconds lead = Seconds(180));
    // Seconds to add to the system clock to read true time, or none; countdowns and warnings
    // follow it at once, except that a correction within clockCorrectionTolerance of the one in
    // force changes nothing. Warnings already started are never cut or repeated.
    void setClockCorrection(std::optional<Seconds> correction);
    // Two measurements of one clock differ by this much through the network alone.
    static constexpr Seconds clockCorrectionTolerance{0.05};

signals:
    void changed();
    void circumstancesChanged();
    void isSimulatedChanged();
    void isRehearsalChanged();
    void languageOverrideChanged();
    void spokenWarningsEnabledChanged();
    void downloadMapsInAdvanceChanged();
    void showBelowHorizonTimersChanged();
    void filterPromptsChanged();

private:
    // Schedules the warnings the circumstances, language and switch call for.
    void scheduleAnnouncements();
    void setCircumstances(std::optional<LocalCircumstances> value);
    void setIsSimulated(bool value);
    void setIsRehearsal(bool value);

    SettingsStore& settings_;
    Clock& clock_;
    std::unique_ptr<ShiftedClock> shiftedClock_;
    std::unique_ptr<EclipseCatalog> catalog_;
    std::unique_ptr<LocationStore> locationStore_;
    std::optional<LocalCircumstances> circumstances_;
    bool isSimulated_ = false;
    bool isRehearsal_ = false;
    LanguageOverride languageOverride_ = LanguageOverride::automatic;
    bool spokenWarningsEnabled_ = true;
    bool downloadMapsInAdvance_ = false;
    bool showBelowHorizonTimers_ = false;
    bool filterPrompts_ = false;
    std::unique_ptr<CountdownEngine> countdownEngine_;
    std::unique_ptr<EclipseAnnouncer> announcer_;
    std::unique_ptr<SpeechCheck> speechCheck_; // listens to the announcer's synthesizer
};
