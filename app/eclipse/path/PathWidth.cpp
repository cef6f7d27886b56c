#include "app/eclipse/path/PathWidth.h"

#include "app/eclipse/path/GeoMath.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr double degree = 0.017453292519943295;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

struct Vector {
    double x = 0, y = 0, z = 0;
    double dot(const Vector& o) const { return x * o.x + y * o.y + z * o.z; }
};

Vector unitVector(const PathPoint& p) {
    const double phi = p.latitude * degree;
    const double lambda = p.longitude * degree;
    return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

// A gnomonic map around one place: great circles through it are straight lines, so the line
// across the path is a straight line and finding where it meets a limit is plane geometry.
// The distances themselves are measured afterwards on the ellipsoid.
class Gnomonic {
  public:
    explicit Gnomonic(const PathPoint& centre) : m_centre(unitVector(centre)) {
        const double phi = centre.latitude * degree;
        const double lambda = centre.longitude * degree;
        m_east = {-std::sin(lambda), std::cos(lambda), 0};
        m_north = {-std::sin(phi) * std::cos(lambda), -std::sin(phi) * std::sin(lambda),
                   std::cos(phi)};
    }
    // East and north on the map; absent more than about 80° away.
    std::optional<std::pair<double, double>> operator()(const Vector& p) const {
        const double height = p.dot(m_centre);
        if (height < 0.17)
            return std::nullopt;
        return std::pair{p.dot(m_east) / height, p.dot(m_north) / height};
    }

  private:
    Vector m_centre, m_east, m_north;
};

struct Limit {
    const PathCurve* curve = nullptr;
    std::vector<std::vector<Vector>> vectors; // per line
};

Limit limitOf(const EclipsePath& path, PathCurveKind kind) {
    Limit limit;
    limit.curve = path.curve(kind);
    if (limit.curve) {
        for (const PathLine& line : limit.curve->lines) {
            auto& vectors = limit.vectors.emplace_back();
            for (const PathPoint& p : line)
                vectors.push_back(unitVector(p));
        }
    }
    return limit;
}

struct Crossing {
    double along = std::numeric_limits<double>::infinity(); // signed, on the map
    GeoMath::LatLon place;
};

// Where the line through the map's centre in direction (dx, dy) first meets the limit.
Crossing nearestCrossing(const Limit& limit, const Gnomonic& map, double dx, double dy) {
    Crossing best;
    for (std::size_t l = 0; l < limit.vectors.size(); ++l) {
        const PathLine& line = limit.curve->lines[l];
        std::optional<std::pair<double, double>> previous;
        double previousSide = 0;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto here = map(limit.vectors[l][i]);
            if (!here) {
                previous.reset();
                continue;
            }
            const double side = dx * here->second - dy * here->first;
            if (previous && (previousSide < 0) != (side < 0)) {
                const double share = previousSide / (previousSide - side);
                const double x = previous->first + share * (here->first - previous->first);
                const double y = previous->second + share * (here->second - previous->second);
                const double along = x * dx + y * dy;
                if (std::fabs(along) < std::fabs(best.along)) {
                    const PathPoint& a = line[i - 1];
                    const PathPoint& b = line[i];
                    best.along = along;
                    best.place = {a.latitude + share * (b.latitude - a.latitude),
                                  a.longitude +
                                      share * GeoMath::wrapLongitude(b.longitude - a.longitude)};
                }
            }
            previous = here;
            previousSide = side;
        }
    }
    return best;
}

double widthAcross(const PathPoint& centre, const PathPoint& before, const PathPoint& after,
                   const Limit& north, const Limit& south) {
    const Gnomonic map(centre);
    const auto b = map(unitVector(before));
    const auto a = map(unitVector(after));
    if (!a || !b)
        return notANumber;
    const double length = std::hypot(a->first - b->first, a->second - b->second);
    if (!(length > 0))
        return notANumber;
    // Square to the centre line: its direction turned a quarter.
    const double dx = -(a->second - b->second) / length;
    const double dy = (a->first - b->first) / length;
    const Crossing n = nearestCrossing(north, map, dx, dy);
    const Crossing s = nearestCrossing(south, map, dx, dy);
    if (!std::isfinite(n.along) || !std::isfinite(s.along) || (n.along < 0) == (s.along < 0))
        return notANumber;
    return GeoMath::distanceKm(centre.latitude, centre.longitude, n.place.latitude,
                               n.place.longitude) +
           GeoMath::distanceKm(centre.latitude, centre.longitude, s.place.latitude,
                               s.place.longitude);
}

} // namespace

void assignCrossPathWidths(EclipsePath& path) {
    const Limit north = limitOf(path, PathCurveKind::northLimit);
    const Limit south = limitOf(path, PathCurveKind::southLimit);
    for (PathCurve& curve : path.curves) {
        if (curve.kind != PathCurveKind::centralLine)
            continue;
        for (PathLine& line : curve.lines) {
            for (std::size_t i = 0; i < line.size(); ++i) {
                const PathPoint& before = line[i == 0 ? 0 : i - 1];
                const PathPoint& after = line[i + 1 < line.size() ? i + 1 : i];
                line[i].widthKm = widthAcross(line[i], before, after, north, south);
            }
        }
    }
}

double crossPathWidthAt(const EclipsePath& path, Instant instant) {
    const PathCurve* centre = path.curve(PathCurveKind::centralLine);
    if (!centre)
        return notANumber;
    for (const PathLine& line : centre->lines) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (line[i - 1].instant <= instant && instant <= line[i].instant) {
                const double span = (line[i].instant - line[i - 1].instant).count();
                const double share = span > 0 ? (instant - line[i - 1].instant).count() / span : 0;
                return line[i - 1].widthKm + share * (line[i].widthKm - line[i - 1].widthKm);
            }
        }
    }
    return notANumber;
}
