#pragma once

#include "app/eclipse/solver/EclipseElements.h"
#include "app/eclipse/solver/Instant.h"

#include <optional>
#include <vector>

// Where an eclipse can be seen on the Earth: the curves of a path map, worked out from the
// Besselian elements on the same Earth (WGS84 axes), ΔT and lunar radii as
// computeLocalCircumstances(), so a place the map shows inside the central path is one the
// local solver calls total or annular. Standard C++ only.
//
// Every point lies at sea level. Curves are sampled so that the straight segment between two
// neighbouring vertices (in longitude and latitude) strays less than 0.5 km from the curve.
// A curve is cut where it leaves the day side of the Earth and where it crosses the
// antimeridian (both cut ends then carry a vertex at longitude ±180).

enum class PathCurveKind {
    centralLine, // the shadow axis on the ground
    northLimit,  // northern and southern edges of the central path (umbra or antumbra)
    southLimit,
    partialNorthLimit, // northern and southern edges of the partial eclipse
    partialSouthLimit,
    riseSetLimit, // where the eclipse begins or ends with the Sun on the horizon
    // Where the greatest eclipse happens with the Sun on the horizon: from one partial limit's
    // end to the other's, across the central path's end (which it closes) at sunrise and at
    // sunset. Places beyond it see the greatest eclipse with the Sun down.
    maximumAtHorizon,
};

// "centralLine", "northLimit", ... : the names of the GeoJSON and of the tests.
const char* pathCurveKindName(PathCurveKind kind);

struct PathPoint {
    double latitude = 0;  // degrees, geodetic, north positive
    double longitude = 0; // degrees east, −180…180
    Instant instant;      // UTC: the greatest eclipse there (the contact, on a rise/set limit)
    // Centre line only (NaN elsewhere or where it cannot be had): seconds of central phase
    // from the local solver, and the width of the central path across it: the geodesic
    // distance between the two limits along the line square to the centre line here (NaN
    // where that line does not meet both limits, as near the path's ends at sunrise and sunset).
    double durationSeconds = 0;
    double widthKm = 0;
};

using PathLine = std::vector<PathPoint>;

struct PathCurve {
    PathCurveKind kind = PathCurveKind::centralLine;
    std::vector<PathLine> lines; // one per unbroken piece, in time order
};

struct EclipsePath {
    std::vector<PathCurve> curves; // only the kinds that exist, in the order of PathCurveKind
    // The point of greatest eclipse: on the centre line when the axis meets the Earth, else the
    // point of the Earth's rim closest to the axis (then without duration or width).
    std::optional<PathPoint> greatestEclipse;

    const PathCurve* curve(PathCurveKind kind) const;
    bool hasCentralPhase() const {
        return curve(PathCurveKind::northLimit) || curve(PathCurveKind::southLimit);
    }
};

struct PathOptions {
    bool partialLimits = true;
    bool riseSetLimits = true;
    bool horizonMaximum = true;
    // Durations and widths along the centre line (a local solve per vertex).
    bool centreLineDetails = true;
};

// The path of `elements`; empty (no curves) when the entry has no usable reference instant.
// Pure; a few milliseconds.
EclipsePath computeEclipsePath(const EclipseElements& elements, PathOptions options = {});

// Seconds of central phase at a sea-level place by the local solver; NaN where there is none.
double centralDurationSeconds(const EclipseElements& elements, double latitude, double longitude);
