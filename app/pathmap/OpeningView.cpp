/*
 * Chooses the first map box from one of two sets of places. With an observer inside the central
 * path, or near enough to it, the box holds the observer and the nearest points of the path,
 * widened to a minimum span. Otherwise it holds the greatest eclipse and all the path's curves, or
 * the observer alone when the path gives no places. Both ways end in the same helper, which keeps
 * a box in one piece across the 180° meridian.
 */
#include "app/pathmap/OpeningView.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace OpeningView {

namespace {

constexpr double degree = 0.017453292519943295;

// The box round some places, longitudes unwrapped around the first one.
Box around(const std::vector<GeoMath::LatLon>& places) {
    // Needs at least one place. Longitudes are taken as differences from the first: with 170
    // first, a place at -175 differs by -345, wraps to 15 and lands at 185, so the box spans 15°
    // and not 345°.
    const double origin = places.front().longitude;
    Box b{origin, places.front().latitude, origin, places.front().latitude};
    for (const auto& p : places) {
        const double lon = origin + GeoMath::wrapLongitude(p.longitude - origin);
        b.west = std::min(b.west, lon);
        b.east = std::max(b.east, lon);
        b.south = std::min(b.south, p.latitude);
        b.north = std::max(b.north, p.latitude);
    }
    return b;
}

} // namespace

std::optional<Box> box(const EclipsePath& path, const std::optional<GeoMath::LatLon>& observer,
                       const std::optional<NearestCentralPath>& nearest) {
    if (observer && nearest && (nearest->inside || nearest->nearestInside.distanceKm < farAwayKm)) {
        std::vector<GeoMath::LatLon> places{
            *observer, {nearest->nearestInside.latitude, nearest->nearestInside.longitude}};
        // The centre line's point widens the box only for an observer outside the path.
        if (nearest->nearestCentreLine && !nearest->inside)
            places.push_back(
                {nearest->nearestCentreLine->latitude, nearest->nearestCentreLine->longitude});
        Box b = around(places);
        // At least spanKm across, about the middle.
        const double middle = (b.south + b.north) / 2;
        // Half the span is 350 km, a little over 3° of latitude. A degree of longitude shrinks
        // with the cosine of latitude, so at 60° twice as many degrees are needed; the floor of
        // 0.1 stops the width growing without bound near the poles.
        const double halfLatitude = spanKm / 2 / GeoMath::kmPerDegree;
        const double halfLongitude = halfLatitude / std::max(std::cos(middle * degree), 0.1);
        const double centre = (b.west + b.east) / 2;
        // These steps only push edges outwards, so a box already wider than the span keeps its own
        // edges.
        b.west = std::min(b.west, centre - halfLongitude);
        b.east = std::max(b.east, centre + halfLongitude);
        b.south = std::min(b.south, middle - halfLatitude);
        b.north = std::max(b.north, middle + halfLatitude);
        return b;
    }
    std::vector<GeoMath::LatLon> places;
    // Goes in first so that the longitudes of the curves are unwrapped around it.
    if (path.greatestEclipse)
        places.push_back({path.greatestEclipse->latitude, path.greatestEclipse->longitude});
    for (const PathCurve& curve : path.curves)
        for (const PathLine& line : curve.lines)
            for (const PathPoint& p : line)
                places.push_back({p.latitude, p.longitude});
    if (places.empty()) {
        if (!observer)
            return std::nullopt;
        places.push_back(*observer);
    }
    return around(places);
}

} // namespace OpeningView
