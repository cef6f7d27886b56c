#pragma once

#include "core/location/CoordinateRecent.h"
#include "core/text/PlaceName.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

// The rules that keep a recents list tidy: newest first, one entry per place, names unique
// without regard to case, at most maxCount entries, and never losing the default entry. All
// operations are pure: they take a list and hand back a new one.
namespace RecentsRules {

inline constexpr qsizetype maxCount = 25;
// Metres: a new place at most this far from a stored one is offered as a refinement of it.
inline constexpr double refineDistance = 100;

// Metres along the WGS84 ellipsoid between two positions in degrees; NaN for invalid input.
double distanceMeters(double latitude1, double longitude1, double latitude2, double longitude2);

template <CoordinateRecent E> struct Added {
    QList<E> list;
    E entry; // as stored: its name may have been made unique
};

template <CoordinateRecent E> struct Nearby {
    E existing;
    double distance = 0; // metres
};

template <CoordinateRecent E> struct Refined {
    QList<E> list;
    E entry;
};

// The name trimmed, with "-2", "-3", ... appended until no other entry (other than the one with
// the identity `excluding`) carries it, case ignored. The result keeps within
// PlaceName::maximumLength: a long name is shortened to make room for its suffix, since a suffix
// cut off where names are read back would make the name clash again.
template <CoordinateRecent E>
QString uniqueName(const QString& name, const QList<E>& list,
                   const std::optional<typename E::ID>& excluding) {
    const QString base = PlaceName::capped(name.trimmed());
    QSet<QString> taken;
    for (const E& entry : list)
        if (!excluding || !(entry.id() == *excluding))
            taken.insert(QString(entry.name).trimmed().toLower());
    if (!taken.contains(base.toLower()))
        return base;
    for (qint64 counter = 2;; ++counter) {
        const QString suffix = QLatin1Char('-') + QString::number(counter);
        const QString candidate =
            PlaceName::capped(base, PlaceName::maximumLength - suffix.size()) + suffix;
        if (!taken.contains(candidate.toLower()))
            return candidate;
    }
}

// The list cut to maxCount entries by dropping the last ones whose identity is not `keeping`
// (any entry, when there is no default); entries with that identity are never dropped.
template <CoordinateRecent E>
QList<E> trimmed(QList<E> list, const std::optional<typename E::ID>& keeping) {
    qsizetype excess = list.size() - maxCount;
    if (excess <= 0)
        return list;
    QList<bool> dropped(list.size(), false);
    for (qsizetype i = list.size() - 1; i >= 0 && excess > 0; --i)
        if (!keeping || !(list[i].id() == *keeping)) {
            dropped[i] = true;
            --excess;
        }
    QList<E> result;
    result.reserve(maxCount);
    for (qsizetype i = 0; i < list.size(); ++i)
        if (!dropped[i])
            result.append(std::move(list[i]));
    return result;
}

// Puts the entry at the front, replacing entries at the same place, and trims the list to
// maxCount from the back without ever dropping the entry whose identity is `keeping`.
template <CoordinateRecent E>
Added<E> adding(E entry, const QList<E>& list, const std::optional<typename E::ID>& keeping) {
    const E* existing = nullptr;
    for (const E& candidate : list)
        if (candidate.sameCoordinates(entry)) {
            existing = &candidate;
            break;
        }
    if (existing)
        keepIdentity(entry, *existing);
    if (!existing || existing->name != entry.name)
        entry.name = uniqueName(entry.name, list, std::optional<typename E::ID>(entry.id()));

    QList<E> result;
    result.reserve(list.size() + 1);
    result.append(entry);
    for (const E& candidate : list)
        if (!candidate.sameCoordinates(entry))
            result.append(candidate);

    return {trimmed(std::move(result), keeping), entry};
}

// The closest entry at another place within refineDistance; the more recent one on a tie.
template <CoordinateRecent E>
std::optional<Nearby<E>> nearest(const E& entry, const QList<E>& list) {
    std::optional<Nearby<E>> best;
    for (const E& candidate : list) {
        if (candidate.sameCoordinates(entry))
            continue;
        const double distance =
            distanceMeters(candidate.latitude, candidate.longitude, entry.latitude, entry.longitude);
        if (!(distance <= refineDistance))
            continue;
        if (!best || distance < best->distance)
            best = Nearby<E>{candidate, distance};
    }
    return best;
}

// The existing entry moved to the place's position (keeping its name), at the front.
template <CoordinateRecent E>
Refined<E> refining(const E& existing, const E& place, const QList<E>& list) {
    const E refined = existing.withCoordinates(place);
    QList<E> result{refined};
    for (const E& candidate : list)
        if (!(candidate.id() == existing.id()) && !candidate.sameCoordinates(refined))
            result.append(candidate);
    return {result, refined};
}

// The entry with old's identity replaced in place by the edited one; other entries at the
// edited place are dropped. Unchanged when old is not in the list.
template <CoordinateRecent E> QList<E> replacing(const E& old, E edited, const QList<E>& list) {
    qsizetype index = -1;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].id() == old.id()) {
            index = i;
            break;
        }
    if (index < 0)
        return list;
    edited.name = uniqueName(edited.name, list, std::optional<typename E::ID>(old.id()));
    QList<E> result;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i == index)
            result.append(edited);
        else if (!list[i].sameCoordinates(edited))
            result.append(list[i]);
    }
    return result;
}

} // namespace RecentsRules
