#include "app/eclipse/path/PathOutline.h"

#include "app/eclipse/path/GeoMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Rough distance in km between two vertices whose longitudes may run past ±180.
double roughKm(const PathPoint& a, const PathPoint& b) {
    const double cosine = std::cos((a.latitude + b.latitude) * 0.5 * 0.017453292519943295);
    return std::hypot((a.latitude - b.latitude) * GeoMath::kmPerDegree,
                      GeoMath::wrapLongitude(a.longitude - b.longitude) * cosine *
                          GeoMath::kmPerDegree);
}

// Appends `points` to `ring`, their longitudes shifted by whole turns to follow on from it.
void appendFollowing(PathLine& ring, const std::vector<PathPoint>& points) {
    if (points.empty())
        return;
    double shift = 0;
    if (!ring.empty()) {
        const double from = ring.back().longitude;
        shift = from + GeoMath::wrapLongitude(points.front().longitude - from) -
                points.front().longitude;
    }
    for (PathPoint p : points) {
        p.longitude += shift;
        ring.push_back(p);
    }
}

// The vertices of the horizon curve between the two places, in order from `from`, when both
// lie on one of its lines (on a segment, not only at a vertex: the curve's vertices may be tens
// of kilometres apart where it runs straight).
std::vector<PathPoint> capBetween(const std::vector<PathLine>& horizon, const PathPoint& from,
                                  const PathPoint& to) {
    constexpr double onCurveKm = 2.0;
    for (const PathLine& line : horizon) {
        // The segment a place lies on, or none.
        const auto segmentOf = [&line](const PathPoint& p) -> std::optional<std::size_t> {
            std::optional<std::size_t> best;
            double bestKm = onCurveKm;
            for (std::size_t i = 0; i + 1 < line.size(); ++i) {
                if (roughKm(line[i], p) > 2000)
                    continue;
                const double km = GeoMath::strayFromChordKm(
                    {line[i].latitude, line[i].longitude}, {p.latitude, p.longitude},
                    {line[i + 1].latitude, line[i + 1].longitude});
                if (km < bestKm) {
                    bestKm = km;
                    best = i;
                }
            }
            return best;
        };
        const auto a = segmentOf(from);
        const auto b = segmentOf(to);
        if (!a || !b)
            continue;
        std::vector<PathPoint> cap;
        if (*a < *b)
            cap.assign(line.begin() + std::ptrdiff_t(*a) + 1,
                       line.begin() + std::ptrdiff_t(*b) + 1);
        else if (*b < *a)
            cap.assign(line.rbegin() + std::ptrdiff_t(line.size() - *a - 1),
                       line.rbegin() + std::ptrdiff_t(line.size() - *b - 1));
        return cap;
    }
    return {};
}

} // namespace

std::vector<PathLine> joinedAcrossAntimeridian(const PathCurve* curve) {
    std::vector<PathLine> joined;
    if (!curve)
        return joined;
    for (const PathLine& line : curve->lines) {
        const bool continues = !joined.empty() &&
                               std::fabs(joined.back().back().longitude) == 180 &&
                               std::fabs(line.front().longitude) == 180 &&
                               joined.back().back().instant == line.front().instant;
        if (!continues)
            joined.emplace_back();
        for (const PathPoint& point : line) {
            PathPoint p = point;
            if (!joined.back().empty()) {
                const double previous = joined.back().back().longitude;
                p.longitude = previous + GeoMath::wrapLongitude(p.longitude - previous);
                if (continues && &point == &line.front())
                    continue; // the same place as the cut end before it
            }
            joined.back().push_back(p);
        }
    }
    return joined;
}

std::vector<PathLine> centralPathOutline(const EclipsePath& path) {
    const auto north = joinedAcrossAntimeridian(path.curve(PathCurveKind::northLimit));
    const auto south = joinedAcrossAntimeridian(path.curve(PathCurveKind::southLimit));
    const auto horizon = joinedAcrossAntimeridian(path.curve(PathCurveKind::maximumAtHorizon));
    std::vector<PathLine> rings;
    std::vector<bool> pairedNorth(north.size()), pairedSouth(south.size());
    for (std::size_t i = 0; i < north.size(); ++i) {
        const PathLine& n = north[i];
        for (std::size_t j = 0; j < south.size(); ++j) {
            const PathLine& s = south[j];
            if (s.back().instant < n.front().instant || n.back().instant < s.front().instant)
                continue;
            pairedNorth[i] = pairedSouth[j] = true;
            PathLine ring;
            appendFollowing(ring, n);
            appendFollowing(ring, capBetween(horizon, n.back(), s.back()));
            appendFollowing(ring, PathLine(s.rbegin(), s.rend()));
            appendFollowing(ring, capBetween(horizon, s.front(), n.front()));
            appendFollowing(ring, {ring.front()});
            rings.push_back(std::move(ring));
        }
    }
    // Where the shadow's axis only grazes the Earth there is one limit, and the curve of
    // greatest eclipse on the horizon closes the path from its one end to the other.
    const auto alone = [&](const std::vector<PathLine>& limits, const std::vector<bool>& paired) {
        for (std::size_t i = 0; i < limits.size(); ++i) {
            if (paired[i])
                continue;
            const std::vector<PathPoint> cap =
                capBetween(horizon, limits[i].back(), limits[i].front());
            if (cap.empty())
                continue;
            PathLine ring;
            appendFollowing(ring, limits[i]);
            appendFollowing(ring, cap);
            appendFollowing(ring, {ring.front()});
            rings.push_back(std::move(ring));
        }
    };
    alone(north, pairedNorth);
    alone(south, pairedSouth);
    return rings;
}

std::vector<CentreLineMark> centreLineMarks(const EclipsePath& path, double periodSeconds) {
    std::vector<CentreLineMark> marks;
    for (const PathLine& line : joinedAcrossAntimeridian(path.curve(PathCurveKind::centralLine))) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            const PathPoint& a = line[i - 1];
            const PathPoint& b = line[i];
            const double from = secondsSince1970(a.instant);
            const double to = secondsSince1970(b.instant);
            for (long long k = std::llround(std::ceil(from / periodSeconds));
                 double(k) * periodSeconds < to; ++k) {
                const double share = (double(k) * periodSeconds - from) / (to - from);
                const auto between = [share](double x, double y) { return x + share * (y - x); };
                marks.push_back({between(a.latitude, b.latitude), between(a.longitude, b.longitude),
                                 instantFromSecondsSince1970(double(k) * periodSeconds),
                                 between(a.durationSeconds, b.durationSeconds),
                                 between(a.widthKm, b.widthKm)});
            }
        }
    }
    return marks;
}
