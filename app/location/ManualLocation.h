#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The observing-location record of the whole program. Its id, the three numbers as
// "%.5f,%.5f,%.0f", is the identity of a place everywhere: recents, the default choice, the
// time-zone check. The name takes no part in it.
struct ManualLocation {
    using ID = QString;

    QString name;
    double latitude = 0;        // degrees, north positive
    double longitude = 0;       // degrees, east positive
    double elevationMeters = 0; // above sea level

    bool operator==(const ManualLocation&) const = default;

    static QString idOf(double latitude, double longitude, double elevationMeters);
    QString id() const { return idOf(latitude, longitude, elevationMeters); }

    bool sameCoordinates(const ManualLocation& other) const { return id() == other.id(); }
    // This name at the other's position and elevation.
    ManualLocation withCoordinates(const ManualLocation& other) const {
        return {name, other.latitude, other.longitude, other.elevationMeters};
    }

    // {"name":…,"latitude":…,"longitude":…,"elevationMeters":…}; every key required on reading,
    // with the location dialog's ranges (latitude −90…90, longitude −180…180, a finite
    // elevation); names longer than PlaceName::maximumLength are cut. None when a number is not
    // finite, which JSON cannot hold.
    std::optional<QByteArray> toJson() const;
    static std::optional<ManualLocation> fromJson(const QByteArray& json);
    // The in-use place is stored with its time zone when it is known: the same object with one
    // more member, "timeZone", the zone's IANA name ("Africa/Cairo"). Readers that do not know
    // the member ignore it; fromJson reads the place of such a text as of any other.
    std::optional<QByteArray> toJson(const QByteArray& timeZoneId) const;
    // The zone name of a stored place; none when absent, not a text, or not a zone name in form
    // (letters, digits and _ + - /, at most 64 of them).
    static std::optional<QByteArray> timeZoneIdFromJson(const QByteArray& json);
    // A JSON array of the same objects; one unreadable element makes the whole list unreadable.
    static std::optional<QByteArray> listToJson(const QList<ManualLocation>& list);
    static std::optional<QList<ManualLocation>> listFromJson(const QByteArray& json);
};

// An offer to move a recent entry to a newly found place close to it.
struct RefineRequest {
    ManualLocation existing;
    ManualLocation place;
    double distance = 0; // metres
    QString id() const { return place.id(); }
    bool operator==(const RefineRequest&) const = default;
};
