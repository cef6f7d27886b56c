// corvexa-cli sequence check and run: camera sequences checked against the eclipse at a place,
// and run in a terminal on the countdown's clock.
#include "app/cli/CliCommand.h"
#include "app/cli/CliFormat.h"
#include "app/cli/CliOptions.h"
#include "app/cli/CliSession.h"
#include "app/eclipse/EclipseCatalog.h"
#include "app/location/LocationStore.h"
#include "app/sequence/ScriptText.h"
#include "app/sequence/run/CameraRig.h"
#include "app/sequence/run/SequenceDocument.h"
#include "app/sequence/run/SequenceLog.h"
#include "app/sequence/run/SequenceRun.h"
#include "app/sequence/run/SequenceTexts.h"
#include "app/state/ClockCheck.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/text/Localized.h"
#include "app/timing/CountdownEngine.h"
#include "app/timing/EclipseAnnouncer.h"
#include "app/timing/ShiftedClock.h"
#include "app/timing/TimeTexts.h"
#include "core/places/SharedGazetteer.h"
#include "platform/awake/SleepInhibitor.h"
#include "platform/camera/CameraPort.h"
#include "platform/camera/GphotoCamera.h"
#include "platform/speech/EspeakSpeechSynthesizer.h"
#include "platform/speech/RecordingSpeechSynthesizer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimeZone>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

using CliSession::Choices;
using CliSession::QuitOnSignal;

const QCommandLineOption eclipseOption = CliSession::eclipseOption();
const QCommandLineOption latitudeOption = Cli::latitudeOption();
const QCommandLineOption longitudeOption = Cli::longitudeOption();
const QCommandLineOption elevationOption = Cli::elevationOption();
const QCommandLineOption placeOption = Cli::placeOption();
const QCommandLineOption languageOption = CliSession::languageOption();
const QCommandLineOption catalogOption = Cli::catalogOption();
const QCommandLineOption jsonOption = Cli::jsonOption();
const QCommandLineOption rehearseOption = CliSession::rehearseOption();
const QCommandLineOption noSpeechOption(QStringLiteral("no-speech"),
                                        QStringLiteral("Do not speak the voice prompts."));
const QCommandLineOption intervalOption(
    QStringLiteral("interval"),
    QStringLiteral("Seconds a camera needs after one exposure ends before the next can start "
                   "(default 0.5)."),
    QStringLiteral("SECONDS"));
const QCommandLineOption cameraOption(
    QStringLiteral("camera"),
    QStringLiteral("The camera's port: usb:BUS,DEVICE or ptpip:HOST[:PORT] (repeatable; default: "
                   "every camera found on USB)."),
    QStringLiteral("PORT"));
const QCommandLineOption
    dryRunOption(QStringLiteral("dry-run"),
                 QStringLiteral("Run every command at its instant without a camera."));
const QCommandLineOption logOption(
    QStringLiteral("log"),
    QStringLiteral("Append the log (one JSON object a line) to FILE instead of the one next to "
                   "the settings."),
    QStringLiteral("FILE"));
const QCommandLineOption
    downloadOption(QStringLiteral("download"),
                   QStringLiteral("After the last command, copy the pictures taken to FOLDER."),
                   QStringLiteral("FOLDER"));

const QList<QCommandLineOption> checkOptions{eclipseOption,   latitudeOption, longitudeOption,
                                             elevationOption, placeOption,    languageOption,
                                             catalogOption,   jsonOption,     intervalOption};
const QList<QCommandLineOption> runOptions{
    eclipseOption,  latitudeOption, longitudeOption, elevationOption, placeOption,
    languageOption, catalogOption,  rehearseOption,  cameraOption,    dryRunOption,
    logOption,      noSpeechOption, downloadOption,  intervalOption};

// The file of a sub-command and what its options ask for; none after reporting what is wrong.
struct Request {
    QString file;
    Choices choices;
    SequencePlanOptions planOptions;
};

std::optional<Request> parseRequest(QCommandLineParser& parser, const QString& command,
                                    const QStringList& arguments) {
    const auto fail = [&command](const QString& message) -> std::optional<Request> {
        Cli::error(QStringLiteral("corvexa-cli %1: %2").arg(command, message));
        return std::nullopt;
    };
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(QStringList{QStringLiteral("corvexa-cli ") + command} + arguments))
        return fail(parser.errorText());
    if (parser.positionalArguments().size() != 1)
        return fail(parser.positionalArguments().isEmpty()
                        ? QStringLiteral("give the sequence file")
                        : QStringLiteral("unexpected argument \"%1\"")
                              .arg(parser.positionalArguments().value(1)));
    Request request;
    request.file = parser.positionalArguments().first();
    if (parser.isSet(intervalOption)) {
        const std::optional<double> seconds =
            ScriptText::decimal(parser.value(intervalOption).toStdString());
        if (!seconds || *seconds > 60)
            return fail(QStringLiteral("--interval takes seconds between 0 and 60, not \"%1\"")
                            .arg(parser.value(intervalOption)));
        request.planOptions.shotIntervalSeconds = *seconds;
    }
    const std::optional<Choices> choices = CliSession::readChoices(parser, command);
    if (!choices)
        return std::nullopt;
    request.choices = *choices;
    return request;
}

// Every fault of the file on standard error; true when there were any.
bool reportProblems(const SequenceDocument& document, const QString& locale) {
    const QStringList problems = document.problems(locale);
    for (const QString& line : problems)
        Cli::error(CliFormat::printable(line));
    return !problems.isEmpty();
}

// The view model over scratch settings with the choices applied, and the sequence laid on its
// eclipse and place; none after reporting what is wrong (every fault of the file included).
struct Loaded {
    std::unique_ptr<CorvexaViewModel> model;
    SequenceDocument document;
};
std::optional<Loaded> load(const QCommandLineParser& parser, const Request& request,
                           const QString& command, CliSession::ScratchSettingsStore& settings,
                           std::unique_ptr<SpeechSynthesizer> speech) {
    CorvexaViewModel::Environment environment;
    environment.settings = &settings;
    environment.synthesizer = std::move(speech);
    if (!CliSession::loadCatalogOption(parser, environment))
        return std::nullopt;
    // With the place list read, local times are in the place's own zone from the start.
    SharedGazetteer::wait();
    auto model = std::make_unique<CorvexaViewModel>(std::move(environment));
    if (!CliSession::applyChoices(*model, request.choices, false, command))
        return std::nullopt;
    SequenceDocument document = SequenceDocument::read(request.file, *model, request.planOptions);
    if (reportProblems(document, model->interfaceLocale()))
        return std::nullopt;
    return Loaded{std::move(model), std::move(document)};
}

QString commandText(const PlannedCommand& command) {
    const std::string_view name = commandName(command.kind);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QString offsetText(double seconds) {
    const double magnitude = std::abs(seconds);
    const auto whole = static_cast<long long>(std::floor(magnitude));
    const int tenths = static_cast<int>(std::floor((magnitude - double(whole)) * 10 + 1e-6));
    return QStringLiteral("%1%2:%3:%4.%5")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(whole / 3600)
        .arg((whole / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'))
        .arg(tenths);
}

QString localIso(Instant instant, const QTimeZone& zone) {
    const auto milliseconds = static_cast<qint64>(std::llround(secondsSince1970(instant) * 1000.0));
    return QDateTime::fromMSecsSinceEpoch(milliseconds, zone).toString(Qt::ISODateWithMs);
}

int runCheck(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(checkOptions);
    const QString command = QStringLiteral("sequence check");
    const std::optional<Request> request = parseRequest(parser, command, arguments);
    if (!request)
        return 2;
    CliSession::ScratchSettingsStore settings(SettingsStore::standard());
    std::optional<Loaded> loaded =
        load(parser, *request, command, settings, std::make_unique<RecordingSpeechSynthesizer>());
    if (!loaded)
        return 2;
    const std::unique_ptr<CorvexaViewModel>& model = loaded->model;
    const SequenceDocument& document = loaded->document;
    const QString locale = model->interfaceLocale();

    const QTimeZone zone = model->locationStore().timeZone();
    if (parser.isSet(jsonOption)) {
        std::string out = "[";
        for (std::size_t i = 0; i < document.plan.size(); ++i) {
            const PlannedCommand& c = document.plan[i];
            out += i == 0 ? "\n{\"line\":" : ",\n{\"line\":";
            out += std::to_string(c.line);
            out += ",\"command\":";
            CliFormat::appendJsonString(out, commandName(c.kind));
            out += ",\"camera\":";
            if (c.takesPicture())
                CliFormat::appendJsonString(out, c.camera);
            else
                out += "null";
            out += ",\"reference\":";
            CliFormat::appendJsonString(out, referenceName(c.reference));
            out += ",\"offsetSeconds\":";
            CliFormat::appendJsonNumber(out, c.offsetSeconds);
            out += ",\"instant\":";
            CliFormat::appendJsonInstant(out, c.instant);
            out += ",\"localTime\":";
            CliFormat::appendJsonString(out, localIso(c.instant, zone).toStdString());
            out += ",\"description\":";
            CliFormat::appendJsonString(out, SequenceTexts::summary(c, locale).toStdString());
            out += ",\"warnings\":[";
            const auto& warnings = document.warnings[i];
            for (std::size_t w = 0; w < warnings.size(); ++w) {
                out += w == 0 ? "{\"kind\":" : ",{\"kind\":";
                CliFormat::appendJsonString(out, warningName(warnings[w].kind));
                out += ",\"message\":";
                CliFormat::appendJsonString(
                    out, SequenceTexts::warning(warnings[w], locale).toStdString());
                out += '}';
            }
            out += "]}";
        }
        out += document.plan.empty() ? "]\n" : "\n]\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
    } else {
        const ManualLocation& place = model->locationStore().location();
        Cli::print(QStringLiteral("%1 — %2 — %3")
                       .arg(CliFormat::printable(document.fileName),
                            CliFormat::printable(place.name.isEmpty() ? place.id() : place.name),
                            CliFormat::printable(
                                model->catalog().selectedEclipseID().value_or(QString()))));
        for (std::size_t i = 0; i < document.plan.size(); ++i) {
            const PlannedCommand& c = document.plan[i];
            Cli::print(QStringLiteral("%1  %2  %3  %4 %5  %6  %7  %8")
                           .arg(c.line, 4)
                           .arg(CliFormat::isoUtcText(c.instant), timeText(c.instant, zone))
                           .arg(SequenceTexts::reference(c.reference), -5)
                           .arg(offsetText(c.offsetSeconds), -11)
                           .arg(commandText(c), -12)
                           .arg(CliFormat::printable(QString::fromStdString(c.camera)))
                           .arg(CliFormat::printable(SequenceTexts::summary(c, locale))));
            for (const SequenceWarning& warning : document.warnings[i])
                Cli::print(
                    QStringLiteral("      ! %1").arg(SequenceTexts::warning(warning, locale)));
        }
        Cli::print(localized(QStringLiteral("sequence.checkSummary"), locale)
                       .arg(document.plan.size())
                       .arg(document.warningCount()));
    }
    return document.warningCount() > 0 ? 1 : 0;
}

// The run in a terminal: a line per command as it finishes, and the time to the next one.
class RunScreen {
  public:
    RunScreen(const SequenceRun& run, CorvexaViewModel& model, bool terminal)
        : run_(run), model_(model), terminal_(terminal), zone_(model.locationStore().timeZone()) {}
    ~RunScreen() { clearStatus(); }

    void commandFinished(int index) {
        clearStatus();
        const PlannedCommand& c = run_.plan()[std::size_t(index)];
        const SequenceRun::CommandState& state = run_.states()[std::size_t(index)];
        static const char* const results[] = {"waiting", "ok", "skipped", "failed"};
        Cli::print(QStringLiteral("%1  line %2  %3  %4  %5  %6")
                       .arg(timeText(c.instant, zone_))
                       .arg(c.line)
                       .arg(commandText(c), -12)
                       .arg(QString::fromLatin1(results[int(state.result)]), -7)
                       .arg(CliFormat::printable(state.camera))
                       .arg(CliFormat::printable(state.message)));
        std::fflush(stdout);
    }

    void tick(Instant now) {
        if (!terminal_)
            return;
        const std::optional<std::size_t> next = run_.nextCommand();
        if (!next)
            return clearStatus();
        const PlannedCommand& c = run_.plan()[*next];
        const QString text = localized(QStringLiteral("sequence.next"), model_.interfaceLocale())
                                 .arg(c.line)
                                 .arg(commandText(c), durationText((c.instant - now).count()));
        const QByteArray line = "\r" + text.toUtf8() + "\x1b[K";
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
        std::fflush(stdout);
        statusShown_ = true;
    }

  private:
    void clearStatus() {
        if (!statusShown_)
            return;
        std::fputs("\r\x1b[K", stdout);
        statusShown_ = false;
    }

    const SequenceRun& run_;
    CorvexaViewModel& model_;
    bool terminal_;
    QTimeZone zone_;
    bool statusShown_ = false;
};

// Waits (the event loop running) until every camera has answered once, connected or not,
// or until `limit` has passed.
void waitForCameras(CameraRig& rig, int limitMilliseconds) {
    QElapsedTimer waited;
    waited.start();
    const auto answered = [&rig] {
        for (int i = 0; i < rig.count(); ++i) {
            if (!rig.status(i).connected && rig.status(i).message.empty())
                return false;
        }
        return true;
    };
    while (!answered() && waited.elapsed() < limitMilliseconds)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
}

int runRun(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(runOptions);
    const QString command = QStringLiteral("sequence run");
    const std::optional<Request> request = parseRequest(parser, command, arguments);
    if (!request)
        return 2;
    const bool dryRun = parser.isSet(dryRunOption);
    if (dryRun && (parser.isSet(cameraOption) || parser.isSet(downloadOption))) {
        Cli::error(QStringLiteral("corvexa-cli %1: --dry-run uses no camera").arg(command));
        return 2;
    }
    QStringList ports = parser.values(cameraOption);
    for (const QString& port : ports) {
        if (!CameraPort::gphotoPath(port.toStdString())) {
            Cli::error(QStringLiteral("corvexa-cli %1: \"%2\" is not a camera port (usb:BUS,DEVICE "
                                      "or ptpip:HOST[:PORT])")
                           .arg(command, CliFormat::printable(port)));
            return 2;
        }
    }

    CliSession::ScratchSettingsStore settings(SettingsStore::standard());
    std::unique_ptr<SpeechSynthesizer> speech;
    if (parser.isSet(noSpeechOption)) {
        speech = std::make_unique<RecordingSpeechSynthesizer>();
    } else {
        auto espeak = std::make_unique<EspeakSpeechSynthesizer>();
        espeak->hasAudioOutput(); // its diagnostic, if any, comes first
        speech = std::move(espeak);
    }
    std::optional<Loaded> loaded = load(parser, *request, command, settings, std::move(speech));
    if (!loaded)
        return 2;
    const std::unique_ptr<CorvexaViewModel>& model = loaded->model;
    const SequenceDocument& document = loaded->document;
    const QString locale = model->interfaceLocale();

    std::unique_ptr<CameraRig> rig;
    if (!dryRun) {
        if (ports.isEmpty()) {
            for (const DetectedCamera& camera : detectCameras())
                ports << QString::fromStdString(camera.port);
        }
        if (ports.isEmpty()) {
            Cli::error(QStringLiteral("corvexa-cli %1: no camera found (connect one, give --camera "
                                      "PORT, or try --dry-run)")
                           .arg(command));
            return 1;
        }
        rig = std::make_unique<CameraRig>();
        QList<CameraRig::Camera> cameras;
        for (const QString& port : ports)
            cameras << CameraRig::Camera{port, {}};
        rig->setCameras(cameras);
        waitForCameras(*rig, 15000);
        for (int i = 0; i < rig->count(); ++i) {
            const CameraStatus& status = rig->status(i);
            Cli::print(status.connected
                           ? QStringLiteral("%1  %2").arg(
                                 rig->camera(i).port,
                                 CliFormat::printable(QString::fromStdString(status.model)))
                           : QStringLiteral("%1  %2").arg(
                                 rig->camera(i).port,
                                 CliFormat::printable(QString::fromStdString(status.message))));
        }
    }

    // The machine stays awake while the run lasts.
    SleepInhibitor runInhibitor(QStringLiteral("corvexa-cli sequence run"));
    runInhibitor.setActive(true);
    ClockCheck clockCheck(settings, model.get());
    clockCheck.measure();

    SequenceRun::Setup setup;
    setup.plan = document.plan;
    setup.clock = &model->clock();
    setup.cameras = rig.get();
    setup.speech = &model->announcer().synthesizer();
    setup.language = model->languageOverride().effectiveLanguage();
    const QString logPath =
        parser.isSet(logOption) ? parser.value(logOption) : SequenceLog::defaultPath();
    setup.logPath = logPath;
    setup.rehearsal = model->isRehearsal();
    if (parser.isSet(downloadOption))
        setup.downloadFolder = QDir(parser.value(downloadOption)).absolutePath();
    SequenceRun run(std::move(setup));
    // A sequence with voice prompts speaks those instead of the built-in warnings: two voices
    // at once would push each other off the beat.
    const bool speaksItself = document.hasVoicePrompts();
    const auto silenceWarnings = [&model, speaksItself] {
        if (speaksItself)
            model->announcer().cancelAll();
    };
    QObject::connect(model.get(), &CorvexaViewModel::changed, &run, [&run, &silenceWarnings] {
        silenceWarnings();
        run.clockChanged();
    });
    silenceWarnings();

    QuitOnSignal quitOnSignal;
    RunScreen screen(run, *model, ::isatty(STDOUT_FILENO) == 1);
    QObject::connect(&run, &SequenceRun::commandFinished, &run,
                     [&screen](int index) { screen.commandFinished(index); });
    QObject::connect(&model->countdownEngine(), &CountdownEngine::nowChanged, &run,
                     [&screen](Instant now) { screen.tick(now); });
    QObject::connect(&run, &SequenceRun::finished, &run, [] { QCoreApplication::quit(); });
    run.start();
    if (rig && rig->count() == 1 && !run.standIns().isEmpty()) {
        for (const QString& name : run.standIns())
            Cli::print(localized(QStringLiteral("sequence.warning.cameraStandIn"), locale)
                           .arg(CliFormat::printable(name), rig->displayName(0)));
    }
    if (run.isRunning())
        QCoreApplication::exec();
    const bool stopped = run.isRunning();
    run.stop();
    runInhibitor.setActive(false);
    rig.reset();
    // A camera left in its session stays locked to this computer: close each properly.
    CameraWorker::waitForClosedCameras(std::chrono::seconds(5));
    Cli::print(localized(QStringLiteral("sequence.runSummary"), locale)
                   .arg(run.problemCount())
                   .arg(CliFormat::printable(logPath)));
    return stopped || run.problemCount() > 0 ? 1 : 0;
}

int runSequence(const QStringList& arguments) {
    const QString sub = arguments.value(0);
    if (sub == QLatin1String("check"))
        return runCheck(arguments.mid(1));
    if (sub == QLatin1String("run"))
        return runRun(arguments.mid(1));
    Cli::error(QStringLiteral("corvexa-cli sequence: give check or run (see corvexa-cli --help)"));
    return 2;
}

} // namespace

QList<CliCommand> sequenceCommands() {
    return {
        {QStringLiteral("sequence"),
         QStringLiteral("check|run FILE [--eclipse ID_OR_DATE] [--lat DEG --lon DEG "
                        "[--elevation M] | --place TEXT] [--interval SECONDS] [--language en|es] "
                        "[--catalog FILE] [--json] [--rehearse MINUTES] [--camera PORT]... "
                        "[--dry-run] [--log FILE] [--download FOLDER] [--no-speech]"),
         QStringLiteral("A camera sequence: check prints every command at its instant with "
                        "warnings (--json as an array); run runs it with the countdown, on the "
                        "cameras or with --dry-run without them, and Ctrl-C stops it."),
         runOptions + QList{jsonOption}, runSequence},
    };
}
