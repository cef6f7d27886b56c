#pragma once

#include "app/eclipse/solver/EclipseElements.h"
#include "app/eclipse/solver/Instant.h"

#include <QString>
#include <optional>

// What an observing place sees of a catalog entry, for the eclipse picker: the central phase
// with the Sun up, a partial phase (how much of the Sun's diameter is covered at the visible
// maximum), nothing, or an eclipse that is already over.
struct EclipseVisibility {
    enum class Kind { total, annular, partial, notVisible, past };
    Kind kind = Kind::notVisible;
    int percent = 0; // partial only: 1 to 99
    // When the entry turns past: last contact at the place, or the catalog's estimate.
    std::optional<Instant> endsAt;

    bool operator==(const EclipseVisibility&) const = default;
};

// One solve at the place (latitude and longitude in degrees, north and east positive; elevation
// in metres). An eclipse is past from its last contact there on; where the place sees none,
// from four hours after the catalog's reference time.
EclipseVisibility eclipseVisibility(const EclipseElements& eclipse, double latitude,
                                    double longitude, double elevationMeters, Instant now);

// "total here", "annular here", "partial 87 %", "not visible", "past" in the interface locale.
QString visibilityText(const EclipseVisibility& visibility, const QString& locale);
