// corvexa-cli path and nearest: where the central path runs and how far away it is.
#include "app/cli/CliCommand.h"
#include "app/cli/CliFormat.h"
#include "app/cli/CliOptions.h"
#include "app/cli/CliPlace.h"
#include "app/cli/PlaceOption.h"
#include "app/eclipse/path/EclipsePath.h"
#include "app/eclipse/path/NearestCentralPath.h"
#include "app/export/PathFiles.h"
#include "app/export/SafeFile.h"

#include <QCommandLineParser>
#include <cmath>
#include <cstdio>
#include <string>
#include <variant>

namespace {

const QCommandLineOption eclipseOption = Cli::requiredEclipseOption();

std::string englishCurveName(PathCurveKind kind) {
    switch (kind) {
    case PathCurveKind::centralLine:
        return "Centre line";
    case PathCurveKind::northLimit:
        return "North limit of the central path";
    case PathCurveKind::southLimit:
        return "South limit of the central path";
    case PathCurveKind::partialNorthLimit:
        return "North limit of the partial eclipse";
    case PathCurveKind::partialSouthLimit:
        return "South limit of the partial eclipse";
    case PathCurveKind::riseSetLimit:
        return "Eclipse begins or ends at sunrise or sunset";
    case PathCurveKind::maximumAtHorizon:
        return "Greatest eclipse at sunrise or sunset";
    }
    return {};
}

const QCommandLineOption formatOption(QStringLiteral("format"),
                                      QStringLiteral("geojson (the default) or kml."),
                                      QStringLiteral("FORMAT"), QStringLiteral("geojson"));

const QList<QCommandLineOption> pathOptions{eclipseOption, formatOption, Cli::catalogOption()};

int runPath(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(pathOptions);
    const QString command = QStringLiteral("path");
    if (!Cli::parseOptions(parser, command, arguments))
        return 2;
    const QString format = parser.value(formatOption);
    if (format != QLatin1String("geojson") && format != QLatin1String("kml")) {
        Cli::error(QStringLiteral("corvexa-cli path: --format takes geojson or kml, not \"%1\"")
                       .arg(CliFormat::printable(format)));
        return 2;
    }
    const auto eclipse = Cli::wantedEclipse(parser, command);
    if (!eclipse)
        return 2;
    const EclipsePath path = computeEclipsePath(*eclipse);
    std::string out;
    if (format == QLatin1String("kml")) {
        PathFiles::KmlNames names;
        names.document = eclipse->type + " solar eclipse of " + eclipse->date;
        names.curve = englishCurveName;
        out = PathFiles::kml(*eclipse, path, names);
    } else {
        out = PathFiles::geoJson(*eclipse, path);
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

// Numbers rounded to what a position is worth.
void appendRounded(std::string& out, double value, double perUnit) {
    CliFormat::appendJsonNumber(out, std::round(value * perUnit) / perUnit);
}

void appendNearestJson(std::string& out, const std::optional<NearestPathPoint>& point,
                       bool withDuration) {
    if (!point) {
        out += "null";
        return;
    }
    out += R"({"latitude":)";
    appendRounded(out, point->latitude, 1e6);
    out += R"(,"longitude":)";
    appendRounded(out, point->longitude, 1e6);
    out += R"(,"distanceKm":)";
    appendRounded(out, point->distanceKm, 1e3);
    out += R"(,"bearingDegrees":)";
    appendRounded(out, point->bearingDegrees, 1e2);
    if (withDuration) {
        out += R"(,"durationSeconds":)";
        appendRounded(out, point->durationSeconds, 1e3);
    }
    out += '}';
}

QString nearestLine(const QString& what, const NearestPathPoint& point) {
    QString line = QStringLiteral("%1: %2, %3  %4 km %5 (%6°)")
                       .arg(what)
                       .arg(point.latitude, 0, 'f', 5)
                       .arg(point.longitude, 0, 'f', 5)
                       .arg(point.distanceKm, 0, 'f', 1)
                       .arg(QString::fromStdString(PathFiles::compassPoint(point.bearingDegrees)))
                       .arg(point.bearingDegrees, 0, 'f', 0);
    if (std::isfinite(point.durationSeconds))
        line += QStringLiteral("  central phase %1 s").arg(point.durationSeconds, 0, 'f', 1);
    return line;
}

const QCommandLineOption gpxOption(
    QStringLiteral("gpx"),
    QStringLiteral("Also write the nearest point of the central phase and of the centre line as "
                   "GPX 1.1 waypoints to FILE."),
    QStringLiteral("FILE"));

const QCommandLineOption latitudeOption = Cli::latitudeOption();
const QCommandLineOption longitudeOption = Cli::longitudeOption();
const QCommandLineOption elevationOption = Cli::elevationOption();
const QCommandLineOption placeOption = Cli::placeOption();
const QCommandLineOption jsonOption = Cli::jsonOption();
const QList<QCommandLineOption> nearestOptions{
    eclipseOption, latitudeOption, longitudeOption, elevationOption,
    placeOption,   jsonOption,     gpxOption,       Cli::catalogOption()};

int runNearest(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(nearestOptions);
    const QString command = QStringLiteral("nearest");
    if (!Cli::parseOptions(parser, command, arguments))
        return 2;
    const auto fail = [&command](const QString& message) {
        Cli::error(QStringLiteral("corvexa-cli %1: %2").arg(command, message));
        return 2;
    };
    const bool coordinates = parser.isSet(latitudeOption) || parser.isSet(longitudeOption) ||
                             parser.isSet(elevationOption);
    if (parser.isSet(placeOption) == coordinates)
        return fail(QStringLiteral("give --lat and --lon, or --place TEXT"));

    CliPlace place;
    if (coordinates) {
        const auto given = Cli::placeFromOptions(
            parser, command, {latitudeOption, longitudeOption, elevationOption},
            QStringLiteral("give --lat and --lon, or --place TEXT"));
        if (!given)
            return 2;
        place = *given;
    }
    const auto eclipse = Cli::wantedEclipse(parser, command);
    if (!eclipse)
        return 2;
    if (!coordinates) {
        const auto named = PlaceOption::resolveCliPlace(parser.value(placeOption));
        if (const auto* error = std::get_if<QString>(&named)) {
            Cli::error(QStringLiteral("corvexa-cli %1: %2").arg(command, *error));
            return 1;
        }
        place = std::get<CliPlace>(named);
    }

    const auto nearest =
        findNearestCentralPath(*eclipse, place.latitude, place.longitude, place.elevationMeters);
    if (parser.isSet(gpxOption)) {
        std::vector<PathFiles::Waypoint> waypoints;
        if (nearest) {
            PathFiles::NearestNames names;
            names.inside = nearest->kind == CentralPhaseKind::annular ? "Annularity" : "Totality";
            waypoints = PathFiles::nearestWaypoints(*eclipse, *nearest, names);
        }
        const std::string gpx =
            PathFiles::gpx(eclipse->id + " from " + place.name.toStdString(), waypoints);
        if (const auto failure =
                writeFileSafely(parser.value(gpxOption), QByteArray::fromStdString(gpx))) {
            Cli::error(QStringLiteral("corvexa-cli %1: cannot write %2: %3")
                           .arg(command, parser.value(gpxOption), *failure));
            return 1;
        }
    }
    if (parser.isSet(jsonOption)) {
        std::string out = R"({"eclipseId":)";
        CliFormat::appendJsonString(out, eclipse->id);
        out += R"(,"inside":)";
        out += nearest && nearest->inside ? "true" : "false";
        out += R"(,"nearestInside":)";
        appendNearestJson(out, nearest ? std::optional(nearest->nearestInside) : std::nullopt,
                          false);
        out += R"(,"nearestCentreLine":)";
        appendNearestJson(out, nearest ? nearest->nearestCentreLine : std::nullopt, true);
        out += "}\n";
        std::fwrite(out.data(), 1, out.size(), stdout);
        return 0;
    }
    Cli::print(QStringLiteral("%1 (%2) from %3")
                   .arg(QString::fromStdString(eclipse->id), QString::fromStdString(eclipse->type),
                        place.name));
    if (!nearest) {
        Cli::print(QStringLiteral("No central phase anywhere: the eclipse is partial."));
        return 0;
    }
    Cli::print(nearest->inside ? QStringLiteral("Inside the central path.")
                               : QStringLiteral("Outside the central path."));
    if (!nearest->inside)
        Cli::print(nearestLine(QStringLiteral("Nearest point inside"), nearest->nearestInside));
    if (nearest->nearestCentreLine)
        Cli::print(nearestLine(QStringLiteral("Nearest centre line"), *nearest->nearestCentreLine));
    return 0;
}

} // namespace

QList<CliCommand> pathCommands() {
    return {
        {QStringLiteral("path"),
         QStringLiteral("--eclipse ID_OR_DATE [--format geojson|kml] [--catalog FILE]"),
         QStringLiteral("The eclipse's path as GeoJSON or KML: centre line, limits and rise/set "
                        "curves."),
         pathOptions, runPath},
        {QStringLiteral("nearest"),
         QStringLiteral("--eclipse ID_OR_DATE (--lat DEG --lon DEG [--elevation M] | --place "
                        "TEXT) [--json] [--gpx FILE] [--catalog FILE]"),
         QStringLiteral("Whether a place is inside the central path, and the nearest points of "
                        "the path and of its centre line; --gpx also writes them as GPX "
                        "waypoints."),
         nearestOptions, runNearest},
    };
}
