#include "app/cli/PlaceOption.h"

#include "core/places/SharedGazetteer.h"

namespace PlaceOption {

std::variant<NamedPlace, QString> resolve(const QString& text) {
    const SharedGazetteer::Handle gazetteer = SharedGazetteer::wait();
    if (!gazetteer)
        return QStringLiteral("the place list could not be read");
    const std::optional<std::size_t> found = gazetteer->search(text);
    if (!found)
        return QStringLiteral("no match for \"%1\"").arg(text);
    return fromEntry(gazetteer->entry(*found));
}

std::variant<CliPlace, QString> resolveCliPlace(const QString& text) {
    const std::variant<NamedPlace, QString> resolved = resolve(text);
    if (const auto* error = std::get_if<QString>(&resolved))
        return *error;
    const NamedPlace& named = std::get<NamedPlace>(resolved);
    return CliPlace{named.name, named.latitude, named.longitude, named.elevationMeters.value_or(0),
                    named.timeZoneId};
}

NamedPlace fromEntry(const GazetteerEntry& entry) {
    NamedPlace place;
    place.name = entry.qualifiedName();
    place.latitude = entry.latitude;
    place.longitude = entry.longitude;
    if (entry.elevationMeters)
        place.elevationMeters = *entry.elevationMeters;
    place.timeZoneId = entry.timeZone;
    return place;
}

} // namespace PlaceOption
