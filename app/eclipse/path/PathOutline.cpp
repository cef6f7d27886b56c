#include "app/eclipse/path/PathOutline.h"

#include "app/eclipse/path/GeoMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

// The vertices of the horizon curve strictly between the two places, in order from `from`,
// when both lie on one of its lines.
std::vector<PathPoint> capBetween(const std::vector<PathLine>& horizon, const PathPoint& from,
                                  const PathPoint& to) {
    constexpr double onCurveKm = 5.0;
    for (const PathLine& line : horizon) {
        const auto nearest = [&line](const PathPoint& p) {
            std::size_t best = 0;
            double bestKm = std::numeric_limits<double>::infinity();
            for (std::size_t i = 0; i < line.size(); ++i) {
                const double km = roughKm(line[i], p);
                if (km < bestKm) {
                    bestKm = km;
                    best = i;
                }
            }
            return std::pair{best, bestKm};
        };
        const auto [a, aKm] = nearest(from);
        const auto [b, bKm] = nearest(to);
        if (aKm > onCurveKm || bKm > onCurveKm)
            continue;
        std::vector<PathPoint> cap;
        if (a < b)
            cap.assign(line.begin() + std::ptrdiff_t(a) + 1, line.begin() + std::ptrdiff_t(b));
        else if (b < a)
            cap.assign(line.rbegin() + std::ptrdiff_t(line.size() - a),
                       line.rbegin() + std::ptrdiff_t(line.size() - b - 1));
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
    for (const PathLine& n : north) {
        for (const PathLine& s : south) {
            if (s.back().instant < n.front().instant || n.back().instant < s.front().instant)
                continue;
            PathLine ring;
            appendFollowing(ring, n);
            appendFollowing(ring, capBetween(horizon, n.back(), s.back()));
            appendFollowing(ring, PathLine(s.rbegin(), s.rend()));
            appendFollowing(ring, capBetween(horizon, s.front(), n.front()));
            appendFollowing(ring, {ring.front()});
            rings.push_back(std::move(ring));
        }
    }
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
