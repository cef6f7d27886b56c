#pragma once

#include "app/eclipse/solver/Instant.h"

#include <optional>

// An independent reference for local circumstances: apparent topocentric Sun and Moon from the
// Swiss Ephemeris (DE431-based files), NASA's lunar radii (k1 for the outer contacts, k2 for
// the inner ones), the Sun's radius 959.63″ at 1 au, and each contact found by bisection on the
// angular separation of the two centres. ΔT is forced to the catalog's value so that both sides
// read the same clock; instants are UT1 read as UTC, as the catalog's are.
struct OracleCircumstances {
    Instant firstContact;
    std::optional<Instant> secondContact;
    Instant maximum;
    std::optional<Instant> thirdContact;
    Instant fourthContact;
    double magnitude = 0;
    bool central = false;
    bool total = false; // the Moon looks larger than the Sun at maximum
};

// Searches ±4 hours around `around` for the eclipse; absent when the discs never overlap.
std::optional<OracleCircumstances> oracleCircumstances(Instant around, double deltaTSeconds,
                                                       double latitude, double longitude,
                                                       double elevationMeters);

// Geometric altitude of the Sun's centre seen from the Earth's centre (no refraction), degrees:
// the quantity the solver's horizon test reads.
double oracleSunAltitude(Instant instant, double deltaTSeconds, double latitude, double longitude);

// Where the Moon's centre stands from the Sun's in the observer's sky, in solar radii: to the
// right (toward larger azimuth) and up; and the ratio of the discs' diameters.
struct OraclePicture {
    double moonOffsetRight = 0;
    double moonOffsetUp = 0;
    double moonToSunSize = 0;
};
OraclePicture oraclePicture(Instant instant, double deltaTSeconds, double latitude,
                            double longitude, double elevationMeters);
