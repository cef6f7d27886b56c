// corvexa-cli plan and countdown: the spoken-warning plan and a live countdown in a terminal,
// for scripts and for headless field computers.
#include "app/cli/CliCommand.h"
#include "app/cli/CliFormat.h"
#include "app/cli/CliOptions.h"
#include "app/cli/CliOutput.h"
#include "app/cli/CliPlace.h"
#include "app/cli/PlaceOption.h"
#include "app/eclipse/EclipseCatalog.h"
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

// Reads through to the user's settings, keeps every write in memory: choosing a place, an
// eclipse or a language on the command line must not change what the application remembers.
class ScratchSettingsStore final : public SettingsStore {
public:
    explicit ScratchSettingsStore(const SettingsStore& base) : base_(base) {}

    std::optional<QString> string(const QString& key) const override {
        return own(key) ? written_.string(key) : base_.string(key);
    }
    bool boolean(const QString& key) const override {
        return own(key) ? written_.boolean(key) : base_.boolean(key);
    }
    bool hasValue(const QString& key) const override {
        return own(key) ? written_.hasValue(key) : base_.hasValue(key);
    }
    std::optional<QByteArray> data(const QString& key) const override {
        return own(key) ? written_.data(key) : base_.data(key);
    }
    std::optional<StringDictionary> stringDictionary(const QString& key) const override {
        return own(key) ? written_.stringDictionary(key) : base_.stringDictionary(key);
    }
    std::optional<bool> systemBoolean(const QString& key) const override {
        return own(key) ? written_.systemBoolean(key) : base_.systemBoolean(key);
    }
    void setString(const QString& key, const QString& value) override {
        touched_.insert(key);
        written_.setString(key, value);
    }
    void setBoolean(const QString& key, bool value) override {
        touched_.insert(key);
        written_.setBoolean(key, value);
    }
    void setData(const QString& key, const QByteArray& value) override {
        touched_.insert(key);
        written_.setData(key, value);
    }
    void setStringDictionary(const QString& key, const StringDictionary& value) override {
        touched_.insert(key);
        written_.setStringDictionary(key, value);
    }
    void remove(const QString& key) override {
        touched_.insert(key);
        written_.remove(key);
    }
    QStringList keys() const override {
        QSet<QString> all;
        for (const QString& key : base_.keys()) {
            if (!own(key))
                all.insert(key);
        }
        for (const QString& key : written_.keys())
            all.insert(key);
        QStringList sorted = all.values();
        sorted.sort();
        return sorted;
    }

private:
    bool own(const QString& key) const { return touched_.contains(key); }

    const SettingsStore& base_;
    MemorySettingsStore written_;
    QSet<QString> touched_;
};

const QCommandLineOption eclipseOption(QStringLiteral("eclipse"),
                                       QStringLiteral("Eclipse id or date (default: the selected one)."),
                                       QStringLiteral("ID_OR_DATE"));
const QCommandLineOption latitudeOption = Cli::latitudeOption();
const QCommandLineOption longitudeOption = Cli::longitudeOption();
const QCommandLineOption elevationOption = Cli::elevationOption();
const QCommandLineOption placeOption = Cli::placeOption();
const QCommandLineOption simulateOption(QStringLiteral("simulate"),
                                        QStringLiteral("Rehearse: totality begins 75 s from now."));
const QCommandLineOption rehearseOption(
    QStringLiteral("rehearse"),
    QStringLiteral("Rehearse the real eclipse: second contact (or the maximum) MINUTES from now."),
    QStringLiteral("MINUTES"));
const QCommandLineOption languageOption(QStringLiteral("language"),
                                        QStringLiteral("Language of the texts and warnings: en or es."),
                                        QStringLiteral("en|es"));
const QCommandLineOption jsonOption = Cli::jsonOption();
const QCommandLineOption catalogOption = Cli::catalogOption();
const QCommandLineOption noSpeechOption(QStringLiteral("no-speech"), QStringLiteral("Do not speak the warnings."));

using Cli::parseOptions;

// The file of --catalog for the view model; false after reporting why it does not load.
bool loadCatalogOption(const QCommandLineParser& parser,
                       CorvexaViewModel::Environment& environment) {
    if (!parser.isSet(catalogOption))
        return true;
    EclipseCatalogFile::LoadResult loaded =
        EclipseCatalogFile::loadFile(parser.value(catalogOption));
    if (const auto* error = std::get_if<EclipseCatalogFile::LoadError>(&loaded)) {
        Cli::error(error->diagnostic);
        return false;
    }
    environment.catalogFile = std::move(loaded);
    return true;
}

// What the place, eclipse and language options ask for, checked before anything is built.
struct Choices {
    std::optional<QString> eclipse;
    std::optional<ManualLocation> location;
    std::optional<LanguageOverride> language;
    std::optional<Seconds> rehearsalLead;
};

std::optional<Choices> readChoices(const QCommandLineParser& parser, const QString& command) {
    const auto fail = [&command](const QString& message) -> std::optional<Choices> {
        Cli::error(QStringLiteral("corvexa-cli %1: %2").arg(command, message));
        return std::nullopt;
    };
    Choices choices;
    if (parser.isSet(eclipseOption))
        choices.eclipse = parser.value(eclipseOption);
    const bool anyPlace = parser.isSet(latitudeOption) || parser.isSet(longitudeOption) ||
                          parser.isSet(elevationOption);
    if (anyPlace && parser.isSet(placeOption))
        return fail(QStringLiteral("give either --place or --lat/--lon, not both"));
    if (parser.isSet(placeOption)) {
        const auto found = PlaceOption::resolve(parser.value(placeOption));
        if (const auto* error = std::get_if<QString>(&found))
            return fail(*error);
        const auto& place = std::get<NamedPlace>(found);
        choices.location = ManualLocation{place.name, place.latitude, place.longitude,
                                          place.elevationMeters.value_or(0.0)};
    } else if (anyPlace) {
        if (!parser.isSet(latitudeOption) || !parser.isSet(longitudeOption))
            return fail(QStringLiteral("give both --lat and --lon"));
        const auto lat = CliPlaces::parseLatitude(parser.value(latitudeOption));
        if (const auto* error = std::get_if<QString>(&lat))
            return fail(*error);
        const auto lon = CliPlaces::parseLongitude(parser.value(longitudeOption));
        if (const auto* error = std::get_if<QString>(&lon))
            return fail(*error);
        ManualLocation location;
        location.latitude = std::get<double>(lat);
        location.longitude = std::get<double>(lon);
        if (parser.isSet(elevationOption)) {
            const auto metres = CliPlaces::parseElevation(parser.value(elevationOption));
            if (const auto* error = std::get_if<QString>(&metres))
                return fail(*error);
            location.elevationMeters = std::get<double>(metres);
        }
        location.name = QStringLiteral("%1, %2").arg(parser.value(latitudeOption), parser.value(longitudeOption));
        choices.location = location;
    }
    if (Cli::isSet(parser, rehearseOption)) {
        if (Cli::isSet(parser, simulateOption))
            return fail(QStringLiteral("give either --simulate or --rehearse, not both"));
        bool ok = false;
        const double minutes = parser.value(rehearseOption).toDouble(&ok);
        // A day is the longest rehearsal that still makes sense to wait for.
        if (!ok || !(minutes > 0) || minutes > 1440)
            return fail(QStringLiteral("--rehearse takes minutes between 0 and 1440, not \"%1\"")
                            .arg(parser.value(rehearseOption)));
        choices.rehearsalLead = Seconds(minutes * 60);
    }
    if (Cli::isSet(parser, languageOption)) {
        const QString code = parser.value(languageOption);
        if (code == QLatin1String("en"))
            choices.language = LanguageOverride::english;
        else if (code == QLatin1String("es"))
            choices.language = LanguageOverride::spanish;
        else
            return fail(QStringLiteral("--language takes en or es, not \"%1\"").arg(code));
    }
    return choices;
}

// The options of a command and what they ask for; none after reporting what is wrong.
std::optional<Choices> parseChoices(QCommandLineParser& parser, const QString& command,
                                    const QStringList& arguments) {
    if (!parseOptions(parser, command, arguments))
        return std::nullopt;
    return readChoices(parser, command);
}

// The catalog entry named by id (any letter case) or date.
std::optional<QString> findEclipseID(const EclipseCatalog& catalog, const QString& wanted) {
    if (const EclipseElements* e = Cli::findEclipse(catalog.eclipses(), wanted))
        return QString::fromStdString(e->id);
    return std::nullopt;
}

// Applies the choices to a freshly built view model; false after reporting an unknown eclipse.
bool applyChoices(CorvexaViewModel& model, const Choices& choices, bool simulate, const QString& command) {
    if (choices.eclipse) {
        const std::optional<QString> id = findEclipseID(model.catalog(), *choices.eclipse);
        if (!id) {
            Cli::error(QStringLiteral("corvexa-cli %1: unknown eclipse \"%2\" (corvexa-cli catalog lists them)")
                           .arg(command, *choices.eclipse));
            return false;
        }
        model.catalog().setSelectedEclipseID(*id);
    }
    if (choices.location)
        model.locationStore().setLocation(*choices.location);
    if (choices.language)
        model.setLanguageOverride(*choices.language);
    if (choices.eclipse || choices.location)
        model.recompute();
    if (simulate)
        model.simulateTestEclipse();
    if (choices.rehearsalLead && !model.rehearseThisEclipse(*choices.rehearsalLead)) {
        Cli::error(
            QStringLiteral("corvexa-cli %1: no eclipse at this place to rehearse").arg(command));
        return false;
    }
    return true;
}

const QList<QCommandLineOption> planOptions{
    eclipseOption,  latitudeOption, longitudeOption, elevationOption, placeOption,
    simulateOption, rehearseOption, languageOption,  jsonOption,      catalogOption};

int runPlan(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(planOptions);
    const QString command = QStringLiteral("plan");
    const std::optional<Choices> choices = parseChoices(parser, command, arguments);
    if (!choices)
        return 2;

    // One instant for the whole plan, so that "now" is exactly the one the plan was made at.
    const Instant now = Clock::standard().now();
    FakeClock frozen(now);
    ScratchSettingsStore settings(SettingsStore::standard());
    CorvexaViewModel::Environment environment;
    environment.settings = &settings;
    environment.clock = &frozen;
    // Measures with the synthesis that would speak; the frozen clock never lets it play.
    environment.synthesizer = std::make_unique<EspeakSpeechSynthesizer>();
    if (!loadCatalogOption(parser, environment))
        return 2;
    CorvexaViewModel model(std::move(environment));
    if (!applyChoices(model, *choices, parser.isSet(simulateOption), command))
        return 2;

    // A rehearsal plans on the day's instants; the plan tells when it happens on this machine.
    std::vector<PlannedAnnouncement> planned = model.announcer().scheduledAnnouncements();
    const Seconds shift = model.clock().rehearsalShift();
    for (PlannedAnnouncement& a : planned) {
        a.speakAt -= shift;
        a.announcedInstant -= shift;
    }
    if (!parser.isSet(jsonOption)) {
        Cli::print(QStringLiteral("now %1").arg(CliFormat::isoUtcText(now)));
        for (const PlannedAnnouncement& a : planned) {
            Cli::print(QStringLiteral("%1  by %2  %3  %4")
                           .arg(CliFormat::isoUtcText(a.speakAt), CliFormat::isoUtcText(a.announcedInstant),
                                a.languageCode, a.text));
        }
        return 0;
    }
    std::string out = "{\"now\":";
    CliFormat::appendJsonInstant(out, now);
    out += ",\"announcements\":[";
    for (std::size_t i = 0; i < planned.size(); ++i) {
        const PlannedAnnouncement& a = planned[i];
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
        CliFormat::appendJsonString(out, a.timing == AnnouncementTiming::measured ? "measured"
                                                                                  : "estimated");
        out += '}';
    }
    out += "]}\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// Turns the terminating signals into a quit of the event loop, so that the countdown ends through
// the normal path and leaves the terminal as it found it.
class QuitOnSignal {
public:
    QuitOnSignal() {
        if (::pipe(pipe_) != 0)
            return;
        writeEnd = pipe_[1];
        notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
        struct sigaction action = {};
        action.sa_handler = [](int) {
            const char byte = 1;
            [[maybe_unused]] const auto written = ::write(writeEnd, &byte, 1);
        };
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(terminatingSignals); ++i)
            ::sigaction(terminatingSignals[i], &action, &previous_[i]);
    }
    ~QuitOnSignal() {
        for (std::size_t i = 0; i < std::size(terminatingSignals); ++i)
            ::sigaction(terminatingSignals[i], &previous_[i], nullptr);
        notifier_.reset();
        if (writeEnd >= 0) {
            ::close(pipe_[0]);
            ::close(pipe_[1]);
            writeEnd = -1;
        }
    }

private:
    static inline int writeEnd = -1;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    // Every signal that ends a program by default and can be caught, from a terminal or not: a
    // closed terminal (SIGHUP) or Ctrl-\ (SIGQUIT) must not leave the cursor hidden either.
    static constexpr int terminatingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    struct sigaction previous_[std::size(terminatingSignals)] = {};
};

// The rows of the countdown as text; the labels and clock times are made once per layout, only
// the running countdowns per tick.
class CountdownScreen {
public:
    CountdownScreen(CorvexaViewModel& model, bool terminal) : model_(model), terminal_(terminal) {}
    ~CountdownScreen() {
        if (cursorHidden_)
            write("\x1b[?25h"); // the cursor comes back
    }

    void draw(Instant now) {
        if (!terminal_) {
            const auto second = static_cast<long long>(std::floor(secondsSince1970(now)));
            if (second == lastSnapshotSecond_)
                return;
            lastSnapshotSecond_ = second;
        }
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
        hiddenRowsTold_ = false;
        std::string text;
        if (terminal_) {
            if (drawnLines_ == 0) {
                if (!cursorHidden_)
                    text += "\x1b[?25l"; // no cursor flickering over the digits
                cursorHidden_ = true;
            } else
                text += "\x1b[" + std::to_string(drawnLines_) + "F"; // back to the first row
        }
        for (const Row& row : rows_) {
            text += row.prefix;
            text += durationText((row.target - now).count()).toStdString();
            text += terminal_ ? "\x1b[K\n" : "\n";
        }
        if (!terminal_)
            text += '\n';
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

    void layOut() {
        if (laidOut_)
            return;
        laidOut_ = true;
        rows_.clear();
        const auto& circumstances = model_.circumstances();
        if (!circumstances)
            return;
        const QString locale = model_.interfaceLocale();
        const QTimeZone zone = model_.locationStore().timeZone();
        const std::vector<RowSpec> specs =
            visibleRowSpecs(*circumstances, locale, model_.showBelowHorizonTimers());
        qsizetype labelWidth = 0;
        for (const RowSpec& spec : specs)
            labelWidth = std::max(labelWidth, spec.label.size());
        for (const RowSpec& spec : specs) {
            const QString prefix = QStringLiteral("%1  %2  ")
                                       .arg(spec.label, -static_cast<int>(labelWidth))
                                       .arg(timeText(spec.target, zone), -34);
            rows_.push_back({prefix.toStdString(), spec.target});
        }
        if (terminal_ && drawnLines_ > static_cast<int>(rows_.size())) {
            // Fewer rows than before: clear what the old ones left below.
            std::string clear = "\x1b[" + std::to_string(drawnLines_) + "F\x1b[J";
            write(clear);
            drawnLines_ = 0;
        }
    }

    static void write(const std::string& text) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }

    CorvexaViewModel& model_;
    bool terminal_;
    bool laidOut_ = false;
    std::vector<Row> rows_;
    int drawnLines_ = 0;
    bool hiddenRowsTold_ = false;
    bool cursorHidden_ = false;
    long long lastSnapshotSecond_ = std::numeric_limits<long long>::min();
};

const QList<QCommandLineOption> countdownOptions{
    eclipseOption,  latitudeOption, longitudeOption, elevationOption, placeOption,
    simulateOption, rehearseOption, languageOption,  noSpeechOption,  catalogOption};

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
    if (model.isSimulated())
        heading = localized(QStringLiteral("Simulated test eclipse — not a real prediction"),
                            model.interfaceLocale());
    // Awake around the eclipse, as the window keeps the machine (a
    // missing service says so above the rows); on the time server's clock
    // when one is set and "correctClockOffset" asks for it.
    SleepInhibitor inhibitor(QStringLiteral("corvexa-cli countdown"));
    StayAwake stayAwake(model, inhibitor);
    ClockCheck clockCheck(settings, &model);
    clockCheck.measure();

    // Before anything is drawn: whoever reads the first rows may already want us to stop.
    QuitOnSignal quitOnSignal;
    Cli::print(heading);

    const bool terminal = ::isatty(STDOUT_FILENO) == 1;
    CountdownScreen screen(model, terminal);
    QObject::connect(&model, &CorvexaViewModel::changed, [&screen] { screen.invalidate(); });
    QObject::connect(&model.countdownEngine(), &CountdownEngine::nowChanged,
                     [&screen](Instant now) { screen.draw(now); });
    screen.draw(model.countdownEngine().now());
    QCoreApplication::exec();
    return 0;
}

const QCommandLineOption
    outputOption(QStringLiteral("output"),
                 QStringLiteral("Write the calendar to FILE instead of standard output."),
                 QStringLiteral("FILE"));

const QList<QCommandLineOption> calendarOptions{eclipseOption,   latitudeOption, longitudeOption,
                                                elevationOption, placeOption,    languageOption,
                                                outputOption,    catalogOption};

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
    environment.synthesizer = std::make_unique<RecordingSpeechSynthesizer>();
    if (!loadCatalogOption(parser, environment))
        return 2;
    CorvexaViewModel model(std::move(environment));
    if (!applyChoices(model, *choices, false, command))
        return 2;
    const std::optional<EclipseElements> eclipse = model.catalog().selectedEclipse();
    if (!eclipse || !model.circumstances()) {
        Cli::error(QStringLiteral("corvexa-cli ics: no eclipse at this place"));
        return 1;
    }
    const ManualLocation& location = model.locationStore().location();
    const EclipseCalendar::Place place{location.name.isEmpty() ? location.id() : location.name,
                                       location.latitude, location.longitude};
    const QByteArray calendar = EclipseCalendar::file(
        *eclipse, *model.circumstances(), place, model.interfaceLocale(), Clock::standard().now());
    if (!parser.isSet(outputOption)) {
        // A failure to write shows when standard output is flushed at the end.
        std::fwrite(calendar.constData(), 1, std::size_t(calendar.size()), stdout);
        return 0;
    }
    if (const std::optional<QString> problem =
            Cli::writeOutputFile(parser.value(outputOption), calendar)) {
        Cli::error(QStringLiteral("corvexa-cli ics: ") + *problem);
        return 1;
    }
    return 0;
}

} // namespace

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
