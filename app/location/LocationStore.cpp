#include "app/location/LocationStore.h"

#include "core/location/RecentsRules.h"
#include "core/places/PlaceLookup.h"
#include "platform/settings/SettingsStore.h"

#include <QHash>
#include <cmath>

const QString LocationStore::manualLocationKey = QStringLiteral("manualLocation");
const QString LocationStore::recentLocationsKey = QStringLiteral("recentLocations");
const QString LocationStore::defaultLocationKey = QStringLiteral("defaultLocation");
const QString LocationStore::favoriteLocationsKey = QStringLiteral("favoriteLocations");

ManualLocation LocationStore::builtInDefault() {
    return {QStringLiteral("Moorhead, Minnesota"), 46.8739, -96.7678, 274};
}

LocationStore::LocationStore(SettingsStore& defaults, QObject* parent)
    : QObject(parent), defaults_(defaults), defaultLocation_(defaults, defaultLocationKey),
      timeZone_(QTimeZone::systemTimeZone()) {
    // The stored in-use location is taken as it is: not saved again, not put into recents.
    std::optional<ManualLocation> stored;
    if (const auto data = defaults_.data(manualLocationKey)) {
        stored = ManualLocation::fromJson(*data);
        // Its zone, when an earlier run stored it with the place: the first frame shows it
        // without waiting for the place list.
        const auto zoneId = ManualLocation::timeZoneIdFromJson(*data);
        if (stored && zoneId && QTimeZone(*zoneId).isValid())
            storedZone_ = {stored->id(), QTimeZone(*zoneId)};
    }
    location_ = stored.value_or(builtInDefault());

    // Unreadable recents start empty; their data stays until the next save overwrites it.
    if (const auto data = defaults_.data(recentLocationsKey))
        if (auto list = ManualLocation::listFromJson(*data))
            recentLocations_ = std::move(*list);

    migrateFavorites();
    syncDefaultChoice();

    if (const auto recentID = defaultLocation_.recentID()) {
        for (const ManualLocation& entry : recentLocations_)
            if (entry.id() == *recentID) {
                restoringDefault_ = true;
                setLocation(ManualLocation(entry));
                restoringDefault_ = false;
                break;
            }
    }
    updateTimeZone();
}

void LocationStore::setLocation(const ManualLocation& location) {
    location_ = location;
    emit locationChanged();
    handleLocationChange();
}

void LocationStore::handleLocationChange() {
    if (restoringDefault_) {
        saveLocation();
        updateTimeZone();
        return;
    }
    auto added = RecentsRules::adding(location_, recentLocations_, defaultLocation_.recentID());
    if (added.entry.name != location_.name) {
        // The nested run finds the name unique and completes the change itself.
        ManualLocation renamed = location_;
        renamed.name = added.entry.name;
        setLocation(renamed);
        return;
    }
    saveLocation();
    setRecentLocations(std::move(added.list));
    saveRecents();
    updateTimeZone();
}

void LocationStore::setRecentLocations(QList<ManualLocation> list) {
    recentLocations_ = std::move(list);
    emit recentLocationsChanged();
}

void LocationStore::setTimeZone(const QTimeZone& zone, const QString& namedFor) {
    timeZone_ = zone;
    zoneFor_ = namedFor;
    emit timeZoneChanged();
    if (!namedFor.isEmpty())
        storeTimeZone();
}

// The zone goes with the stored in-use place, so that the next start shows it at once. Only a
// place that is stored as it is in use gets it: nothing is written at a first start, and an
// unreadable stored value stays until the place changes.
void LocationStore::storeTimeZone() {
    const auto data = defaults_.data(manualLocationKey);
    if (!data || !isTimeZoneKnown() || ManualLocation::fromJson(*data) != location_)
        return;
    const auto json = location_.toJson(timeZone_.id());
    if (json && *json != *data)
        defaults_.setData(manualLocationKey, *json);
}

LocationStore::ObserverCoordinates LocationStore::observerCoordinates() const {
    return {location_.latitude, location_.longitude, location_.elevationMeters};
}

ManualLocation LocationStore::matchKnownLocation(const ManualLocation& location) const {
    const QString id = location.id();
    for (const ManualLocation& entry : recentLocations_)
        if (entry.id() == id)
            return entry;
    if (const auto near = RecentsRules::nearest(location, recentLocations_))
        return near->existing;
    return location;
}

std::optional<RefineRequest> LocationStore::refineRequest(const ManualLocation& place) const {
    if (const auto near = RecentsRules::nearest(place, recentLocations_))
        return RefineRequest{near->existing, place, near->distance};
    return std::nullopt;
}

ManualLocation LocationStore::refine(const ManualLocation& existing, const ManualLocation& place) {
    auto refined = RecentsRules::refining(existing, place, recentLocations_);
    setRecentLocations(std::move(refined.list));
    saveRecents();
    defaultLocation_.moveDefault(existing.id(), refined.entry.id());
    syncDefaultChoice();
    return refined.entry;
}

void LocationStore::addRecent(const ManualLocation& location) {
    auto added = RecentsRules::adding(location, recentLocations_, defaultLocation_.recentID());
    setRecentLocations(std::move(added.list));
    saveRecents();
}

void LocationStore::updateRecent(const ManualLocation& old, const ManualLocation& edited) {
    setRecentLocations(RecentsRules::replacing(old, edited, recentLocations_));
    saveRecents();
    defaultLocation_.moveDefault(old.id(), edited.id());
    syncDefaultChoice();
}

void LocationStore::removeRecent(double latitude, double longitude, double elevationMeters) {
    const QString id = ManualLocation::idOf(latitude, longitude, elevationMeters);
    QList<ManualLocation> kept;
    for (const ManualLocation& entry : recentLocations_)
        if (entry.id() != id)
            kept.append(entry);
    setRecentLocations(std::move(kept));
    saveRecents();
    syncDefaultChoice();
}

void LocationStore::makeRecentDefault(double latitude, double longitude, double elevationMeters) {
    const QString id = ManualLocation::idOf(latitude, longitude, elevationMeters);
    for (const ManualLocation& entry : recentLocations_)
        if (entry.id() == id) {
            defaultLocation_.setRecent(id);
            syncDefaultChoice();
            return;
        }
}

void LocationStore::makeCurrentLocationDefault() {
    defaultLocation_.setCurrentLocation();
    syncDefaultChoice();
}

void LocationStore::clearDefault() {
    defaultLocation_.clear();
    syncDefaultChoice();
}

void LocationStore::clearRecents() {
    setRecentLocations({});
    saveRecents();
    syncDefaultChoice();
}

void LocationStore::saveLocation() {
    const auto json = isTimeZoneKnown() ? location_.toJson(timeZone_.id()) : location_.toJson();
    if (json)
        defaults_.setData(manualLocationKey, *json);
}

void LocationStore::saveRecents() {
    if (const auto json = ManualLocation::listToJson(recentLocations_))
        defaults_.setData(recentLocationsKey, *json);
}

void LocationStore::syncDefaultChoice() {
    QList<QString> ids;
    for (const ManualLocation& entry : recentLocations_)
        ids.append(entry.id());
    defaultLocation_.reconcile(ids);
    const auto choice = defaultLocation_.choice();
    if (choice != defaultChoice_) {
        defaultChoice_ = choice;
        emit defaultChoiceChanged();
    }
}

void LocationStore::updateTimeZone() {
    // The offline place list, once read, names the zone at once: nothing is ever shown in a
    // provisional zone that it could have told.
    const GeoCoordinate position{location_.latitude, location_.longitude};
    const QString id = location_.id();
    if (const auto place = PlaceLookup::shared().placeAtOnce(position);
        place && place->timeZone && place->timeZone->isValid()) {
        setTimeZone(*place->timeZone, id);
        return;
    }
    if (storedZone_ && storedZone_->first == id) {
        // Stored with the place by an earlier run; the place list still has the last word.
        setTimeZone(storedZone_->second, id);
    } else {
        // A provisional zone from the longitude alone, until the place lookup knows better.
        QTimeZone provisional;
        if (std::isfinite(location_.longitude)) {
            const double hours = std::round(location_.longitude / 15);
            provisional = QTimeZone(int(hours * 3600));
        }
        setTimeZone(provisional.isValid() ? provisional : QTimeZone::systemTimeZone(), QString());
    }

    PlaceLookup::place(position, this, [this, id](const std::optional<PlaceLookup::Place>& place) {
        // An answer for a location no longer in use is dropped.
        if (!place || !place->timeZone || !place->timeZone->isValid() || location_.id() != id)
            return;
        setTimeZone(*place->timeZone, id);
    });
}

void LocationStore::migrateFavorites() {
    if (!defaults_.hasValue(favoriteLocationsKey))
        return;
    const auto data = defaults_.data(favoriteLocationsKey);
    const auto favorites = data ? ManualLocation::listFromJson(*data) : std::nullopt;
    if (favorites) {
        // A favourite takes the place of the first entry with its id, else goes to the end.
        // Earlier versions kept any number of favourites, so the positions are looked up by id
        // rather than searched, and the result is trimmed like any recents list.
        QList<ManualLocation> list = recentLocations_;
        QHash<QString, qsizetype> positions;
        positions.reserve(list.size() + favorites->size());
        for (qsizetype i = list.size() - 1; i >= 0; --i)
            positions.insert(list[i].id(), i); // the first entry with an id wins
        for (const ManualLocation& favorite : *favorites) {
            const QString id = favorite.id();
            if (const auto found = positions.constFind(id); found != positions.cend()) {
                list[*found] = favorite;
            } else {
                positions.insert(id, list.size());
                list.append(favorite);
            }
        }
        setRecentLocations(RecentsRules::trimmed(std::move(list), defaultLocation_.recentID()));
        saveRecents();
    }
    defaults_.remove(favoriteLocationsKey);
}
