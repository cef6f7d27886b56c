#pragma once

#include "app/cli/CliPlace.h"

#include <QString>
#include <optional>
#include <variant>

// The place that a command's --place TEXT names, found in the offline gazetteer.
struct NamedPlace {
    QString name;                          // "Moorhead, Minnesota, United States"
    double latitude = 0;                   // degrees, north positive
    double longitude = 0;                  // degrees, east positive
    std::optional<double> elevationMeters; // GeoNames' value; none when it has none
    QString timeZoneId;                    // IANA zone ("America/Chicago")
};

struct GazetteerEntry;

namespace PlaceOption {

inline constexpr const char* name = "place";
inline constexpr const char* description =
    "Place name instead of coordinates, such as \"Moorhead, Minnesota\"; times are then shown "
    "in its time zone.";

// Waits for the gazetteer (the command line has no window to keep alive) and searches it.
// The error is a line for standard error: no match, or the place list could not be read.
std::variant<NamedPlace, QString> resolve(const QString& text);

// resolve() as the place a command computes for; no elevation counts as sea level.
std::variant<CliPlace, QString> resolveCliPlace(const QString& text);

// A gazetteer entry with its name qualified by its division and country.
NamedPlace fromEntry(const GazetteerEntry& entry);

} // namespace PlaceOption
