#pragma once

#include "app/eclipse/solver/EclipseElements.h"
#include "app/eclipse/solver/Instant.h"

#include <optional>

// The kind of central phase an observer sees at a place.
enum class CentralPhaseKind { none, total, annular };

// Whether the Sun crosses the horizon (altitude −0.833°, the Sun's centre at sunrise/sunset)
// between first and last contact. `instant` is the sunrise or sunset for `rises` and `sets`
// and absent otherwise; two values are equal when their kinds are equal and, for `rises` and
// `sets`, their instants too.
struct SunVisibility {
    enum class Kind { rises, sets, aboveHorizon, belowHorizon };

    Kind kind = Kind::aboveHorizon;
    std::optional<Instant> instant;

    static SunVisibility rises(Instant sunrise) { return {Kind::rises, sunrise}; }
    static SunVisibility sets(Instant sunset) { return {Kind::sets, sunset}; }
    static SunVisibility aboveHorizon() { return {Kind::aboveHorizon, std::nullopt}; }
    static SunVisibility belowHorizon() { return {Kind::belowHorizon, std::nullopt}; }

    bool operator==(const SunVisibility& other) const {
        if (kind != other.kind)
            return false;
        return (kind != Kind::rises && kind != Kind::sets) || instant == other.instant;
    }
};

// The part of the eclipse with the Sun above the horizon; only exists when the Sun rises or
// sets between first and last contact.
struct VisibleEclipse {
    Instant start;    // first contact when the Sun sets, sunrise when it rises
    Instant end;      // sunset when the Sun sets, last contact when it rises
    Instant greatest; // maximum eclipse if the Sun is up then, else sunrise or sunset
    double magnitude = 0;
    double moonToSunSize = 0;
    double moonOffsetRight = 0;          // solar radii, toward larger azimuth
    double moonOffsetUp = 0;             // solar radii, toward higher altitude
    std::optional<Instant> centralStart; // the central phase clipped to the visible part;
    std::optional<Instant> centralEnd;   // present exactly when centralStart is

    bool operator==(const VisibleEclipse&) const = default;
};

// The eclipse as seen from one place.
struct LocalCircumstances {
    Instant firstContact;
    std::optional<Instant> secondContact; // present exactly when centralPhase is not none
    Instant maximumEclipse;
    std::optional<Instant> thirdContact; // present exactly when secondContact is
    Instant fourthContact;
    double magnitude = 0; // fraction of the Sun's diameter covered at maximum (> 1 when total)
    CentralPhaseKind centralPhase = CentralPhaseKind::none;
    // Geometric altitudes (no refraction) and azimuth of the Sun, degrees; azimuth runs from
    // north through east, 0 up to 360.
    double sunAltitudeAtMaximum = 0;
    double sunAzimuthAtMaximum = 0;
    double sunAltitudeAtFirstContact = 0;
    double sunAltitudeAtFourthContact = 0;
    SunVisibility sunVisibility;
    double moonToSunSize = 0;   // ratio of apparent diameters Moon/Sun at maximum
    double moonOffsetRight = 0; // Moon centre right of the Sun centre at maximum, solar radii
    double moonOffsetUp = 0;    // Moon centre above the Sun centre at maximum, solar radii
    std::optional<VisibleEclipse> visibleOverride; // present only for rises and sets

    // Whether an instant of the eclipse falls in its part with the Sun up (ends included):
    // never when the Sun stays below the horizon, between sunrise or sunset and the far contact
    // when it rises or sets, from first to last contact otherwise.
    bool sunIsUpAt(Instant instant) const;

    bool operator==(const LocalCircumstances&) const = default;
};

// The local circumstances of `elements` at a place: latitude in degrees (geodetic, north
// positive), longitude in degrees (east positive), elevation in metres above sea level.
// Absent when the place sees no eclipse or the entry has no usable reference instant.
// Pure and synchronous (a few microseconds); safe to call from any thread.
std::optional<LocalCircumstances> computeLocalCircumstances(const EclipseElements& elements,
                                                            double latitude, double longitude,
                                                            double elevationMeters);

// Only the magnitude at maximum of computeLocalCircumstances() (the same number), without the
// contacts and the horizon: for maps that shade thousands of places. Absent where the full
// solve is absent. About a tenth of the full solve's cost.
std::optional<double> computeMaximumMagnitude(const EclipseElements& elements, double latitude,
                                              double longitude, double elevationMeters);

// The same magnitude without the cut at zero (it goes on falling below zero away from the
// eclipse, so contours can be drawn from a grid), with the Sun's geometric altitude at that
// maximum in degrees. Absent only when the entry has no usable reference instant.
struct MaximumEclipse {
    double magnitude = 0;
    double sunAltitudeDegrees = 0;
};
std::optional<MaximumEclipse> computeMaximumEclipse(const EclipseElements& elements,
                                                    double latitude, double longitude,
                                                    double elevationMeters);
