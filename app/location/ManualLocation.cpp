#include "app/location/ManualLocation.h"

#include "core/text/PlaceName.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>

namespace {

const QString timeZoneKey = QStringLiteral("timeZone");

bool isEncodable(const ManualLocation& location) {
    return std::isfinite(location.latitude) && std::isfinite(location.longitude) &&
           std::isfinite(location.elevationMeters);
}

QJsonObject toObject(const ManualLocation& location) {
    return {{QStringLiteral("name"), location.name},
            {QStringLiteral("latitude"), location.latitude},
            {QStringLiteral("longitude"), location.longitude},
            {QStringLiteral("elevationMeters"), location.elevationMeters}};
}

std::optional<ManualLocation> fromObject(const QJsonValue& value) {
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const QJsonValue name = object.value(QStringLiteral("name"));
    const QJsonValue latitude = object.value(QStringLiteral("latitude"));
    const QJsonValue longitude = object.value(QStringLiteral("longitude"));
    const QJsonValue elevation = object.value(QStringLiteral("elevationMeters"));
    if (!name.isString() || !latitude.isDouble() || !longitude.isDouble() || !elevation.isDouble())
        return std::nullopt;
    // The checks of the location dialog: a stored place it would refuse is no place.
    const double lat = latitude.toDouble(), lon = longitude.toDouble();
    if (!(lat >= -90 && lat <= 90) || !(lon >= -180 && lon <= 180) ||
        !std::isfinite(elevation.toDouble()))
        return std::nullopt;
    return ManualLocation{PlaceName::capped(name.toString()), lat, lon, elevation.toDouble()};
}

} // namespace

QString ManualLocation::idOf(double latitude, double longitude, double elevationMeters) {
    // QString::asprintf ignores the process locale: always a period, never grouping.
    return QString::asprintf("%.5f,%.5f,%.0f", latitude, longitude, elevationMeters);
}

std::optional<QByteArray> ManualLocation::toJson() const {
    if (!isEncodable(*this))
        return std::nullopt;
    return QJsonDocument(toObject(*this)).toJson(QJsonDocument::Compact);
}

std::optional<QByteArray> ManualLocation::toJson(const QByteArray& timeZoneId) const {
    if (!isEncodable(*this))
        return std::nullopt;
    QJsonObject object = toObject(*this);
    object.insert(timeZoneKey, QString::fromLatin1(timeZoneId));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<QByteArray> ManualLocation::timeZoneIdFromJson(const QByteArray& json) {
    static const QRegularExpression zoneName(QStringLiteral("^[A-Za-z0-9_+\\-/]{1,64}$"));
    const QJsonDocument document = QJsonDocument::fromJson(json);
    const QJsonValue zone = document.object().value(timeZoneKey);
    if (!document.isObject() || !zone.isString() || !zoneName.match(zone.toString()).hasMatch())
        return std::nullopt;
    return zone.toString().toLatin1();
}

std::optional<ManualLocation> ManualLocation::fromJson(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    return fromObject(document.object());
}

std::optional<QByteArray> ManualLocation::listToJson(const QList<ManualLocation>& list) {
    QJsonArray array;
    for (const ManualLocation& location : list) {
        if (!isEncodable(location))
            return std::nullopt;
        array.append(toObject(location));
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<ManualLocation>> ManualLocation::listFromJson(const QByteArray& json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isArray())
        return std::nullopt;
    QList<ManualLocation> list;
    for (const QJsonValue& value : document.array()) {
        auto location = fromObject(value);
        if (!location)
            return std::nullopt;
        list.append(std::move(*location));
    }
    return list;
}
