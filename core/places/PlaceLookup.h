#pragma once

#include <QObject>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

// Place search by name and by position. The default service is the offline gazetteer shipped in
// the resources; an online Nominatim-compatible search can back it up for names it lacks.
// Answers always arrive later on the main thread (never inside the call); an answer whose
// context object is gone is dropped.

struct GeoCoordinate {
    double latitude = 0;  // degrees, north positive
    double longitude = 0; // degrees, east positive
    bool operator==(const GeoCoordinate&) const = default;
};

namespace PlaceLookup {

struct Place {
    std::optional<QString> name;        // locality-level name
    std::optional<QTimeZone> timeZone;  // IANA zone of the place
    bool operator==(const Place&) const = default;
};

// The search itself failed (as opposed to finding nothing).
struct SearchFailure {
    QString description;
};

// A place a search found: where it is and, when the offline gazetteer knows it, its name and
// elevation. An online search gives the position only.
struct FoundPlace {
    GeoCoordinate position;
    std::optional<QString> name; // "Valladolid, Castille and León, Spain": name, division, country
    std::optional<double> elevationMeters; // none: not known here (ask the elevation service)
    bool operator==(const FoundPlace&) const = default;
};

using SearchResult = std::variant<std::optional<FoundPlace>, SearchFailure>;
using SearchCompletion = std::function<void(const SearchResult&)>;
using MatchesCompletion = std::function<void(const std::vector<FoundPlace>&)>;
using PlaceCompletion = std::function<void(const std::optional<Place>&)>;
// What an online search answers: a position only.
using CoordinateResult = std::variant<std::optional<GeoCoordinate>, SearchFailure>;
using CoordinateCompletion = std::function<void(const CoordinateResult&)>;

class Service {
public:
    virtual ~Service() = default;
    // The first match for a search text, or none.
    virtual void coordinate(const QString& text, const QObject* context,
                            SearchCompletion completion) = 0;
    // The places a text may mean while it is being typed, best first (at most
    // Gazetteer::suggestionCount); from data at hand only, never a network request. This one
    // knows none: it answers an empty list.
    virtual void matches(const QString& text, const QObject* context, MatchesCompletion completion);
    // The place at a position; none when there is none or the lookup fails.
    virtual void place(GeoCoordinate position, const QObject* context,
                       PlaceCompletion completion) = 0;
    // The place at a position when it can be told at once, from data already at hand; none when
    // answering needs waiting (then ask place()). The same answer place() would give.
    virtual std::optional<Place> placeAtOnce(GeoCoordinate position) {
        (void)position;
        return std::nullopt;
    }
};

// The process-wide service (the gazetteer, created on first use on the main thread).
Service& shared();
// Replaces the service that shared() hands out (tests); nullptr restores the default.
void setShared(Service* service);

inline void coordinate(const QString& text, const QObject* context, SearchCompletion done) {
    shared().coordinate(text, context, std::move(done));
}
inline void matches(const QString& text, const QObject* context, MatchesCompletion done) {
    shared().matches(text, context, std::move(done));
}
inline void place(GeoCoordinate position, const QObject* context, PlaceCompletion done) {
    shared().place(position, context, std::move(done));
}

} // namespace PlaceLookup
