/*
 * Builds a function from a UT instant to the Sun's altitude by way of the Besselian state. It
 * holds its own copies of the elements and the place.
 */
#include "app/sequence/SunAltitude.h"

#include <cmath>

SunAltitude sunAltitudeFunction(const EclipseElements& elements, const Besselian::Place& place) {
    const std::optional<Instant> t0 = elements.t0Instant();
    if (!t0)
        return {};
    return [elements, place, t0 = *t0](Instant at) -> std::optional<double> {
        // The polynomials run on TDT hours after t0; instants are UT.
        const double t = ((at - t0).count() + elements.deltaTSeconds) / 3600.0;
        // Negated so that a NaN time also gives no altitude.
        if (!(std::abs(t) <= 6))
            return std::nullopt;
        const Besselian::State state = Besselian::besselianState(elements, t, place);
        return Besselian::sunAltitudeDegrees(state, place.latitude * Besselian::degreesToRadians);
    };
}
