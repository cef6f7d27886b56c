#pragma once

#include "app/eclipse/solver/EclipseElements.h"

#include <optional>
#include <vector>

// The places on the ground that the shadow's geometry singles out at one instant: the inner
// workings of computeEclipsePath(). Time t is hours after t0 on the polynomials' scale (TDT);
// every place is at sea level on the day side of the Earth (the Sun's centre geometrically on
// or above the horizon), so curves stop where they reach the Earth's limb.
namespace ShadowGeometry {

struct GroundPoint {
    double latitude = 0;  // degrees, geodetic
    double longitude = 0; // degrees east, −180…180
    double t = 0;
};

// Under the shadow's axis.
std::optional<GroundPoint> centre(const EclipseElements& elements, double t);

// The place on the north (side +1) or south (−1) edge of the penumbra (or of the umbra or
// antumbra) whose greatest eclipse falls at t: there the axis passes at exactly the shadow's
// radius, square to the shadow's motion relative to that place. Solved on the ground, so it
// stays exact up to the Earth's limb, where the fundamental-plane point no longer pins the
// place down. Near the limb the edge sweeps the ground fast and the solution of a nearby
// instant, `near`, is a far better start than the axis.
std::optional<GroundPoint> limit(const EclipseElements& elements, double t, bool penumbral,
                                 double side, const GroundPoint* near = nullptr);

// What limit() solves, at any place and time: the two components that vanish on the limit
// (fundamental-plane units) and the place's ζ (positive on the day side, 0 on the limb).
struct LimitResidual {
    double first = 0, second = 0, zeta = 0;
};
LimitResidual limitResidual(const EclipseElements& elements, double latitude, double longitude,
                            double t, bool penumbral, double side);

// The places on the Earth's limb (Sun on the horizon) whose greatest eclipse falls at t and is
// at least partial there. Where the line through the axis square to the motion crosses the limb
// twice, `northern` picks the crossing further to the left of the motion; absent otherwise.
std::optional<GroundPoint> maximumAtHorizon(const EclipseElements& elements, double t,
                                            bool northern);

// The points of the Earth's limb at the penumbra's radius from the axis (the eclipse begins or
// ends there with the Sun on the horizon), ordered around the axis' direction.
std::vector<GroundPoint> rimContacts(const EclipseElements& elements, double t);

// The instant the axis passes closest to the Earth's centre, and the place of greatest eclipse
// then: under the axis, or the point of the limb closest to it.
double greatestEclipseHours(const EclipseElements& elements);
std::optional<GroundPoint> closestRimPoint(const EclipseElements& elements, double t);

} // namespace ShadowGeometry
