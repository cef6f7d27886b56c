// corvexa-cli search and reverse: the offline gazetteer from the command line.
#include "app/cli/CliCommand.h"
#include "app/cli/CliFormat.h"
#include "app/cli/CliOptions.h"
#include "app/cli/PlaceOption.h"

#include "core/places/SharedGazetteer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QCommandLineOption jsonOption = Cli::jsonOption();
const QCommandLineOption allOption(QStringLiteral("all"),
                                   QStringLiteral("Every match the location dialog offers (at "
                                                  "most 8, best first), not only the first."));

// The words and flags of a command; negative numbers are words, not options.
struct Arguments {
    QStringList words;
    QStringList flags; // the names of the options given, without dashes
    QString unknownOption;
    bool isSet(const QCommandLineOption& option) const {
        return flags.contains(option.names().first());
    }
};

Arguments split(const QStringList& arguments, const QList<QCommandLineOption>& options) {
    Arguments result;
    for (const QString& argument : arguments) {
        bool isNumber = false;
        argument.toDouble(&isNumber);
        if (!argument.startsWith(QLatin1Char('-')) || argument.size() == 1 || isNumber) {
            result.words.append(argument);
            continue;
        }
        const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const bool known = std::any_of(options.begin(), options.end(),
                                       [&name](const auto& o) { return o.names().contains(name); });
        if (known)
            result.flags.append(name);
        else
            result.unknownOption = argument;
    }
    return result;
}

void printJson(const QJsonObject& object) {
    Cli::print(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
}

QJsonValue optionalText(const std::optional<QString>& text) {
    return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
}

std::optional<double> coordinate(const QString& text, double limit) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > limit)
        return std::nullopt;
    return value;
}

const QString searchUsage = QStringLiteral("TEXT [--all] [--json]");
const QList<QCommandLineOption> searchOptions{allOption, jsonOption};
const QString reverseUsage = QStringLiteral("LAT LON [--json]");
const QList<QCommandLineOption> reverseOptions{jsonOption};

int usageError(const Arguments& arguments, const QString& command, const QString& usage) {
    const QString line = QStringLiteral("usage: corvexa-cli %1 %2").arg(command, usage);
    if (!arguments.unknownOption.isEmpty())
        Cli::error(QStringLiteral("unknown option \"%1\"; %2").arg(arguments.unknownOption, line));
    else
        Cli::error(line);
    return 2;
}

QJsonObject entryJson(const GazetteerEntry& entry) {
    return {{"name", entry.name},
            {"admin1", entry.admin1.isEmpty() ? QJsonValue() : QJsonValue(entry.admin1)},
            {"country", entry.countryName},
            {"latitude", entry.latitude},
            {"longitude", entry.longitude},
            {"elevationMeters",
             entry.elevationMeters ? QJsonValue(*entry.elevationMeters) : QJsonValue()},
            {"timeZone", entry.timeZone}};
}

QString entryLine(const GazetteerEntry& entry) {
    const NamedPlace place = PlaceOption::fromEntry(entry);
    QString line = QStringLiteral("%1: %2, %3")
                       .arg(CliFormat::printable(place.name))
                       .arg(place.latitude, 0, 'f', 5)
                       .arg(place.longitude, 0, 'f', 5);
    if (place.elevationMeters)
        line += QStringLiteral(", %1 m").arg(*place.elevationMeters);
    return line + QStringLiteral(", ") + place.timeZoneId;
}

int search(const QStringList& argumentList) {
    const Arguments arguments = split(argumentList, searchOptions);
    if (!arguments.unknownOption.isEmpty() || arguments.words.isEmpty())
        return usageError(arguments, QStringLiteral("search"), searchUsage);
    const QString text = arguments.words.join(QLatin1Char(' '));

    const SharedGazetteer::Handle gazetteer = SharedGazetteer::wait();
    if (!gazetteer) {
        Cli::error(QStringLiteral("the place list could not be read"));
        return 1;
    }
    std::vector<std::size_t> found;
    if (arguments.isSet(allOption))
        found = gazetteer->matches(text, Gazetteer::suggestionCount);
    else if (const std::optional<std::size_t> first = gazetteer->search(text))
        found = {*first};
    if (found.empty()) {
        Cli::error(QStringLiteral("no match"));
        return 1;
    }
    const bool json = arguments.isSet(jsonOption);
    if (json && arguments.isSet(allOption)) {
        QJsonArray array;
        for (const std::size_t index : found)
            array.append(entryJson(gazetteer->entry(index)));
        Cli::print(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
        return 0;
    }
    for (const std::size_t index : found) {
        if (json)
            printJson(entryJson(gazetteer->entry(index)));
        else
            Cli::print(entryLine(gazetteer->entry(index)));
    }
    return 0;
}

int reverse(const QStringList& argumentList) {
    const Arguments arguments = split(argumentList, reverseOptions);
    if (!arguments.unknownOption.isEmpty() || arguments.words.size() != 2)
        return usageError(arguments, QStringLiteral("reverse"), reverseUsage);
    const std::optional<double> latitude = coordinate(arguments.words[0], 90);
    const std::optional<double> longitude = coordinate(arguments.words[1], 180);
    if (!latitude || !longitude) {
        Cli::error(
            QStringLiteral("\"%1 %2\" is not a position: latitude −90…90, longitude −180…180 "
                           "in decimal degrees")
                .arg(arguments.words[0], arguments.words[1]));
        return 2;
    }

    const SharedGazetteer::Handle gazetteer = SharedGazetteer::wait();
    if (!gazetteer) {
        Cli::error(QStringLiteral("the place list could not be read"));
        return 1;
    }
    const std::optional<PlaceLookup::Place> place = gazetteer->placeAt({*latitude, *longitude});
    const std::optional<Gazetteer::Nearest> nearest =
        gazetteer->nearest(*latitude, *longitude, std::numeric_limits<double>::infinity());
    const std::optional<QString> name = place ? place->name : std::nullopt;
    const std::optional<QString> zone =
        place && place->timeZone ? std::optional(QString::fromUtf8(place->timeZone->id()))
                                 : std::nullopt;
    const std::optional<double> distanceKm =
        nearest ? std::optional(std::round(nearest->distanceKm * 1000) / 1000) : std::nullopt;
    if (arguments.isSet(jsonOption)) {
        printJson({{"name", optionalText(name)},
                   {"timeZone", optionalText(zone)},
                   {"distanceKm", distanceKm ? QJsonValue(*distanceKm) : QJsonValue()}});
        return 0;
    }
    QString line = name ? CliFormat::printable(*name) : QStringLiteral("no locality");
    line += QStringLiteral(", time zone %1").arg(zone.value_or(QStringLiteral("unknown")));
    if (distanceKm)
        line += QStringLiteral(", nearest locality %1 km away").arg(*distanceKm, 0, 'f', 1);
    Cli::print(line);
    return 0;
}

} // namespace

QList<CliCommand> placeCommands() {
    return {
        {QStringLiteral("search"), searchUsage,
         QStringLiteral("The first place of that name in the offline gazetteer, such as "
                        "\"Moorhead, Minnesota\" (a division or country after a comma); exit "
                        "status 1 when there is none."),
         searchOptions, search},
        {QStringLiteral("reverse"), reverseUsage,
         QStringLiteral("The locality within %1 km of a position and the time zone of the "
                        "nearest locality within %2 km, from the offline gazetteer.")
             .arg(Gazetteer::nameRadiusKm)
             .arg(Gazetteer::zoneRadiusKm),
         reverseOptions, reverse},
    };
}
