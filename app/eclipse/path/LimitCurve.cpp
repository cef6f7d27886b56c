#include "app/eclipse/path/LimitCurve.h"

#include "app/eclipse/path/GeoMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace ShadowGeometry {

namespace {

constexpr double degree = 0.017453292519943295;
constexpr double kmPerDegree = GeoMath::kmPerDegree;
// How much an hour weighs against a kilometre of ground in a step along the curve: enough that
// a step where the curve stands still on the ground (at a turn in time) still moves.
constexpr double kmPerHour = 500.0;
constexpr double toleranceKm = 0.3; // a segment's stray from the curve, under the promised 0.5
constexpr double largestStepKm = 200.0;
constexpr double smallestStepKm = 1e-4;
constexpr int mostSteps = 20000;

using Vector = std::array<double, 3>; // km north, km east, km of time

double dot(const Vector& a, const Vector& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vector cross(const Vector& a, const Vector& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Vector scaled(const Vector& a, double factor) {
    return {a[0] * factor, a[1] * factor, a[2] * factor};
}

double length(const Vector& a) {
    return std::sqrt(dot(a, a));
}

// A place and an instant; the longitude runs on past ±180 along the curve.
struct Node {
    double latitude = 0;
    double longitude = 0;
    double t = 0;
};

Node moved(const Node& node, const Vector& by) {
    const double stretch = std::max(std::cos(node.latitude * degree), 1e-9);
    Node next{node.latitude + by[0] / kmPerDegree, node.longitude + by[1] / (kmPerDegree * stretch),
              node.t + by[2] / kmPerHour};
    if (std::fabs(next.latitude) > 90.0) { // over the pole
        next.latitude = std::copysign(180.0, next.latitude) - next.latitude;
        next.longitude += 180.0;
    }
    return next;
}

Vector offset(const Node& from, const Node& to) {
    return {(to.latitude - from.latitude) * kmPerDegree,
            GeoMath::wrapLongitude(to.longitude - from.longitude) * kmPerDegree *
                std::cos(from.latitude * degree),
            (to.t - from.t) * kmPerHour};
}

GroundPoint groundPoint(const Node& node) {
    return {node.latitude, GeoMath::wrapLongitude(node.longitude), node.t};
}

double strayKm(const Node& first, const Node& middle, const Node& last) {
    return GeoMath::strayFromChordKm({first.latitude, first.longitude},
                                     {middle.latitude, middle.longitude},
                                     {last.latitude, last.longitude});
}

// The limit's two equations at a node, their gradients and the curve's direction there.
struct Frame {
    Node node;
    double first = 0, second = 0, zeta = 0;
    Vector firstGradient{}, secondGradient{};
    Vector tangent{}; // unit length
};

class Follower {
  public:
    Follower(const EclipseElements& elements, double side) : m_elements(elements), m_side(side) {}

    std::optional<Frame> frame(const Node& node) const {
        constexpr double step = 1e-4; // km
        const LimitResidual here = residual(node);
        const LimitResidual north = residual(moved(node, {step, 0, 0}));
        const LimitResidual east = residual(moved(node, {0, step, 0}));
        const LimitResidual later = residual(moved(node, {0, 0, step}));
        Frame f;
        f.node = node;
        f.first = here.first;
        f.second = here.second;
        f.zeta = here.zeta;
        f.firstGradient = {(north.first - here.first) / step, (east.first - here.first) / step,
                           (later.first - here.first) / step};
        f.secondGradient = {(north.second - here.second) / step, (east.second - here.second) / step,
                            (later.second - here.second) / step};
        const Vector direction = cross(f.firstGradient, f.secondGradient);
        const double size = length(direction);
        if (!(size > 0) || !std::isfinite(size))
            return std::nullopt;
        f.tangent = scaled(direction, 1.0 / size);
        return f;
    }

    // The point of the curve on the plane through `anchor` square to `tangent`, by Newton's
    // method from `anchor`.
    std::optional<Frame> correct(const Node& anchor, const Vector& tangent) const {
        Node node = anchor;
        for (int pass = 0; pass < 12; ++pass) {
            const std::optional<Frame> f = frame(node);
            if (!f)
                return std::nullopt;
            const std::array<Vector, 3> rows{f->firstGradient, f->secondGradient, tangent};
            const Vector right{-f->first, -f->second, -dot(tangent, offset(anchor, node))};
            const std::optional<Vector> change = solve(rows, right);
            if (!change)
                return std::nullopt;
            node = moved(node, *change);
            if (length(*change) < 1e-7)
                return frame(node);
        }
        return std::nullopt;
    }

  private:
    LimitResidual residual(const Node& node) const {
        return limitResidual(m_elements, node.latitude, GeoMath::wrapLongitude(node.longitude),
                             node.t, true, m_side);
    }

    static std::optional<Vector> solve(const std::array<Vector, 3>& rows, const Vector& right) {
        const double determinant = dot(rows[0], cross(rows[1], rows[2]));
        if (!(std::fabs(determinant) > 0))
            return std::nullopt;
        // Cramer's rule through the columns' cross products.
        const Vector c0{rows[0][0], rows[1][0], rows[2][0]};
        const Vector c1{rows[0][1], rows[1][1], rows[2][1]};
        const Vector c2{rows[0][2], rows[1][2], rows[2][2]};
        return Vector{dot(right, cross(c1, c2)) / determinant,
                      dot(c0, cross(right, c2)) / determinant,
                      dot(c0, cross(c1, right)) / determinant};
    }

    const EclipseElements& m_elements;
    double m_side;
};

// Follows the curve from `start` in the direction of time `direction` (+1 or −1 where the
// curve starts) until it leaves [from, to], comes back to `start` (`closed`), or cannot go on.
std::vector<Frame> follow(const Follower& follower, const Frame& start, double direction,
                          double from, double to, bool& closed) {
    std::vector<Frame> frames{start};
    Vector tangent = scaled(start.tangent, start.tangent[2] * direction < 0 ? -1.0 : 1.0);
    double step = 5.0;
    closed = false;
    for (int count = 0; count < mostSteps && step >= smallestStepKm; ++count) {
        const Frame& current = frames.back();
        const std::optional<Frame> next =
            follower.correct(moved(current.node, scaled(tangent, step)), tangent);
        const std::optional<Frame> middle =
            next ? follower.correct(moved(current.node, scaled(tangent, step / 2)), tangent)
                 : std::nullopt;
        if (!next || !middle) {
            step /= 2;
            continue;
        }
        const double stray = strayKm(current.node, middle->node, next->node);
        if (stray > toleranceKm) {
            step /= 2;
            continue;
        }
        Frame accepted = *next;
        if (dot(accepted.tangent, tangent) < 0)
            accepted.tangent = scaled(accepted.tangent, -1.0);
        tangent = accepted.tangent;
        frames.push_back(accepted);
        if (stray < toleranceKm / 4)
            step = std::min(step * 1.5, largestStepKm);
        if (accepted.node.t < from || accepted.node.t > to)
            break;
        // Round the whole loop and back at the start.
        const Node& before = frames[frames.size() - 2].node;
        if (frames.size() > 8 && strayKm(before, start.node, accepted.node) < 1.0 &&
            std::fabs(start.node.t - accepted.node.t) < 0.05) {
            frames.back() = start;
            closed = true;
            break;
        }
    }
    return frames;
}

// The point where the curve crosses the limb between two frames on either side of it.
std::optional<Frame> limbCrossing(const Follower& follower, const Frame& a, const Frame& b) {
    const Vector chord = offset(a.node, b.node);
    const double span = length(chord);
    if (!(span > 0))
        return std::nullopt;
    const Vector along = scaled(chord, 1.0 / span);
    double lo = 0;
    double hi = span;
    std::optional<Frame> best;
    for (int pass = 0; pass < 40 && hi - lo > 1e-6; ++pass) {
        const double middle = (lo + hi) * 0.5;
        const std::optional<Frame> f =
            follower.correct(moved(a.node, scaled(along, middle)), along);
        if (!f)
            break;
        if ((f->zeta >= 0) == (a.zeta >= 0)) {
            lo = middle;
            if (a.zeta >= 0)
                best = f;
        } else {
            hi = middle;
            if (a.zeta < 0)
                best = f;
        }
    }
    return best;
}

// The day-side runs of a followed curve, cut where it crosses the limb.
std::vector<std::vector<GroundPoint>> daySide(const Follower& follower,
                                              const std::vector<Frame>& frames, bool closed) {
    std::vector<std::vector<GroundPoint>> pieces;
    std::vector<GroundPoint> piece;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        if (i > 0 && (frames[i - 1].zeta >= 0) != (f.zeta >= 0)) {
            if (const auto crossing = limbCrossing(follower, frames[i - 1], f))
                piece.push_back(groundPoint(crossing->node));
            if (f.zeta < 0) {
                pieces.push_back(std::move(piece));
                piece.clear();
            }
        }
        if (f.zeta >= 0)
            piece.push_back(groundPoint(f.node));
    }
    if (!piece.empty()) {
        // A loop that starts and ends on the day side: its last run goes on into its first.
        if (closed && !pieces.empty() && frames.front().zeta >= 0) {
            piece.insert(piece.end(), pieces.front().begin() + 1, pieces.front().end());
            pieces.front() = std::move(piece);
        } else {
            pieces.push_back(std::move(piece));
        }
    }
    std::erase_if(pieces, [](const auto& p) { return p.size() < 2; });
    for (auto& p : pieces) {
        if (p.front().t > p.back().t)
            std::reverse(p.begin(), p.end());
    }
    return pieces;
}

bool covered(const std::vector<std::vector<GroundPoint>>& lines, const GroundPoint& place) {
    for (const auto& line : lines) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (std::fabs(line[i].t - place.t) < 0.1 &&
                GeoMath::strayFromChordKm({line[i - 1].latitude, line[i - 1].longitude},
                                          {place.latitude, place.longitude},
                                          {line[i].latitude, line[i].longitude}) < 2.0)
                return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::vector<GroundPoint>> followLimit(const EclipseElements& elements, double side,
                                                  const std::vector<GroundPoint>& seeds,
                                                  double from, double to) {
    const Follower follower(elements, side);
    std::vector<std::vector<GroundPoint>> lines;
    for (const GroundPoint& seed : seeds) {
        if (covered(lines, seed))
            continue;
        const std::optional<Frame> start = follower.frame({seed.latitude, seed.longitude, seed.t});
        if (!start)
            continue;
        bool closed = false;
        std::vector<Frame> frames = follow(follower, *start, 1.0, from, to, closed);
        if (!closed) {
            bool unused = false;
            std::vector<Frame> back = follow(follower, *start, -1.0, from, to, unused);
            std::reverse(back.begin(), back.end());
            back.insert(back.end(), frames.begin() + 1, frames.end());
            frames = std::move(back);
        }
        for (auto& piece : daySide(follower, frames, closed))
            lines.push_back(std::move(piece));
    }
    std::sort(lines.begin(), lines.end(),
              [](const auto& a, const auto& b) { return a.front().t < b.front().t; });
    return lines;
}

} // namespace ShadowGeometry
