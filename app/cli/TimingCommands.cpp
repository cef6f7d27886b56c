// corvexa-cli plan and countdown: the spoken-warning plan and a live countdown in a terminal,
// for scripts and for headless field computers.
#include "app/cli/CliCommand.h"
#include "app/cli/CliFormat.h"
#include "app/cli/CliOptions.h"
#include "app/cli/CliPlace.h"
#include "app/cli/CliSession.h"
#include "app/cli/PlaceOption.h"
#include "app/eclipse/EclipseCatalog.h"
#include "app/export/SafeFile.h"
#include "app/eclipse/EclipseCatalogFile.h"
#include "app/location/LocationStore.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/ClockCheck.h"
#include "app/state/CountdownRowSpecs.h"
#include "app/state/EclipseCalendar.h"
#include "app/state/StayAwake.h"
#include "app/state/text/Localized.h"
#include "app/timing/Clock.h"
#include "app/timing/CountdownEngine.h"
#include "app/timing/EclipseAnnouncer.h"
#include "app/timing/FakeClock.h"
#include "app/timing/ShiftedClock.h"
#include "app/timing/TimeTexts.h"
#include "core/places/SharedGazetteer.h"
#include "platform/awake/SleepInhibitor.h"
#include "platform/settings/ValueSettingsStore.h"
#include "platform/speech/EspeakSpeechSynthesizer.h"
#include "platform/speech/RecordingSpeechSynthesizer.h"
#include "platform/speech/SpeechSynthesizer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSet>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// The same objects are added to a parser and later asked for with isSet() or value(), which keeps
// the names from drifting apart. They must stay above the option lists, which copy them: constants
// in one source file are initialized from top to bottom.
const QCommandLineOption eclipseOption = CliSession::eclipseOption();
const QCommandLineOption latitudeOption = Cli::latitudeOption();
const QCommandLineOption longitudeOption = Cli::longitudeOption();
const QCommandLineOption elevationOption = Cli::elevationOption();
const QCommandLineOption placeOption = Cli::placeOption();
const QCommandLineOption simulateOption = CliSession::simulateOption();
const QCommandLineOption rehearseOption = CliSession::rehearseOption();
const QCommandLineOption languageOption = CliSession::languageOption();
const QCommandLineOption jsonOption = Cli::jsonOption();
const QCommandLineOption catalogOption = Cli::catalogOption();
const QCommandLineOption noSpeechOption = CliSession::noSpeechOption();

using CliSession::applyChoices;
using CliSession::Choices;
using CliSession::loadCatalogOption;
using CliSession::parseChoices;
using CliSession::QuitOnSignal;
using CliSession::ScratchSettingsStore;

const QList<QCommandLineOption> planOptions{
    eclipseOption,  latitudeOption, longitudeOption, elevationOption, placeOption,
    simulateOption, rehearseOption, languageOption,  jsonOption,      catalogOption};

// Builds a model on a clock stopped at one instant, applies the choices from the command line and
// prints the announcements that model has scheduled. Refused options, catalog or choices end with
// 2.
int runPlan(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(planOptions);
    const QString command = QStringLiteral("plan");
    const std::optional<Choices> choices = parseChoices(parser, command, arguments);
    if (!choices)
        return 2;

    // One instant for the whole plan, so that "now" is exactly the one the plan was made at.
    const Instant now = Clock::standard().now();
    // The clock and the settings are handed over as plain pointers, so both are declared before
    // the model and are destroyed after it.
    FakeClock frozen(now);
    ScratchSettingsStore settings(SettingsStore::standard());
    CorvexaViewModel::Environment environment;
    environment.settings = &settings;
    environment.clock = &frozen;
    // Measures with the synthesis that would speak; the frozen clock never lets it play.
    environment.synthesizer = std::make_unique<EspeakSpeechSynthesizer>();
    // Has to run before the model is made, because the environment is moved into the model on the
    // next step.
    if (!loadCatalogOption(parser, environment))
        return 2;
    CorvexaViewModel model(std::move(environment));
    if (!applyChoices(model, *choices, parser.isSet(simulateOption), command))
        return 2;

    // A rehearsal plans on the day's instants; the plan tells when it happens on this machine.
    std::vector<PlannedAnnouncement> planned = model.announcer().scheduledAnnouncements();
    // The list is a copy, so shifting it leaves the announcer's own plan alone. With a shift of
    // 3600 seconds, an announcement planned for 18:00:00 is printed as 17:00:00. Both instants
    // move together, which keeps the gap between them.
    const Seconds shift = model.clock().rehearsalShift();
    for (PlannedAnnouncement& a : planned) {
        a.speakAt -= shift;
        a.announcedInstant -= shift;
    }
    // The plain text leaves out the duration and whether it was measured; only the JSON form
    // carries those two.
    if (!parser.isSet(jsonOption)) {
        Cli::print(QStringLiteral("now %1").arg(CliFormat::isoUtcText(now)));
        for (const PlannedAnnouncement& a : planned) {
            Cli::print(QStringLiteral("%1  by %2  %3  %4")
                           .arg(CliFormat::isoUtcText(a.speakAt), CliFormat::isoUtcText(a.announcedInstant),
                                a.languageCode, a.text));
        }
        return 0;
    }
    // The JSON is put together by hand and written in one go. An empty plan still gives a complete
    // object, with "announcements":[].
    std::string out = "{\"now\":";
    CliFormat::appendJsonInstant(out, now);
    out += ",\"announcements\":[";
    for (std::size_t i = 0; i < planned.size(); ++i) {
        const PlannedAnnouncement& a = planned[i];
        // The comma goes in front of every object but the first, so none is left hanging after the
        // last.
        out += i == 0 ? "{\"text\":" : ",{\"text\":";
        CliFormat::appendJsonString(out, a.text.toStdString());
        out += ",\"languageCode\":";
        CliFormat::appendJsonString(out, a.languageCode.toStdString());
        out += ",\"speakAt\":";
        CliFormat::appendJsonInstant(out, a.speakAt);
        out += ",\"announcedInstant\":";
        CliFormat::appendJsonInstant(out, a.announcedInstant);
        out += ",\"durationSeconds\":";
        CliFormat::appendJsonNumber(out, a.durationSeconds);
        out += ",\"timing\":";
        // A timing other than measured is reported as "estimated", and so would be a value added
        // to the enumeration later.
        CliFormat::appendJsonString(out, a.timing == AnnouncementTiming::measured ? "measured"
                                                                                  : "estimated");
        out += '}';
    }
    out += "]}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// The rows of the countdown as text; the labels and clock times are made once per layout, only
// the running countdowns per tick.
class CountdownScreen {
public:
    CountdownScreen(CorvexaViewModel& model, bool terminal) : model_(model), terminal_(terminal) {}
    // Runs when runCountdown returns after the event loop has ended. The flag is set only in
    // terminal mode, so a pipe or file never receives this escape sequence.
    ~CountdownScreen() {
        if (cursorHidden_)
            write("\x1b[?25h"); // the cursor comes back
    }

    // On a terminal each call redraws the rows in place. Elsewhere the rows are appended as a
    // snapshot, at most one for each second of the clock.
    void draw(Instant now) {
        if (!terminal_) {
            // Ticks at 10.2 and 10.7 both give second 10, so the later one is dropped and the next
            // snapshot comes at 11. The test is for a different second, not a later one, so a
            // clock set back still prints.
            const auto second = static_cast<long long>(std::floor(secondsSince1970(now)));
            if (second == lastSnapshotSecond_)
                return;
            lastSnapshotSecond_ = second;
        }
        // Must come before rows_ and drawnLines_ are used, since a new layout can replace the
        // first and set the second to zero.
        layOut();
        if (rows_.empty()) {
            // Nothing to count down to: say why once, as the window does, instead of blank rows.
            if (!hiddenRowsTold_)
                write(localized(QStringLiteral("content.rows.belowHorizonHidden"),
                                model_.interfaceLocale())
                          .toStdString() +
                      '\n');
            hiddenRowsTold_ = true;
            return;
        }
        // Once rows have been shown again, a later layout without rows may give its reason anew.
        hiddenRowsTold_ = false;
        std::string text;
        if (terminal_) {
            // Zero means the cursor already stands where the first row belongs. Otherwise it
            // stands on the line below the last row: after six rows, "\x1b[6F" moves it up six
            // lines to the start of the first. The cursor is hidden once, even if the count
            // returns to zero later.
            if (drawnLines_ == 0) {
                if (!cursorHidden_)
                    text += "\x1b[?25l"; // no cursor flickering over the digits
                cursorHidden_ = true;
            } else
                text += "\x1b[" + std::to_string(drawnLines_) + "F"; // back to the first row
        }
        for (const Row& row : rows_) {
            text += row.prefix;
            // Only this part is worked out per tick. Erasing to the end of the line removes digits
            // left over when the new text is shorter than the one it covers.
            text += durationText((row.target - now).count()).toStdString();
            text += terminal_ ? "\x1b[K\n" : "\n";
        }
        // A blank line separates one snapshot from the next.
        if (!terminal_)
            text += '\n';
        // Also right when rows were added: with four drawn and six now, the cursor goes up four
        // lines, six are written, and the next draw goes up six.
        drawnLines_ = static_cast<int>(rows_.size());
        write(text);
    }

    // Asks for a new layout at the next draw (another zone, language or circumstances).
    void invalidate() { laidOut_ = false; }

private:
    struct Row {
        std::string prefix; // label and clock time, padded
        Instant target;
    };

    // Rebuilds the rows only after invalidate(), so a tick normally costs no label or time zone
    // work.
    void layOut() {
        if (laidOut_)
            return;
        // Set before the early return below, so that missing circumstances are not looked up again
        // at each tick but only after the next change.
        laidOut_ = true;
        rows_.clear();
        const auto& circumstances = model_.circumstances();
        if (!circumstances)
            return;
        const QString locale = model_.interfaceLocale();
        const QTimeZone zone = model_.locationStore().timeZone();
        const std::vector<RowSpec> specs =
            visibleRowSpecs(*circumstances, locale, model_.showBelowHorizonTimers());
        // The widest label has to be known before the first prefix is made, hence two passes over
        // the rows.
        qsizetype labelWidth = 0;
        for (const RowSpec& spec : specs)
            labelWidth = std::max(labelWidth, spec.label.size());
        for (const RowSpec& spec : specs) {
            // A negative width pads on the right, so with a widest label of 12 characters a label
            // of 3 gets 9 spaces and the times line up. The width is a minimum: a clock time
            // longer than 34 characters is not cut but pushes its countdown to the right.
            const QString prefix = QStringLiteral("%1  %2  ")
                                       .arg(spec.label, -static_cast<int>(labelWidth))
                                       .arg(timeText(spec.target, zone), -34);
            rows_.push_back({prefix.toStdString(), spec.target});
        }
        if (terminal_ && drawnLines_ > static_cast<int>(rows_.size())) {
            // Fewer rows than before: clear what the old ones left below.
            std::string clear = "\x1b[" + std::to_string(drawnLines_) + "F\x1b[J";
            // Going from six rows to four, this moves up six lines and erases everything from
            // there down.
            write(clear);
            // The cursor is already at the first row now. Without the reset, draw() would move up
            // by the old count a second time and write over the heading or earlier output.
            drawnLines_ = 0;
        }
    }

    // Flushes each time, because output to a pipe or file is otherwise held in a buffer and a
    // reader would get the snapshots late and in bulk.
    static void write(const std::string& text) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }

    // Held by reference, so the model must outlive the screen.
    CorvexaViewModel& model_;
    bool terminal_;
    bool laidOut_ = false;
    std::vector<Row> rows_;
    // Number of lines from the cursor up to the first row; only terminal mode reads it.
    int drawnLines_ = 0;
    bool hiddenRowsTold_ = false;
    bool cursorHidden_ = false;
    // Starts at a value no real second has, so the first snapshot is always printed.
    long long lastSnapshotSecond_ = std::numeric_limits<long long>::min();
};

const QList<QCommandLineOption> countdownOptions{
    eclipseOption,  latitudeOption, longitudeOption, elevationOption, placeOption,
    simulateOption, rehearseOption, languageOption,  noSpeechOption,  catalogOption};

// Sets the model up as runPlan does but leaves the environment's clock alone, then hands control
// to the event loop, where the engine's ticks do the drawing. Returns 2 for refused input, 1 when
// there is no eclipse at the place, and 0 once the loop ends.
int runCountdown(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(countdownOptions);
    const QString command = QStringLiteral("countdown");
    const std::optional<Choices> choices = parseChoices(parser, command, arguments);
    if (!choices)
        return 2;

    ScratchSettingsStore settings(SettingsStore::standard());
    CorvexaViewModel::Environment environment;
    environment.settings = &settings;
    if (!loadCatalogOption(parser, environment))
        return 2;
    // The model is given a synthesizer either way; the option only decides which one.
    if (parser.isSet(noSpeechOption)) {
        environment.synthesizer = std::make_unique<RecordingSpeechSynthesizer>();
    } else {
        auto speech = std::make_unique<EspeakSpeechSynthesizer>();
        speech->hasAudioOutput(); // its diagnostic, if any, goes above the rows
        environment.synthesizer = std::move(speech);
    }
    // With the place list read, the first rows are already in the place's own time zone.
    SharedGazetteer::wait();
    CorvexaViewModel model(std::move(environment));
    if (!applyChoices(model, *choices, parser.isSet(simulateOption), command))
        return 2;
    // Checked before the heading and the screen, so this case leaves nothing on standard output.
    if (!model.circumstances()) {
        Cli::error(QStringLiteral("corvexa-cli countdown: no eclipse at this place"));
        return 1;
    }

    const ManualLocation& place = model.locationStore().location();
    QString heading = QStringLiteral("%1 — %2").arg(
        CliFormat::printable(place.name.isEmpty() ? place.id() : place.name),
        CliFormat::printable(model.catalog().selectedEclipseID().value_or(QString())));
    if (model.isRehearsal())
        heading +=
            QStringLiteral(" — ") +
            localized(QStringLiteral("Rehearsal of this eclipse — the clock runs as on the day"),
                      model.interfaceLocale());
    // Comes after the rehearsal text because it replaces the whole heading, place and eclipse
    // included.
    if (model.isSimulated())
        heading = localized(QStringLiteral("Simulated test eclipse — not a real prediction"),
                            model.interfaceLocale());
    // Awake around the eclipse, as the window keeps the machine (a
    // missing service says so above the rows); on the time server's clock
    // when one is set and "correctClockOffset" asks for it.
    SleepInhibitor inhibitor(QStringLiteral("corvexa-cli countdown"));
    // Uses the inhibitor and the model, so it is declared after both and destroyed before them.
    StayAwake stayAwake(model, inhibitor);
    ClockCheck clockCheck(settings, &model);
    clockCheck.measure();

    // Before anything is drawn: whoever reads the first rows may already want us to stop.
    QuitOnSignal quitOnSignal;
    Cli::print(heading);

    // A pipe or a file is not a terminal and gets plain snapshots without escape sequences.
    const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    CountdownScreen screen(model, terminal);
    // A change only marks the layout as stale. Several changes between two ticks therefore cost
    // one new layout, made by the next draw.
    QObject::connect(&model, &CorvexaViewModel::changed, [&screen] { screen.invalidate(); });
    QObject::connect(&model.countdownEngine(), &CountdownEngine::nowChanged,
                     [&screen](Instant now) { screen.draw(now); });
    // Shows the rows at once instead of waiting for the engine's first tick.
    screen.draw(model.countdownEngine().now());
    QCoreApplication::exec();
    return 0;
}

const QCommandLineOption
    outputOption(QStringLiteral("output"),
                 QStringLiteral("Write the calendar to FILE instead of standard output."),
                 QStringLiteral("FILE"));

// There is no simulate or rehearse option here, so a calendar cannot be asked for a simulated
// eclipse; runCalendar passes a fixed false for that choice.
const QList<QCommandLineOption> calendarOptions{eclipseOption,   latitudeOption, longitudeOption,
                                                elevationOption, placeOption,    languageOption,
                                                outputOption,    catalogOption};

// Returns 2 for refused input, and 1 when there is no eclipse at the place or the output file
// cannot be written.
int runCalendar(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(calendarOptions);
    const QString command = QStringLiteral("ics");
    const std::optional<Choices> choices = parseChoices(parser, command, arguments);
    if (!choices)
        return 2;
    ScratchSettingsStore settings(SettingsStore::standard());
    CorvexaViewModel::Environment environment;
    environment.settings = &settings;
    // Nothing is spoken for a calendar, so the eSpeak synthesizer is not set up.
    environment.synthesizer = std::make_unique<RecordingSpeechSynthesizer>();
    if (!loadCatalogOption(parser, environment))
        return 2;
    CorvexaViewModel model(std::move(environment));
    if (!applyChoices(model, *choices, false, command))
        return 2;
    const std::optional<EclipseElements> eclipse = model.catalog().selectedEclipse();
    // Both are dereferenced below, so the eclipse must be selected and also have circumstances at
    // this place.
    if (!eclipse || !model.circumstances()) {
        Cli::error(QStringLiteral("corvexa-cli ics: no eclipse at this place"));
        return 1;
    }
    const ManualLocation& location = model.locationStore().location();
    // A place without a name goes by its id, as in the countdown's heading.
    const EclipseCalendar::Place place{location.name.isEmpty() ? location.id() : location.name,
                                       location.latitude, location.longitude};
    const QByteArray calendar = EclipseCalendar::file(
        *eclipse, *model.circumstances(), place, model.interfaceLocale(), Clock::standard().now());
    if (!parser.isSet(outputOption)) {
        // A failure to write shows when standard output is flushed at the end.
        std::fwrite(calendar.constData(), 1, std::size_t(calendar.size()), stdout);
        return 0;
    }
    // A returned text is the reason for failure; an empty optional means the file was written.
    if (const std::optional<QString> problem =
            writeFileSafely(parser.value(outputOption), calendar)) {
        Cli::error(QStringLiteral("corvexa-cli ics: cannot write %1: %2")
                       .arg(parser.value(outputOption), *problem));
        return 1;
    }
    return 0;
}

} // namespace

// Ties each command to its options and its function. The usage texts are written by hand, so an
// option added to one of the lists above has to be added here as well.
QList<CliCommand> timingCommands() {
    const QString where = QStringLiteral(
        "[--eclipse ID_OR_DATE] [--lat DEG --lon DEG [--elevation M] | --place TEXT]");
    return {
        {QStringLiteral("plan"),
         where + QStringLiteral(" [--simulate | --rehearse MINUTES] [--language en|es] [--json] "
                                "[--catalog FILE]"),
         QStringLiteral("The spoken warnings planned now, without speaking them; place and "
                        "eclipse default to the ones the application remembers."),
         planOptions, runPlan},
        {QStringLiteral("countdown"),
         where + QStringLiteral(" [--simulate | --rehearse MINUTES] [--language en|es] "
                                "[--no-speech] [--catalog FILE]"),
         QStringLiteral("A live countdown to each instant with the spoken warnings; Ctrl-C "
                        "ends it."),
         countdownOptions, runCountdown},
        {QStringLiteral("ics"),
         where + QStringLiteral(" [--language en|es] [--output FILE] [--catalog FILE]"),
         QStringLiteral("The contacts as an iCalendar file, on standard output or in FILE."),
         calendarOptions, runCalendar},
    };
}
