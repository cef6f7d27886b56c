#pragma once

#include "app/eclipse/path/EclipsePath.h"
#include "app/eclipse/path/GeoMath.h"
#include "app/eclipse/path/NearestCentralPath.h"

#include <optional>

// What the path map shows when it opens: the part of the path nearest the observer, with the
// observer, the nearest place of the central phase and the nearest point of the centre line in
// view; the whole path when there is no observer, no central path, or the observer is far
// from it.
namespace OpeningView {

// Degrees; `east` may run past 180 (west < east always).
struct Box {
    double west = 0, south = 0, east = 0, north = 0;
};

inline constexpr double spanKm = 700;     // at least this much across around the observer
inline constexpr double farAwayKm = 2000; // beyond this the whole path is shown

// Absent when there is nothing to frame (no curves and no observer).
std::optional<Box> box(const EclipsePath& path, const std::optional<GeoMath::LatLon>& observer,
                       const std::optional<NearestCentralPath>& nearest);

} // namespace OpeningView
