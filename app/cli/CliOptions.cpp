#include "app/cli/CliOptions.h"

#include "app/cli/CliCommand.h"
#include "app/cli/PlaceOption.h"
#include "app/eclipse/EclipseCatalog.h"
#include "app/eclipse/EclipseCatalogFile.h"

#include <algorithm>
#include <variant>

namespace Cli {

bool parseOptions(QCommandLineParser& parser, const QString& command,
                  const QStringList& arguments) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    if (!parser.parse(QStringList{QStringLiteral("corvexa-cli ") + command} + arguments)) {
        error(QStringLiteral("corvexa-cli %1: %2").arg(command, parser.errorText()));
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        error(QStringLiteral("corvexa-cli %1: unexpected argument \"%2\"")
                  .arg(command, parser.positionalArguments().first()));
        return false;
    }
    return true;
}

bool isSet(const QCommandLineParser& parser, const QCommandLineOption& option) {
    const QStringList found = parser.optionNames();
    const QStringList names = option.names();
    return std::any_of(names.begin(), names.end(),
                       [&found](const QString& name) { return found.contains(name); });
}

const EclipseElements* findEclipse(const std::vector<EclipseElements>& eclipses,
                                   const QString& wanted) {
    for (const EclipseElements& e : eclipses) {
        if (QString::fromStdString(e.id).compare(wanted, Qt::CaseInsensitive) == 0)
            return &e;
    }
    for (const EclipseElements& e : eclipses) {
        if (QString::fromStdString(e.date) == wanted)
            return &e;
    }
    return nullptr;
}

QCommandLineOption catalogOption() {
    return QCommandLineOption(QStringLiteral("catalog"),
                              QStringLiteral("Use this catalog file instead of the built-in one."),
                              QStringLiteral("FILE"));
}

QCommandLineOption latitudeOption() {
    return QCommandLineOption(QStringLiteral("lat"), QStringLiteral("Latitude, degrees north."),
                              QStringLiteral("DEG"));
}

QCommandLineOption longitudeOption() {
    return QCommandLineOption(QStringLiteral("lon"), QStringLiteral("Longitude, degrees east."),
                              QStringLiteral("DEG"));
}

QCommandLineOption elevationOption() {
    return QCommandLineOption(QStringLiteral("elevation"), QStringLiteral("Elevation, metres."),
                              QStringLiteral("M"));
}

QCommandLineOption placeOption() {
    return QCommandLineOption(QString::fromLatin1(PlaceOption::name),
                              QString::fromLatin1(PlaceOption::description),
                              QStringLiteral("TEXT"));
}

QCommandLineOption jsonOption() {
    return QCommandLineOption(QStringLiteral("json"), QStringLiteral("Write JSON."));
}

std::optional<std::vector<EclipseElements>> loadCatalog(const QCommandLineParser& parser) {
    const QString catalog = QStringLiteral("catalog");
    const EclipseCatalogFile::LoadResult loaded =
        parser.isSet(catalog) ? EclipseCatalogFile::loadFile(parser.value(catalog))
                              : EclipseCatalogFile::loadBuiltIn();
    if (const auto* error = std::get_if<EclipseCatalogFile::LoadError>(&loaded)) {
        Cli::error(error->diagnostic);
        return std::nullopt;
    }
    return EclipseCatalog::sortedByDate(std::get<std::vector<EclipseElements>>(loaded));
}

std::optional<CliPlace> placeFromOptions(const QCommandLineParser& parser, const QString& command,
                                         const PlaceOptions& options, const QString& missing) {
    const auto fail = [&command](const QString& message) {
        error(QStringLiteral("corvexa-cli %1: %2").arg(command, message));
        return std::nullopt;
    };
    if (!parser.isSet(options.latitude) || !parser.isSet(options.longitude))
        return fail(missing);
    CliPlace place;
    const auto lat = CliPlaces::parseLatitude(parser.value(options.latitude));
    if (const auto* message = std::get_if<QString>(&lat))
        return fail(*message);
    const auto lon = CliPlaces::parseLongitude(parser.value(options.longitude));
    if (const auto* message = std::get_if<QString>(&lon))
        return fail(*message);
    place.latitude = std::get<double>(lat);
    place.longitude = std::get<double>(lon);
    if (parser.isSet(options.elevation)) {
        const auto metres = CliPlaces::parseElevation(parser.value(options.elevation));
        if (const auto* message = std::get_if<QString>(&metres))
            return fail(*message);
        place.elevationMeters = std::get<double>(metres);
    }
    place.name = options.name && parser.isSet(*options.name)
                     ? parser.value(*options.name)
                     : QStringLiteral("%1, %2").arg(parser.value(options.latitude),
                                                    parser.value(options.longitude));
    return place;
}

QCommandLineOption requiredEclipseOption() {
    return QCommandLineOption(QStringLiteral("eclipse"), QStringLiteral("Eclipse id or date."),
                              QStringLiteral("ID_OR_DATE"));
}

std::optional<EclipseElements> wantedEclipse(const QCommandLineParser& parser,
                                             const QString& command) {
    const QString wanted = parser.value(QStringLiteral("eclipse"));
    if (!parser.isSet(QStringLiteral("eclipse"))) {
        error(QStringLiteral("corvexa-cli %1: give --eclipse ID_OR_DATE").arg(command));
        return std::nullopt;
    }
    const auto eclipses = loadCatalog(parser);
    if (!eclipses)
        return std::nullopt;
    const EclipseElements* eclipse = findEclipse(*eclipses, wanted);
    if (!eclipse) {
        error(QStringLiteral("corvexa-cli %1: unknown eclipse \"%2\" (corvexa-cli catalog "
                             "lists them)")
                  .arg(command, wanted));
        return std::nullopt;
    }
    return *eclipse;
}

} // namespace Cli
