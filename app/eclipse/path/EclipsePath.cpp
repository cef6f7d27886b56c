/*
 * Turns Besselian elements into the curves of a path map. computeEclipsePath first narrows time to
 * the span in which the penumbra can reach the Earth, then samples ShadowGeometry's solvers over
 * it. Tracer follows curves that have one point per instant, riseSetLines handles the paired
 * contacts on the rim, and the partial limits are followed along their length from seeds.
 * makeCurve converts the resulting ground points to dated path points and cuts them at the
 * antimeridian. Widths and the point of greatest eclipse come last, because they draw on the
 * finished curves.
 */
#include "app/eclipse/path/EclipsePath.h"

#include "app/eclipse/path/GeoMath.h"
#include "app/eclipse/path/LimitCurve.h"
#include "app/eclipse/path/PathWidth.h"
#include "app/eclipse/path/ShadowGeometry.h"
#include "app/eclipse/solver/Besselian.h"
#include "app/eclipse/solver/LocalCircumstances.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>

using namespace Besselian;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
// The polynomials are fitted over the few hours the penumbra is on the Earth; past ±4 h
// nothing of the eclipse is left to draw.
constexpr double firstHour = -4.0;
constexpr double lastHour = 4.0;
// One minute. A curve that appears and vanishes again between two samples is not noticed.
constexpr double sampleStepHours = 1.0 / 60.0;
constexpr double toleranceKm = 0.4; // below the promised 0.5 km, for the flat-Earth estimate
// 3.6 milliseconds; halving stops below this even if the curve still strays.
constexpr double smallestStepHours = 1e-6;
constexpr double seedStepHours = 5.0 / 60.0;

using ShadowGeometry::GroundPoint;
using Evaluator = std::function<std::optional<GroundPoint>(double t)>;

// An evaluator that starts each solve where the solutions of the instants already solved
// around it point (the tracer moves in small steps and bisects between known instants), and
// answers an instant it has solved with the same point.
Evaluator continued(std::function<std::optional<GroundPoint>(double, const GroundPoint*)> solve) {
    // std::function copies its callable, so the map is held by shared pointer: copies of one
    // evaluator then share the same solved instants.
    auto known = std::make_shared<std::map<double, GroundPoint>>();
    return [known, solve = std::move(solve)](double t) -> std::optional<GroundPoint> {
        const auto above = known->lower_bound(t);
        if (above != known->end() && above->first == t)
            return above->second;
        // Two known instants around t, or the last two before it: the line through them.
        const GroundPoint* first = nullptr;
        // `second` is the anchor of the guess and `first` only gives the slope, so a guess is
        // still possible with `second` alone.
        const GroundPoint* second = nullptr;
        if (above != known->begin()) {
            const auto below = std::prev(above);
            second = &below->second;
            if (above != known->end())
                first = &above->second;
            else if (below != known->begin())
                first = &std::prev(below)->second;
        } else if (above != known->end()) {
            second = &above->second;
        }
        std::optional<GroundPoint> start;
        // Three minutes. Solutions further away than this are not used as a starting point.
        constexpr double nearHours = 0.05;
        if (second && std::fabs(second->t - t) < nearHours) {
            start = *second;
            if (first && std::fabs(first->t - t) < nearHours && first->t != second->t) {
                // The same formula interpolates and extrapolates. With `second` at 1.01 h, `first`
                // at 1.00 h and t at 1.02 h, share is 0.01 / -0.01 = -1, which carries the last
                // step on by the same amount.
                const double share = (t - second->t) / (first->t - second->t);
                start->latitude += share * (first->latitude - second->latitude);
                // The difference is wrapped before scaling, so going from 179° to -179° is a step
                // of 2° and not of -358°.
                start->longitude = GeoMath::wrapLongitude(
                    start->longitude +
                    share * GeoMath::wrapLongitude(first->longitude - second->longitude));
                // A straight line in latitude can run past the pole, so close to it the guess
                // falls back to the nearby solution itself.
                if (std::fabs(start->latitude) > 89.9)
                    start = *second;
            }
        }
        // Failures are not remembered: an instant without a point is solved again when asked for
        // again.
        std::optional<GroundPoint> point = solve(t, start ? &*start : nullptr);
        if (point)
            known->emplace(t, *point);
        return point;
    };
}

double strayKm(const GroundPoint& first, const GroundPoint& middle, const GroundPoint& last) {
    return GeoMath::strayFromChordKm({first.latitude, first.longitude},
                                     {middle.latitude, middle.longitude},
                                     {last.latitude, last.longitude});
}

// Follows a curve with at most one point per instant and returns its unbroken pieces in time
// order. m_line is the piece being built and m_lines the finished ones. trace moves m_lines out,
// so one Tracer serves for one trace.
class Tracer {
  public:
    explicit Tracer(Evaluator evaluate) : m_evaluate(std::move(evaluate)) {}

    std::vector<std::vector<GroundPoint>> trace(double from, double to) {
        std::optional<GroundPoint> previous;
        double previousT = from;
        for (double t = from;; t += sampleStepHours) {
            // The last sample is pulled back to `to`, so the end of the span is evaluated even
            // when it is no whole number of steps away.
            const double now = std::min(t, to);
            const std::optional<GroundPoint> current = m_evaluate(now);
            if (current && !previous) {
                // The curve began since the previous sample, so the line starts at the bisected
                // edge. At the first sample there is nothing earlier to bisect against.
                if (now > from)
                    startLine(edge(previousT, now, false));
                else
                    startLine(*current);
                refineTo(*current);
            } else if (current && previous) {
                refineTo(*current);
            } else if (!current && previous) {
                // The closing point is the last one that still exists, which takes the line to
                // within the bisection limit of its true end.
                refineTo(edge(previousT, now, true));
                m_lines.push_back(std::move(m_line));
                m_line.clear();
            }
            previous = current;
            previousT = now;
            if (now >= to)
                break;
        }
        if (!m_line.empty())
            m_lines.push_back(std::move(m_line));
        // A single point draws no segment. joinedAtTips also relies on this, as it takes the front
        // and back of each line unchecked.
        std::erase_if(m_lines, [](const auto& line) { return line.size() < 2; });
        return std::move(m_lines);
    }

  private:
    // The last point that exists between a time where the curve exists and one where it
    // does not, by bisection.
    GroundPoint edge(double t0, double t1, bool existsAtT0) {
        double inside = existsAtT0 ? t0 : t1;
        double outside = existsAtT0 ? t1 : t0;
        // Requires a point at the `inside` time; trace passes the sample where it has just found
        // one.
        GroundPoint best = *m_evaluate(inside);
        // A one-minute gap falls below 1e-9 h after 24 halvings, so the pass limit is only a
        // backstop.
        for (int pass = 0; pass < 40 && std::fabs(outside - inside) > 1e-9; ++pass) {
            const double middle = (inside + outside) * 0.5;
            if (auto point = m_evaluate(middle)) {
                inside = middle;
                best = *point;
            } else {
                outside = middle;
            }
        }
        return best;
    }

    void startLine(const GroundPoint& point) { m_line = {point}; }

    void refineTo(const GroundPoint& next) {
        if (m_line.empty()) {
            m_line.push_back(next);
            return;
        }
        // subdivide adds just the points in between, measured from the line's last point; the end
        // point is appended here, after them, which keeps the line in time order.
        subdivide(m_line.back(), next, 0);
        m_line.push_back(next);
    }

    void subdivide(const GroundPoint& first, const GroundPoint& last, int depth) {
        // Starting from a full minute, the time limit stops the halving at depth 15, before the
        // depth limit is reached.
        if (depth > 24 || last.t - first.t < smallestStepHours)
            return;
        const auto middle = m_evaluate((first.t + last.t) * 0.5);
        // A gap inside the interval is not searched for; the two ends stay joined by a straight
        // segment.
        if (!middle)
            return;
        // The first midpoint is kept whatever its stray. An S-shaped stretch can have its midpoint
        // on the chord, and this way both halves are still tested.
        if (depth > 0 && strayKm(first, *middle, last) < toleranceKm)
            return;
        // Left half, midpoint, right half: this order of writing is what keeps the vertices sorted
        // by time.
        subdivide(first, *middle, depth + 1);
        m_line.push_back(*middle);
        subdivide(*middle, last, depth + 1);
    }

    Evaluator m_evaluate;
    std::vector<GroundPoint> m_line;
    std::vector<std::vector<GroundPoint>> m_lines;
};

// The span of time in which the penumbra can touch the Earth at all.
std::pair<double, double> penumbralSpan(const EclipseElements& elements) {
    // Starts inverted. If no sample qualifies, the result is about (3.98, -3.98), and
    // computeEclipsePath takes from >= to as no eclipse to draw.
    double first = lastHour;
    double last = firstHour;
    for (double t = firstHour; t <= lastHour; t += sampleStepHours) {
        const Axis axis = axisAt(elements, t);
        // Distances here are in Earth radii: the axis must pass within the penumbra's radius of
        // the globe, with 2 % to spare.
        if (std::hypot(axis.x, axis.y) < 1.02 + std::fabs(axis.l1)) {
            first = std::min(first, t);
            last = std::max(last, t);
        }
    }
    // Widened by one sample on both sides, because the true contact may lie between the last
    // sample outside and the first inside.
    return {std::max(firstHour, first - sampleStepHours),
            std::min(lastHour, last + sampleStepHours)};
}

PathPoint pathPoint(const EclipseElements& elements, Instant t0, const GroundPoint& ground) {
    PathPoint point;
    point.latitude = ground.latitude;
    point.longitude = ground.longitude;
    // ground.t counts hours from t0 on the elements' time scale, and taking off ΔT gives UTC. For
    // t = 0.5 and ΔT = 70 s the result is t0 + 1730 s.
    point.instant = t0 + Seconds(ground.t * 3600.0 - elements.deltaTSeconds);
    // NaN marks both values as unknown until a later step fills them in.
    point.durationSeconds = notANumber;
    point.widthKm = notANumber;
    return point;
}

// Cuts a line where it crosses the antimeridian, with a vertex on ±180 at both cut ends.
std::vector<PathLine> splitAtAntimeridian(const PathLine& line) {
    std::vector<PathLine> pieces(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i > 0) {
            const PathPoint& a = line[i - 1];
            const PathPoint& b = line[i];
            // Neighbouring vertices lie close together, so a jump of more than 180° means the sign
            // flipped at the antimeridian, not that the curve crossed the map.
            if (std::fabs(b.longitude - a.longitude) > 180.0) {
                const double edge = a.longitude > 0 ? 180.0 : -180.0;
                // Moves b onto a's side so the crossing can be interpolated. From 179° to -179°, b
                // becomes 181° and share is (180 - 179) / (181 - 179) = 0.5.
                const double bShifted = b.longitude + (a.longitude > 0 ? 360.0 : -360.0);
                const double share = (edge - a.longitude) / (bShifted - a.longitude);
                PathPoint cut = a;
                cut.longitude = edge;
                cut.latitude = a.latitude + share * (b.latitude - a.latitude);
                cut.instant = a.instant + (b.instant - a.instant) * share;
                // If either neighbour is NaN the cut vertex is NaN too, so an unknown value is not
                // passed off as a number.
                cut.durationSeconds =
                    a.durationSeconds + share * (b.durationSeconds - a.durationSeconds);
                cut.widthKm = a.widthKm + share * (b.widthKm - a.widthKm);
                pieces.back().push_back(cut);
                cut.longitude = -edge;
                // The same place opens the next piece with the opposite sign, and the push after
                // this block adds b to that new piece.
                pieces.emplace_back().push_back(cut);
            }
        }
        pieces.back().push_back(line[i]);
    }
    std::erase_if(pieces, [](const PathLine& piece) { return piece.size() < 2; });
    return pieces;
}

PathCurve makeCurve(PathCurveKind kind, const EclipseElements& elements, Instant t0,
                    const std::vector<std::vector<GroundPoint>>& lines,
                    const std::function<void(PathPoint&, const GroundPoint&)>& detail = {}) {
    PathCurve curve;
    curve.kind = kind;
    for (const auto& groundLine : lines) {
        PathLine line;
        line.reserve(groundLine.size());
        for (const GroundPoint& ground : groundLine) {
            line.push_back(pathPoint(elements, t0, ground));
            // Details are filled in before the line is cut, so vertices added at the antimeridian
            // get interpolated values instead of a local solve of their own.
            if (detail)
                detail(line.back(), ground);
        }
        for (PathLine& piece : splitAtAntimeridian(line))
            curve.lines.push_back(std::move(piece));
    }
    return curve;
}

// The two rise/set contacts at time t, or none where the penumbra does not cross the rim in
// exactly two places.
using RimPair = std::pair<GroundPoint, GroundPoint>;
std::optional<RimPair> rimPair(const EclipseElements& elements, double t) {
    // The order of the contacts matters: riseSetLines collects the first ones as one branch and
    // the second ones as the other.
    const std::vector<GroundPoint> contacts = ShadowGeometry::rimContacts(elements, t);
    if (contacts.size() != 2)
        return std::nullopt;
    return RimPair{contacts[0], contacts[1]};
}

// The rise/set limits: each spell in which the penumbra crosses the rim gives two branches
// of contacts that meet at both ends of the spell; they are joined into one closed line.
// Sampled every minute, then halved where either branch strays from its chord, and the ends of
// each spell found by bisection so that the closing segment across the tip is short.
std::vector<std::vector<GroundPoint>> riseSetLines(const EclipseElements& elements, double from,
                                                   double to) {
    std::vector<std::vector<GroundPoint>> lines;
    // The two branches of the current spell, filled in step by add and emptied by close; entry i
    // of both belongs to the same instant.
    std::vector<GroundPoint> left;
    std::vector<GroundPoint> right;
    const auto add = [&](const RimPair& pair) {
        left.push_back(pair.first);
        right.push_back(pair.second);
    };
    // A std::function, because the lambda has to call itself by name.
    const std::function<void(const RimPair&, const RimPair&, int)> refine =
        [&](const RimPair& a, const RimPair& b, int depth) {
            if (depth > 16 || b.first.t - a.first.t < smallestStepHours)
                return;
            const auto middle = rimPair(elements, (a.first.t + b.first.t) * 0.5);
            // Both branches must be flat enough before halving stops, since a pair is added to
            // both or to neither.
            if (!middle || (strayKm(a.first, middle->first, b.first) < toleranceKm &&
                            strayKm(a.second, middle->second, b.second) < toleranceKm))
                return;
            refine(a, *middle, depth + 1);
            add(*middle);
            refine(*middle, b, depth + 1);
        };
    // The last time between `inside` (a spell) and `outside` (none) that still has both contacts.
    const auto spellEnd = [&](double inside, double outside) {
        // Requires a pair at `inside`; the callers pass a sample time at which rimPair has just
        // succeeded.
        RimPair best = *rimPair(elements, inside);
        for (int pass = 0; pass < 40 && std::fabs(outside - inside) > 1e-9; ++pass) {
            const double middle = (inside + outside) * 0.5;
            if (auto pair = rimPair(elements, middle)) {
                inside = middle;
                best = *pair;
            } else {
                outside = middle;
            }
        }
        return best;
    };
    const auto close = [&] {
        if (left.size() + right.size() >= 2) {
            // Out along one branch and back along the other. Branches L1 L2 and R1 R2 give L1 L2
            // R2 R1 L1, so time runs forwards and then backwards along the ring.
            std::vector<GroundPoint> ring(left.begin(), left.end());
            ring.insert(ring.end(), right.rbegin(), right.rend());
            if (!left.empty())
                ring.push_back(left.front());
            lines.push_back(std::move(ring));
        }
        left.clear();
        right.clear();
    };
    constexpr double step = 60.0 / 3600.0;
    std::optional<RimPair> previous;
    double previousT = from;
    for (double t = from; t <= to; t += step) {
        const std::optional<RimPair> current = rimPair(elements, t);
        if (current && !previous) {
            // The arguments are swapped compared with the end of a spell: here the later time is
            // inside and the previous sample outside.
            const RimPair start = t > from ? spellEnd(t, previousT) : *current;
            add(start);
            refine(start, *current, 0);
            // If bisection found nothing earlier than this sample, start is the sample itself and
            // is not added twice.
            if (start.first.t != current->first.t)
                add(*current);
        } else if (current && previous) {
            refine(*previous, *current, 0);
            add(*current);
        } else if (!current && previous) {
            const RimPair end = spellEnd(previousT, t);
            refine(*previous, end, 0);
            add(end);
            close();
        }
        previous = current;
        previousT = t;
    }
    // Closes a spell still running at the end of the span. After a spell that has already been
    // closed, both branches are empty and this does nothing.
    close();
    return lines;
}

// The two branches of the curve of greatest eclipse on the horizon meet where the line square
// to the shadow's motion touches the Earth's limb: each piece of one that begins (ends) where
// a piece of the other begins (ends) is joined to it there, so the curve runs from one partial
// limit through that point to the other.
std::vector<std::vector<GroundPoint>> joinedAtTips(std::vector<std::vector<GroundPoint>> north,
                                                   std::vector<std::vector<GroundPoint>> south) {
    const auto meet = [](const GroundPoint& a, const GroundPoint& b) {
        // The tolerance is 3.6 ms and 1 km. Tracer bisects ends to about 1e-9 h, so two ends at
        // the same tip fall well within it in time.
        return std::fabs(a.t - b.t) < 1e-6 &&
               GeoMath::distanceKm(a.latitude, a.longitude, b.latitude, b.longitude) < 1.0;
    };
    std::vector<std::vector<GroundPoint>> lines;
    for (auto& n : north) {
        for (auto& s : south) {
            // An emptied piece has already been joined to a northern one; skipping it also keeps
            // front() from being called on an empty vector.
            if (s.empty())
                continue;
            if (meet(n.front(), s.front())) {
                // Both pieces start at the tip P: P a b and P c d become b a P c d. The + 1 leaves
                // out the second copy of P.
                std::reverse(n.begin(), n.end());
                n.insert(n.end(), s.begin() + 1, s.end());
                s.clear();
            } else if (meet(n.back(), s.back())) {
                // Both pieces end at the tip: a b P and c d P become a b P d c, with the southern
                // piece running backwards in time.
                n.insert(n.end(), s.rbegin() + 1, s.rend());
                s.clear();
            }
        }
        lines.push_back(std::move(n));
    }
    for (auto& s : south) {
        if (!s.empty())
            lines.push_back(std::move(s));
    }
    return lines;
}

} // namespace

double centralDurationSeconds(const EclipseElements& elements, double latitude, double longitude) {
    const auto local = computeLocalCircumstances(elements, latitude, longitude, 0);
    // Both inner contacts are needed; a place with only a partial phase gets NaN.
    if (local && local->secondContact && local->thirdContact)
        return secondsSince1970(*local->thirdContact) - secondsSince1970(*local->secondContact);
    return notANumber;
}

const char* pathCurveKindName(PathCurveKind kind) {
    switch (kind) {
    case PathCurveKind::centralLine:
        return "centralLine";
    case PathCurveKind::northLimit:
        return "northLimit";
    case PathCurveKind::southLimit:
        return "southLimit";
    case PathCurveKind::partialNorthLimit:
        return "partialNorthLimit";
    case PathCurveKind::partialSouthLimit:
        return "partialSouthLimit";
    case PathCurveKind::riseSetLimit:
        return "riseSetLimit";
    case PathCurveKind::maximumAtHorizon:
        return "maximumAtHorizon";
    }
    return "";
}

const PathCurve* EclipsePath::curve(PathCurveKind kind) const {
    // The result points into `curves`, so adding or removing curves can leave it dangling.
    for (const PathCurve& c : curves) {
        if (c.kind == kind)
            return &c;
    }
    return nullptr;
}

// The curves are pushed in the order of PathCurveKind, and a kind without lines is left out.
// Evaluators hold `elements` by reference, which is enough because they are used up before this
// returns.
EclipsePath computeEclipsePath(const EclipseElements& elements, PathOptions options) {
    EclipsePath path;
    const std::optional<Instant> t0 = elements.t0Instant();
    if (!t0)
        return path;
    const auto span = penumbralSpan(elements);
    const double from = span.first;
    const double to = span.second;
    if (from >= to)
        return path;

    // Each curve gets a fresh Tracer, as a trace leaves nothing behind to reuse.
    const auto trace = [&](Evaluator evaluator) {
        return Tracer(std::move(evaluator)).trace(from, to);
    };
    // side is 1 for the northern edge and -1 for the southern. Each call makes its own memory of
    // solved instants, so one edge does not supply starting points for another.
    const auto limit = [&elements](bool penumbral, double side) -> Evaluator {
        return continued([&elements, penumbral, side](double t, const GroundPoint* near) {
            return ShadowGeometry::limit(elements, t, penumbral, side, near);
        });
    };

    const auto centre =
        trace([&elements](double t) { return ShadowGeometry::centre(elements, t); });
    const auto north = trace(limit(false, 1.0));
    const auto south = trace(limit(false, -1.0));
    // A traced axis alone is not enough: the centre line is added only with at least one limit,
    // which is also what hasCentralPhase tests.
    if (!north.empty() || !south.empty()) {
        const auto duration = [&](PathPoint& point, const GroundPoint&) {
            if (options.centreLineDetails)
                point.durationSeconds =
                    centralDurationSeconds(elements, point.latitude, point.longitude);
        };
        if (!centre.empty())
            path.curves.push_back(
                makeCurve(PathCurveKind::centralLine, elements, *t0, centre, duration));
        if (!north.empty())
            path.curves.push_back(makeCurve(PathCurveKind::northLimit, elements, *t0, north));
        if (!south.empty())
            path.curves.push_back(makeCurve(PathCurveKind::southLimit, elements, *t0, south));
    }
    if (options.partialLimits) {
        // The penumbra's limits run back and forth in time where they come over the limb, so
        // they are followed along their length from places found instant by instant. (The
        // umbra is too small for that: its limits are traced by instant, which also carries
        // them through a hybrid's change from annular to total.)
        const auto followed = [&](double side) {
            std::vector<GroundPoint> seeds;
            const Evaluator seed = limit(true, side);
            // Times are computed from k and not summed up, so rounding does not build up. The
            // five-minute spacing exceeds the 0.05 h window in `continued`, so seeds are solved
            // without a starting point.
            for (int k = 0; from + k * seedStepHours <= to; ++k) {
                if (auto point = seed(from + k * seedStepHours))
                    seeds.push_back(*point);
            }
            return ShadowGeometry::followLimit(elements, side, seeds, from, to);
        };
        const auto partialNorth = followed(1.0);
        const auto partialSouth = followed(-1.0);
        if (!partialNorth.empty())
            path.curves.push_back(
                makeCurve(PathCurveKind::partialNorthLimit, elements, *t0, partialNorth));
        if (!partialSouth.empty())
            path.curves.push_back(
                makeCurve(PathCurveKind::partialSouthLimit, elements, *t0, partialSouth));
    }
    if (options.riseSetLimits) {
        const auto lines = riseSetLines(elements, from, to);
        if (!lines.empty())
            path.curves.push_back(makeCurve(PathCurveKind::riseSetLimit, elements, *t0, lines));
    }
    if (options.horizonMaximum) {
        const auto branch = [&elements](bool northern) -> Evaluator {
            return [&elements, northern](double t) {
                return ShadowGeometry::maximumAtHorizon(elements, t, northern);
            };
        };
        // Both branches are traced over the same span and then joined, so that a curve through a
        // tip comes out as one line.
        const auto lines = joinedAtTips(trace(branch(true)), trace(branch(false)));
        if (!lines.empty())
            path.curves.push_back(makeCurve(PathCurveKind::maximumAtHorizon, elements, *t0, lines));
    }
    // Works from the path alone, so it has to come after the centre line and the limits have been
    // added.
    if (options.centreLineDetails)
        assignCrossPathWidths(path);

    const double tGreatest = ShadowGeometry::greatestEclipseHours(elements);
    if (auto ground = ShadowGeometry::centre(elements, tGreatest)) {
        PathPoint point = pathPoint(elements, *t0, *ground);
        // Without a central phase both values stay NaN, even though the axis meets the ground.
        if (path.hasCentralPhase() && options.centreLineDetails) {
            point.durationSeconds =
                centralDurationSeconds(elements, point.latitude, point.longitude);
            point.widthKm = crossPathWidthAt(path, point.instant);
        }
        path.greatestEclipse = point;
    } else if (auto rim = ShadowGeometry::closestRimPoint(elements, tGreatest)) {
        // The axis misses the Earth, so this is a point on the rim and keeps the NaN duration and
        // width from pathPoint.
        path.greatestEclipse = pathPoint(elements, *t0, *rim);
    }
    return path;
}
