#include "app/cli/CliPlace.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace CliPlaces {

std::variant<double, QString> parseNumber(const QString& text, const QString& what, double minimum,
                                          double maximum) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return QStringLiteral("%1 \"%2\" is not a number").arg(what, text);
    if (value < minimum || value > maximum)
        return QStringLiteral("%1 %2 is outside %3…%4").arg(what, text).arg(minimum).arg(maximum);
    return value;
}

std::variant<double, QString> parseLatitude(const QString& text) {
    return parseNumber(text, QStringLiteral("latitude"), -90, 90);
}

std::variant<double, QString> parseLongitude(const QString& text) {
    return parseNumber(text, QStringLiteral("longitude"), -180, 180);
}

std::variant<double, QString> parseElevation(const QString& text) {
    const double unlimited = std::numeric_limits<double>::max();
    return parseNumber(text, QStringLiteral("elevation"), -unlimited, unlimited);
}

bool isSkippedLine(QStringView line) {
    const QStringView trimmed = line.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith(u'#');
}

std::variant<CliPlace, QString> parseLine(QStringView line) {
    const auto fields = line.split(u'\t');
    if (fields.size() < 3 || fields.size() > 4)
        return QStringLiteral("expected name, latitude, longitude and elevation separated by tabs");
    CliPlace place;
    place.name = fields[0].trimmed().toString();
    const auto latitude = parseLatitude(fields[1].toString());
    if (const auto* error = std::get_if<QString>(&latitude))
        return *error;
    const auto longitude = parseLongitude(fields[2].toString());
    if (const auto* error = std::get_if<QString>(&longitude))
        return *error;
    place.latitude = std::get<double>(latitude);
    place.longitude = std::get<double>(longitude);
    if (fields.size() == 4 && !fields[3].trimmed().isEmpty()) {
        const auto elevation = parseElevation(fields[3].toString());
        if (const auto* error = std::get_if<QString>(&elevation))
            return *error;
        place.elevationMeters = std::get<double>(elevation);
    }
    return place;
}

} // namespace CliPlaces
