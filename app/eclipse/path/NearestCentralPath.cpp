#include "app/eclipse/path/NearestCentralPath.h"

#include "app/eclipse/path/GeoMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double degrees = 0.017453292519943295;

// Great-circle distance on a sphere, radians: only to rank the vertices before the geodesics.
double roughDistance(double lat1, double lon1, double lat2, double lon2) {
    const double a = std::sin((lat2 - lat1) * degrees * 0.5);
    const double b = std::sin((lon2 - lon1) * degrees * 0.5);
    const double h = a * a + std::cos(lat1 * degrees) * std::cos(lat2 * degrees) * b * b;
    return 2.0 * std::asin(std::sqrt(std::min(1.0, h)));
}

GeoMath::LatLon between(const PathPoint& a, const PathPoint& b, double share) {
    const double dLon = GeoMath::wrapLongitude(b.longitude - a.longitude);
    return {a.latitude + share * (b.latitude - a.latitude),
            GeoMath::wrapLongitude(a.longitude + share * dLon)};
}

struct Closest {
    GeoMath::LatLon point;
    double km = std::numeric_limits<double>::infinity();
};

// The closest point of one segment, by golden-section search on the geodesic distance.
Closest closestOnSegment(double lat, double lon, const PathPoint& a, const PathPoint& b) {
    const auto distance = [&](double share) {
        const GeoMath::LatLon p = between(a, b, share);
        return GeoMath::distanceKm(lat, lon, p.latitude, p.longitude);
    };
    constexpr double ratio = 0.6180339887498949;
    double lo = 0;
    double hi = 1;
    double x1 = hi - ratio * (hi - lo);
    double x2 = lo + ratio * (hi - lo);
    double f1 = distance(x1);
    double f2 = distance(x2);
    for (int pass = 0; pass < 40 && hi - lo > 1e-7; ++pass) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - ratio * (hi - lo);
            f1 = distance(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + ratio * (hi - lo);
            f2 = distance(x2);
        }
    }
    Closest best{between(a, b, 0.0), distance(0.0)};
    for (const double share : {1.0, (lo + hi) * 0.5}) {
        const double km = distance(share);
        if (km < best.km)
            best = {between(a, b, share), km};
    }
    return best;
}

// The closest point of a set of curves: the closest vertex by a quick measure, then the two
// segments around it and those around the runner-up vertices exactly.
Closest closestOnCurves(double lat, double lon, const std::vector<const PathCurve*>& curves) {
    struct Candidate {
        const PathLine* line;
        std::size_t index;
        double rough;
    };
    std::vector<Candidate> best;
    for (const PathCurve* curve : curves) {
        if (!curve)
            continue;
        for (const PathLine& line : curve->lines) {
            for (std::size_t i = 0; i < line.size(); ++i) {
                const double rough = roughDistance(lat, lon, line[i].latitude, line[i].longitude);
                best.push_back({&line, i, rough});
            }
        }
    }
    const std::size_t keep = std::min<std::size_t>(4, best.size());
    std::partial_sort(best.begin(), best.begin() + std::ptrdiff_t(keep), best.end(),
                      [](const Candidate& a, const Candidate& b) { return a.rough < b.rough; });
    Closest result;
    for (std::size_t k = 0; k < keep; ++k) {
        const PathLine& line = *best[k].line;
        const std::size_t i = best[k].index;
        for (const std::size_t start : {i == 0 ? i : i - 1, i}) {
            if (start + 1 >= line.size())
                continue;
            const Closest c = closestOnSegment(lat, lon, line[start], line[start + 1]);
            if (c.km < result.km)
                result = c;
        }
    }
    return result;
}

NearestPathPoint pathPointFrom(double lat, double lon, const GeoMath::LatLon& point) {
    const GeoMath::Geodesic g = GeoMath::inverse(lat, lon, point.latitude, point.longitude);
    NearestPathPoint result;
    result.latitude = point.latitude;
    result.longitude = point.longitude;
    result.distanceKm = g.distanceKm;
    result.bearingDegrees = g.initialBearingDegrees;
    result.durationSeconds = std::numeric_limits<double>::quiet_NaN();
    return result;
}

} // namespace

std::optional<NearestCentralPath> findNearestCentralPath(const EclipseElements& elements,
                                                         double latitude, double longitude,
                                                         double elevationMeters,
                                                         const EclipsePath* path) {
    EclipsePath own;
    if (!path) {
        PathOptions options;
        options.partialLimits = false;
        options.riseSetLimits = false;
        options.horizonMaximum = false;
        options.centreLineDetails = false;
        own = computeEclipsePath(elements, options);
        path = &own;
    }
    if (!path->hasCentralPhase())
        return std::nullopt;

    NearestCentralPath result;
    const auto here = computeLocalCircumstances(elements, latitude, longitude, elevationMeters);
    if (here && here->centralPhase != CentralPhaseKind::none) {
        result.inside = true;
        result.kind = here->centralPhase;
        result.nearestInside = pathPointFrom(latitude, longitude, {latitude, longitude});
        result.nearestInside.distanceKm = 0;
        result.nearestInside.bearingDegrees = 0;
        result.nearestInside.durationSeconds =
            centralDurationSeconds(elements, latitude, longitude);
    } else {
        const Closest limit = closestOnCurves(
            latitude, longitude,
            {path->curve(PathCurveKind::northLimit), path->curve(PathCurveKind::southLimit)});
        if (!std::isfinite(limit.km))
            return std::nullopt;
        const GeoMath::Geodesic towards =
            GeoMath::inverse(latitude, longitude, limit.point.latitude, limit.point.longitude);
        // The limit itself is the boundary: go on a little, until the solver agrees.
        GeoMath::LatLon inside = limit.point;
        for (const double extraKm : {0.02, 0.05, 0.1, 0.2, 0.5, 1.0}) {
            const GeoMath::LatLon candidate = GeoMath::direct(
                latitude, longitude, towards.initialBearingDegrees, towards.distanceKm + extraKm);
            const auto there =
                computeLocalCircumstances(elements, candidate.latitude, candidate.longitude, 0);
            if (there && there->centralPhase != CentralPhaseKind::none) {
                inside = candidate;
                result.kind = there->centralPhase;
                break;
            }
        }
        result.nearestInside = pathPointFrom(latitude, longitude, inside);
        result.nearestInside.durationSeconds =
            centralDurationSeconds(elements, inside.latitude, inside.longitude);
    }

    const Closest centre =
        closestOnCurves(latitude, longitude, {path->curve(PathCurveKind::centralLine)});
    if (std::isfinite(centre.km)) {
        NearestPathPoint point = pathPointFrom(latitude, longitude, centre.point);
        point.durationSeconds =
            centralDurationSeconds(elements, centre.point.latitude, centre.point.longitude);
        result.nearestCentreLine = point;
    }
    return result;
}
