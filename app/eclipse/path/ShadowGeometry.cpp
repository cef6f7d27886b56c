#include "app/eclipse/path/ShadowGeometry.h"

#include "app/eclipse/path/GeoMath.h"
#include "app/eclipse/solver/Besselian.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace Besselian;

namespace ShadowGeometry {

namespace {

// The limb (ζ = 0) on the fundamental plane is the ellipse ξ = cos θ, η = ρ sin θ.
double limbSemiAxis(const Axis& axis) {
    const double s = std::sin(axis.d * degreesToRadians);
    const double c = std::cos(axis.d * degreesToRadians);
    const double b = polarToEquatorialRatio;
    return 1.0 / std::sqrt(s * s + c * c / (b * b));
}

// The sea-level place on the side facing the Sun under the fundamental-plane point (ξ, η): the
// inverse of the place-to-plane rotation that besselianState() does.
std::optional<GroundPoint> groundUnder(const EclipseElements& elements, const Axis& axis, double t,
                                       double xi, double eta) {
    const double b = polarToEquatorialRatio;
    const double e = 1.0 / (b * b);
    const double s = std::sin(axis.d * degreesToRadians);
    const double c = std::cos(axis.d * degreesToRadians);
    // X² + Y² + e Z² = 1 with Y = ζ cos d − η sin d and Z = η cos d + ζ sin d: a quadratic in ζ.
    const double qa = c * c + e * s * s;
    const double qb = 2.0 * eta * s * c * (e - 1.0);
    const double qc = xi * xi + eta * eta * (s * s + e * c * c) - 1.0;
    const double discriminant = qb * qb - 4.0 * qa * qc;
    if (!(discriminant >= 0))
        return std::nullopt;
    const double zeta = (-qb + std::sqrt(discriminant)) / (2.0 * qa);
    const double x = xi;
    const double y = zeta * c - eta * s;
    const double z = eta * c + zeta * s;
    GroundPoint point;
    point.t = t;
    point.latitude = std::atan2(z, b * b * std::hypot(x, y)) * radiansToDegrees;
    const double hourAngle = std::atan2(x, y) * radiansToDegrees;
    point.longitude = GeoMath::wrapLongitude(
        hourAngle - axis.mu + earthRotationDegreesPerSecond * elements.deltaTSeconds);
    return point;
}

// The place under (ξ, η), or under the point of the limb in that direction when (ξ, η) lies
// off the Earth's disc: a starting point for the solver below.
GroundPoint groundNear(const EclipseElements& elements, const Axis& axis, double t, double xi,
                       double eta) {
    if (auto point = groundUnder(elements, axis, t, xi, eta))
        return *point;
    const double theta = std::atan2(eta / limbSemiAxis(axis), xi);
    const double inside = 1.0 - 1e-9;
    return *groundUnder(elements, axis, t, std::cos(theta) * inside,
                        limbSemiAxis(axis) * std::sin(theta) * inside);
}

// The place on the limb at angle θ, a hair inside so that the ground point exists.
std::optional<GroundPoint> onLimb(const EclipseElements& elements, const Axis& axis, double t,
                                  double theta) {
    const double inside = 1.0 - 1e-12;
    return groundUnder(elements, axis, t, std::cos(theta) * inside,
                       limbSemiAxis(axis) * std::sin(theta) * inside);
}

// The angles θ of the limb, from origin − π on, where f(cos θ, sin θ) changes sign: sampled
// every 2° and
// bisected. Two roots closer together than the sampling, where f only dips through zero between
// two samples, are found from f's extremum there, so a pair that is just being born or is
// about to merge is not missed.
template <typename Function> std::vector<double> limbRoots(Function f, double origin) {
    constexpr int steps = 180;
    // The samples' cosines and sines by turning the first one, step by step.
    struct Turn {
        std::array<double, steps + 1> cosine{}, sine{};
    };
    static const Turn turn = [] {
        Turn t;
        for (int i = 0; i <= steps; ++i) {
            t.cosine[std::size_t(i)] = std::cos(twoPi * i / steps);
            t.sine[std::size_t(i)] = std::sin(twoPi * i / steps);
        }
        return t;
    }();
    const double c0 = -std::cos(origin); // cos(origin − π)
    const double s0 = -std::sin(origin);
    std::array<double, steps + 1> values{};
    const auto angle = [origin](int i) { return origin - pi + twoPi * i / steps; };
    for (std::size_t i = 0; i <= steps; ++i)
        values[i] =
            f(c0 * turn.cosine[i] - s0 * turn.sine[i], s0 * turn.cosine[i] + c0 * turn.sine[i]);
    const auto at = [&f](double theta) { return f(std::cos(theta), std::sin(theta)); };
    const auto bisect = [&at](double lo, double hi) {
        const bool loNegative = at(lo) < 0;
        for (int pass = 0; pass < 32; ++pass) {
            const double middle = (lo + hi) * 0.5;
            if ((at(middle) < 0) == loNegative)
                lo = middle;
            else
                hi = middle;
        }
        return (lo + hi) * 0.5;
    };
    std::vector<double> roots;
    for (int i = 1; i <= steps; ++i) {
        const double before = values[std::size_t(i - 1)];
        const double value = values[std::size_t(i)];
        if ((before < 0) != (value < 0)) {
            roots.push_back(bisect(angle(i - 1), angle(i)));
            continue;
        }
        if (i == steps)
            break;
        const double after = values[std::size_t(i + 1)];
        if ((after < 0) != (value < 0) || std::fabs(value) > std::fabs(before) ||
            std::fabs(value) > std::fabs(after))
            continue;
        // Only where the parabola through the three samples comes near zero.
        const double sign = value < 0 ? -1.0 : 1.0;
        const double curvature = after - 2 * value + before;
        const double vertex =
            curvature != 0 ? value - (after - before) * (after - before) / (8 * curvature) : value;
        if (sign * vertex > 0.5 * std::fabs(value))
            continue;
        // Golden-section search for the extremum of f between the neighbouring samples.
        constexpr double ratio = 0.6180339887498949;
        double lo = angle(i - 1);
        double hi = angle(i + 1);
        for (int pass = 0; pass < 48; ++pass) {
            const double x1 = hi - ratio * (hi - lo);
            const double x2 = lo + ratio * (hi - lo);
            if (sign * at(x1) < sign * at(x2))
                hi = x2;
            else
                lo = x1;
        }
        const double extremum = (lo + hi) * 0.5;
        if (sign * at(extremum) < 0) {
            roots.push_back(bisect(angle(i - 1), extremum));
            roots.push_back(bisect(extremum, angle(i + 1)));
        }
    }
    return roots;
}

// ζ of a place: its height above the fundamental plane, Earth radii (0 on the limb).
double zetaOf(const PlaceTerms& place, const State& state) {
    return place.rhoSinPhi * state.sinD + place.rhoCosPhi * state.cosH * state.cosD;
}

// Newton's method on the ground for the place where two functions of the place's Besselian
// state vanish at time t, from `start`. Latitude and longitude stay well-conditioned up to the
// Earth's limb, where the fundamental plane folds over. Absent when it does not converge or the
// place lies beyond the limb.
template <typename Equations>
std::optional<GroundPoint> solveOnGround(const EclipseElements& elements, double t,
                                         GroundPoint start, Equations equations) {
    // The two functions and the place's ζ.
    const auto residual = [&](double latitude, double longitude) {
        const PlaceTerms place = placeTerms({latitude, longitude, 0});
        const State state = besselianState(elements, t, place);
        const double zeta = zetaOf(place, state);
        const std::array<double, 2> f = equations(state, zeta);
        return std::array<double, 3>{f[0], f[1], zeta};
    };
    constexpr double step = 1e-6; // degrees
    constexpr double largestMove = 2.0;
    double latitude = start.latitude;
    double longitude = start.longitude;
    // The derivatives are worked out afresh only every eighth pass: near the solution the same
    // ones do, and each costs two more evaluations.
    double j11 = 0, j12 = 0, j21 = 0, j22 = 0, determinant = 0;
    for (int pass = 0; pass < 24; ++pass) {
        const double stretch = std::max(std::cos(latitude * degreesToRadians), 1e-9);
        const std::array<double, 3> f = residual(latitude, longitude);
        if (pass % 8 == 0) {
            const std::array<double, 3> fNorth = residual(latitude + step, longitude);
            const std::array<double, 3> fEast = residual(latitude, longitude + step / stretch);
            j11 = (fNorth[0] - f[0]) / step;
            j21 = (fNorth[1] - f[1]) / step;
            j12 = (fEast[0] - f[0]) / step;
            j22 = (fEast[1] - f[1]) / step;
            determinant = j11 * j22 - j12 * j21;
        }
        if (!(std::fabs(determinant) > 0))
            return std::nullopt;
        double north = (-f[0] * j22 + f[1] * j12) / determinant;
        double east = (-f[1] * j11 + f[0] * j21) / determinant;
        const double move = std::hypot(north, east);
        if (!std::isfinite(move))
            return std::nullopt;
        if (move > largestMove) {
            north *= largestMove / move;
            east *= largestMove / move;
        }
        latitude += north;
        longitude += east / stretch;
        if (std::fabs(latitude) > 90.0) { // over the pole
            latitude = std::copysign(180.0, latitude) - latitude;
            longitude += 180.0;
        }
        longitude = GeoMath::wrapLongitude(longitude);
        if (move < 1e-10) // ζ of a place a hair's breadth away
            return f[2] < 0 ? std::nullopt : std::optional(GroundPoint{latitude, longitude, t});
    }
    return std::nullopt;
}

// (u, v) = side · radius · (b, −a) / n: the axis passes at the radius, square to the motion.
std::array<double, 2> limitEquations(const State& s, bool penumbral, double side) {
    const double r = penumbral ? s.l1Prime : std::fabs(s.l2Prime);
    return {s.u - side * r * s.b / s.n, s.v + side * r * s.a / s.n};
}

} // namespace

LimitResidual limitResidual(const EclipseElements& elements, double latitude, double longitude,
                            double t, bool penumbral, double side) {
    const PlaceTerms place = placeTerms({latitude, longitude, 0});
    const State state = besselianState(elements, t, place);
    const std::array<double, 2> f = limitEquations(state, penumbral, side);
    return {f[0], f[1], zetaOf(place, state)};
}

std::optional<GroundPoint> centre(const EclipseElements& elements, double t) {
    const Axis axis = axisAt(elements, t);
    return groundUnder(elements, axis, t, axis.x, axis.y);
}

std::optional<GroundPoint> limit(const EclipseElements& elements, double t, bool penumbral,
                                 double side, const GroundPoint* near) {
    const auto equations = [&](const State& s, double) {
        return limitEquations(s, penumbral, side);
    };
    if (near) {
        if (auto point = solveOnGround(elements, t, *near, equations))
            return point;
    }
    // Else start from the axis' own motion and radius; the place's turning with the Earth and
    // its height above the fundamental plane are what the solver then adds.
    const Axis axis = axisAt(elements, t);
    const double n = std::hypot(axis.xRate, axis.yRate);
    const double radius = penumbral ? axis.l1 : std::fabs(axis.l2);
    const GroundPoint start = groundNear(elements, axis, t, axis.x - side * radius * axis.yRate / n,
                                         axis.y + side * radius * axis.xRate / n);
    return solveOnGround(elements, t, start, equations);
}

std::optional<GroundPoint> maximumAtHorizon(const EclipseElements& elements, double t,
                                            bool northern) {
    const Axis axis = axisAt(elements, t);
    const double rho = limbSemiAxis(axis);
    // No point of the limb within the penumbra's radius of the axis.
    if (rho - std::hypot(axis.x, axis.y) > axis.l1)
        return std::nullopt;
    // On the limb a place's motion across the fundamental plane has a simple form (ζ = 0 in
    // besselianState()): (ξ′, η′) = μ′ sin d (−η, ξ), μ′ in radians an hour.
    const double turn =
        elements.coefficients.mu.size() > 1
            ? elements.coefficients.mu[1] * degreesToRadians * std::sin(axis.d * degreesToRadians)
            : 0.0;
    struct Relative {
        double u, v, a, b;
    };
    const auto relative = [&](double cosine, double sine) {
        const double xi = cosine;
        const double eta = rho * sine;
        return Relative{axis.x - xi, axis.y - eta, axis.xRate + turn * eta, axis.yRate - turn * xi};
    };
    // The greatest eclipse is where the axis stops closing in: (u, v) square to (a, b).
    const std::vector<double> roots = limbRoots(
        [&](double cosine, double sine) {
            const Relative r = relative(cosine, sine);
            return r.u * r.a + r.v * r.b;
        },
        std::atan2(axis.yRate, axis.xRate));
    if (roots.size() != 2)
        return std::nullopt;
    const auto across = [&](double theta) {
        const Relative r = relative(std::cos(theta), std::sin(theta));
        return (r.u * r.b - r.v * r.a) / std::hypot(r.a, r.b);
    };
    const double root = (across(roots[0]) > across(roots[1])) == northern ? roots[0] : roots[1];
    const Relative r = relative(std::cos(root), std::sin(root));
    if (std::hypot(r.u, r.v) > axis.l1)
        return std::nullopt;
    return onLimb(elements, axis, t, root);
}

std::vector<GroundPoint> rimContacts(const EclipseElements& elements, double t) {
    const Axis axis = axisAt(elements, t);
    const double rho = limbSemiAxis(axis);
    const auto gap = [&](double cosine, double sine) {
        const double dx = cosine - axis.x;
        const double dy = rho * sine - axis.y;
        return dx * dx + dy * dy - axis.l1 * axis.l1;
    };
    std::vector<GroundPoint> contacts;
    for (const double theta : limbRoots(gap, std::atan2(axis.y, axis.x))) {
        if (auto point = onLimb(elements, axis, t, theta))
            contacts.push_back(*point);
    }
    return contacts;
}

double greatestEclipseHours(const EclipseElements& elements) {
    double t = 0;
    for (int pass = 0; pass < 20; ++pass) {
        const Axis axis = axisAt(elements, t);
        const Axis later = axisAt(elements, t + 1e-4);
        const double slope = axis.x * axis.xRate + axis.y * axis.yRate;
        const double curvature = (later.x * later.xRate + later.y * later.yRate - slope) / 1e-4;
        if (curvature == 0)
            break;
        const double step = -slope / curvature;
        t += step;
        if (std::fabs(step) < 1e-9)
            break;
    }
    return t;
}

std::optional<GroundPoint> closestRimPoint(const EclipseElements& elements, double t) {
    const Axis axis = axisAt(elements, t);
    const double rho = limbSemiAxis(axis);
    const double theta = std::atan2(axis.y / rho, axis.x);
    return groundUnder(elements, axis, t, std::cos(theta) * (1 - 1e-6),
                       rho * std::sin(theta) * (1 - 1e-6));
}

} // namespace ShadowGeometry
