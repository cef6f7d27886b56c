#pragma once

#include "app/location/ManualLocation.h"
#include "core/location/DefaultLocationStore.h"

#include <QObject>
#include <QTimeZone>
#include <optional>

class SettingsStore;

// The one owner of everything remembered about where the observer stands: the in-use location,
// the recents (newest first), the default choice and the in-use time zone. Loads all of it at
// construction and writes every change at once. Main thread only; each published value has a
// signal emitted after it changed (also when the new value equals the old).
class LocationStore : public QObject {
    Q_OBJECT
public:
    using Choice = DefaultLocationChoice<QString>;

    static const QString manualLocationKey;    // "manualLocation"
    static const QString recentLocationsKey;   // "recentLocations"
    static const QString defaultLocationKey;   // "defaultLocation"
    static const QString favoriteLocationsKey; // "favoriteLocations", read once and removed

    // Used when nothing readable is stored.
    static ManualLocation builtInDefault();

    explicit LocationStore(SettingsStore& defaults, QObject* parent = nullptr);

    const ManualLocation& location() const { return location_; }
    // Puts the location in use: into the recents (with a name unique among them), saved, and
    // with a new time zone. The caller asks for the recomputation afterwards.
    void setLocation(const ManualLocation& location);
    const QList<ManualLocation>& recentLocations() const { return recentLocations_; }
    const std::optional<Choice>& defaultChoice() const { return defaultChoice_; }
    const QTimeZone& timeZone() const { return timeZone_; }
    // True when the zone is the in-use place's own (named by the place list, or stored with the
    // place by an earlier run) rather than the provisional one worked out from the longitude.
    bool isTimeZoneKnown() const { return !zoneFor_.isEmpty() && zoneFor_ == location_.id(); }
    // Asks the place list for the in-use place's zone again; it answers at once once it is read.
    void refreshTimeZone() { updateTimeZone(); }
    DefaultLocationStore<QString>& defaultLocation() { return defaultLocation_; }

    struct ObserverCoordinates {
        double latitude = 0;
        double longitude = 0;
        double elevationMeters = 0;
    };
    ObserverCoordinates observerCoordinates() const;

    // The recent entry at the same place, else the one within 100 m, else the location itself.
    ManualLocation matchKnownLocation(const ManualLocation& location) const;
    // An offer to refine the recent entry within 100 m of the place, if there is one.
    std::optional<RefineRequest> refineRequest(const ManualLocation& place) const;
    // Moves `existing` to the place's position (keeping its name and default status); the
    // caller puts the returned entry in use.
    ManualLocation refine(const ManualLocation& existing, const ManualLocation& place);

    void addRecent(const ManualLocation& location);
    void updateRecent(const ManualLocation& old, const ManualLocation& edited);
    void removeRecent(double latitude, double longitude, double elevationMeters);
    void makeRecentDefault(double latitude, double longitude, double elevationMeters);
    void makeCurrentLocationDefault();
    void clearDefault();
    void clearRecents();

signals:
    void locationChanged();
    void recentLocationsChanged();
    void defaultChoiceChanged();
    void timeZoneChanged();

private:
    void handleLocationChange();
    void setRecentLocations(QList<ManualLocation> list);
    // `namedFor` is the id of the place whose own zone it is; empty for a provisional zone.
    void setTimeZone(const QTimeZone& zone, const QString& namedFor);
    void storeTimeZone();
    void saveLocation();
    void saveRecents();
    void syncDefaultChoice();
    void updateTimeZone();
    void migrateFavorites();

    SettingsStore& defaults_;
    DefaultLocationStore<QString> defaultLocation_;
    ManualLocation location_;
    QList<ManualLocation> recentLocations_;
    std::optional<Choice> defaultChoice_;
    QTimeZone timeZone_;
    QString zoneFor_;
    // The zone stored with the in-use place by an earlier run, by the place's id.
    std::optional<std::pair<QString, QTimeZone>> storedZone_;
    bool restoringDefault_ = false;
};
