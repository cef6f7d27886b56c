#include "app/cli/CliSession.h"

#include "app/cli/CliCommand.h"
#include "app/cli/CliOptions.h"
#include "app/cli/CliPlace.h"
#include "app/cli/PlaceOption.h"
#include "app/eclipse/EclipseCatalog.h"
#include "app/eclipse/EclipseCatalogFile.h"
#include "app/location/LocationStore.h"

#include <QCoreApplication>
#include <unistd.h>

namespace CliSession {

namespace {

const QCommandLineOption catalog = Cli::catalogOption();
const QCommandLineOption latitudeOption = Cli::latitudeOption();
const QCommandLineOption longitudeOption = Cli::longitudeOption();
const QCommandLineOption elevationOption = Cli::elevationOption();
const QCommandLineOption placeOption = Cli::placeOption();

} // namespace

QCommandLineOption eclipseOption() {
    return QCommandLineOption(QStringLiteral("eclipse"),
                              QStringLiteral("Eclipse id or date (default: the selected one)."),
                              QStringLiteral("ID_OR_DATE"));
}

QCommandLineOption simulateOption() {
    return QCommandLineOption(QStringLiteral("simulate"),
                              QStringLiteral("Rehearse: totality begins 75 s from now."));
}

QCommandLineOption rehearseOption() {
    return QCommandLineOption(
        QStringLiteral("rehearse"),
        QStringLiteral(
            "Rehearse the real eclipse: second contact (or the maximum) MINUTES from now."),
        QStringLiteral("MINUTES"));
}

QCommandLineOption languageOption() {
    return QCommandLineOption(QStringLiteral("language"),
                              QStringLiteral("Language of the texts and warnings: en or es."),
                              QStringLiteral("en|es"));
}

QCommandLineOption noSpeechOption() {
    return QCommandLineOption(QStringLiteral("no-speech"),
                              QStringLiteral("Do not speak the warnings."));
}

// The file of --catalog for the view model; false after reporting why it does not load.
bool loadCatalogOption(const QCommandLineParser& parser,
                       CorvexaViewModel::Environment& environment) {
    if (!parser.isSet(catalog))
        return true;
    EclipseCatalogFile::LoadResult loaded = EclipseCatalogFile::loadFile(parser.value(catalog));
    if (const auto* error = std::get_if<EclipseCatalogFile::LoadError>(&loaded)) {
        Cli::error(error->diagnostic);
        return false;
    }
    environment.catalogFile = std::move(loaded);
    return true;
}

std::optional<Choices> readChoices(const QCommandLineParser& parser, const QString& command) {
    const auto fail = [&command](const QString& message) -> std::optional<Choices> {
        Cli::error(QStringLiteral("corvexa-cli %1: %2").arg(command, message));
        return std::nullopt;
    };
    Choices choices;
    if (parser.isSet(eclipseOption()))
        choices.eclipse = parser.value(eclipseOption());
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
        location.name = QStringLiteral("%1, %2").arg(parser.value(latitudeOption),
                                                     parser.value(longitudeOption));
        choices.location = location;
    }
    if (Cli::isSet(parser, rehearseOption())) {
        if (Cli::isSet(parser, simulateOption()))
            return fail(QStringLiteral("give either --simulate or --rehearse, not both"));
        bool ok = false;
        const double minutes = parser.value(rehearseOption()).toDouble(&ok);
        // A day is the longest rehearsal that still makes sense to wait for.
        if (!ok || !(minutes > 0) || minutes > 1440)
            return fail(QStringLiteral("--rehearse takes minutes between 0 and 1440, not \"%1\"")
                            .arg(parser.value(rehearseOption())));
        choices.rehearsalLead = Seconds(minutes * 60);
    }
    if (Cli::isSet(parser, languageOption())) {
        const QString code = parser.value(languageOption());
        if (code == QLatin1String("en"))
            choices.language = LanguageOverride::english;
        else if (code == QLatin1String("es"))
            choices.language = LanguageOverride::spanish;
        else
            return fail(QStringLiteral("--language takes en or es, not \"%1\"").arg(code));
    }
    return choices;
}

namespace {

// The catalog entry named by id (any letter case) or date.
std::optional<QString> findEclipseID(const EclipseCatalog& catalog, const QString& wanted) {
    if (const EclipseElements* e = Cli::findEclipse(catalog.eclipses(), wanted))
        return QString::fromStdString(e->id);
    return std::nullopt;
}

} // namespace

std::optional<Choices> parseChoices(QCommandLineParser& parser, const QString& command,
                                    const QStringList& arguments) {
    if (!Cli::parseOptions(parser, command, arguments))
        return std::nullopt;
    return readChoices(parser, command);
}

// Applies the choices to a freshly built view model; false after reporting an unknown eclipse.
bool applyChoices(CorvexaViewModel& model, const Choices& choices, bool simulate,
                  const QString& command) {
    if (choices.eclipse) {
        const std::optional<QString> id = findEclipseID(model.catalog(), *choices.eclipse);
        if (!id) {
            Cli::error(
                QStringLiteral(
                    "corvexa-cli %1: unknown eclipse \"%2\" (corvexa-cli catalog lists them)")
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

QuitOnSignal::QuitOnSignal() {
    if (::pipe(pipe_) != 0)
        return;
    writeEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated,
                     [] { QCoreApplication::quit(); });
    struct sigaction action = {};
    action.sa_handler = [](int) {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(writeEnd, &byte, 1);
    };
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < std::size(terminatingSignals); ++i)
        ::sigaction(terminatingSignals[i], &action, &previous_[i]);
}

QuitOnSignal::~QuitOnSignal() {
    for (std::size_t i = 0; i < std::size(terminatingSignals); ++i)
        ::sigaction(terminatingSignals[i], &previous_[i], nullptr);
    notifier_.reset();
    if (writeEnd >= 0) {
        ::close(pipe_[0]);
        ::close(pipe_[1]);
        writeEnd = -1;
    }
}

} // namespace CliSession
