// The path's curves checked against the local solver itself, and its greatest eclipse against
// NASA's published figures.
#include "app/eclipse/path/EclipsePath.h"
#include "app/eclipse/path/GeoMath.h"
#include "app/eclipse/path/PathOutline.h"
#include "app/eclipse/solver/LocalCircumstances.h"
#include "tests/support/BuiltInEclipse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

const EclipseElements& eclipse(const std::string& id) {
    return builtInEclipse(id);
}

const EclipsePath& pathOf(const std::string& id) {
    static std::map<std::string, EclipsePath> paths;
    auto found = paths.find(id);
    if (found == paths.end())
        found = paths.emplace(id, computeEclipsePath(eclipse(id))).first;
    return found->second;
}

// A curve's place at an instant, interpolated between its vertices; absent outside the curve.
std::optional<GeoMath::LatLon> at(const PathCurve* curve, Instant instant) {
    if (!curve)
        return std::nullopt;
    for (const PathLine& line : curve->lines) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (line[i - 1].instant <= instant && instant <= line[i].instant) {
                const double span = (line[i].instant - line[i - 1].instant).count();
                const double share = span > 0 ? (instant - line[i - 1].instant).count() / span : 0;
                if (std::fabs(line[i].longitude - line[i - 1].longitude) > 180)
                    return std::nullopt;
                return GeoMath::LatLon{
                    line[i - 1].latitude + share * (line[i].latitude - line[i - 1].latitude),
                    line[i - 1].longitude + share * (line[i].longitude - line[i - 1].longitude)};
            }
        }
    }
    return std::nullopt;
}

bool central(const EclipseElements& e, const GeoMath::LatLon& p) {
    const auto c = computeLocalCircumstances(e, p.latitude, p.longitude, 0);
    return c && c->centralPhase != CentralPhaseKind::none;
}

bool eclipsed(const EclipseElements& e, const GeoMath::LatLon& p) {
    return computeLocalCircumstances(e, p.latitude, p.longitude, 0).has_value();
}

bool isCut(const PathPoint& p) {
    return std::fabs(p.longitude) == 180.0;
}

const char* const centralEclipses[] = {"SE2024Apr08T", "SE2023Oct14A", "SE2023Apr20H",
                                       "SE2026Aug12T", "SE2030Jun01A"};

// The direction of a line at its vertex i, from its neighbours (clockwise from north).
double bearingAlong(const PathLine& line, std::size_t i) {
    const PathPoint& v = line[i];
    const PathPoint& before = line[i == 0 ? 0 : i - 1];
    const PathPoint& after = line[i + 1 < line.size() ? i + 1 : i];
    const double out =
        &after == &v ? std::nan("")
                     : GeoMath::inverse(v.latitude, v.longitude, after.latitude, after.longitude)
                           .initialBearingDegrees;
    const double in =
        &before == &v ? std::nan("")
                      : GeoMath::inverse(v.latitude, v.longitude, before.latitude, before.longitude)
                                .initialBearingDegrees +
                            180;
    if (std::isnan(out))
        return in;
    if (std::isnan(in))
        return out;
    return out + std::remainder(in - out, 360.0) / 2;
}

// How far from a place, along a bearing, the solver's central phase ends (it must hold at 0).
std::optional<double> centralReachKm(const EclipseElements& e, const PathPoint& from,
                                     double bearing) {
    double inside = 0;
    double outside = 800;
    const auto centralAt = [&](double km) {
        const auto p = GeoMath::direct(from.latitude, from.longitude, bearing, km);
        const auto c = computeLocalCircumstances(e, p.latitude, p.longitude, 0);
        return c && c->centralPhase != CentralPhaseKind::none;
    };
    if (!centralAt(inside) || centralAt(outside))
        return std::nullopt;
    while (outside - inside > 0.01) {
        const double middle = (inside + outside) / 2;
        (centralAt(middle) ? inside : outside) = middle;
    }
    return (inside + outside) / 2;
}

} // namespace

TEST(EclipsePath, centralEclipsesHaveEveryCurveAndPartialOnesNoCentralOnes) {
    for (const char* id : centralEclipses) {
        SCOPED_TRACE(id);
        const EclipsePath& path = pathOf(id);
        for (const PathCurveKind kind : {PathCurveKind::centralLine, PathCurveKind::northLimit,
                                         PathCurveKind::southLimit, PathCurveKind::riseSetLimit}) {
            ASSERT_TRUE(path.curve(kind)) << pathCurveKindName(kind);
            EXPECT_FALSE(path.curve(kind)->lines.empty());
        }
        ASSERT_TRUE(path.greatestEclipse);
        EXPECT_GT(path.greatestEclipse->durationSeconds, 0);
    }
    const EclipsePath& partial = pathOf("SE2025Mar29P");
    EXPECT_FALSE(partial.hasCentralPhase());
    EXPECT_FALSE(partial.curve(PathCurveKind::centralLine));
    EXPECT_TRUE(partial.curve(PathCurveKind::riseSetLimit));
    EXPECT_TRUE(partial.curve(PathCurveKind::partialNorthLimit) ||
                partial.curve(PathCurveKind::partialSouthLimit));
    ASSERT_TRUE(partial.greatestEclipse);
    EXPECT_TRUE(eclipsed(eclipse("SE2025Mar29P"),
                         {partial.greatestEclipse->latitude, partial.greatestEclipse->longitude}));

    EclipseElements undated = eclipse("SE2024Apr08T");
    undated.date = "someday";
    EXPECT_TRUE(computeEclipsePath(undated).curves.empty());
}

// 1 km inside every limit vertex (towards the other side of the shadow at the same instant)
// the solver finds the central phase (or the eclipse), and 1 km outside it does not.
TEST(EclipsePath, limitsAgreeWithTheLocalSolverWithinOneKilometre) {
    const struct {
        PathCurveKind limit, opposite;
        bool central;
    } limits[] = {
        {PathCurveKind::northLimit, PathCurveKind::southLimit, true},
        {PathCurveKind::southLimit, PathCurveKind::northLimit, true},
        {PathCurveKind::partialNorthLimit, PathCurveKind::centralLine, false},
        {PathCurveKind::partialSouthLimit, PathCurveKind::centralLine, false},
    };
    for (const char* id : centralEclipses) {
        const EclipseElements& e = eclipse(id);
        const EclipsePath& path = pathOf(id);
        for (const auto& limit : limits) {
            SCOPED_TRACE(std::string(id) + " " + pathCurveKindName(limit.limit));
            const PathCurve* curve = path.curve(limit.limit);
            if (!curve)
                continue;
            int checked = 0;
            for (const PathLine& line : curve->lines) {
                for (std::size_t i = 1; i + 1 < line.size(); ++i) {
                    const PathPoint& vertex = line[i];
                    const auto other = at(path.curve(limit.opposite), vertex.instant);
                    if (isCut(vertex) || !other)
                        continue;
                    // Across the curve, on the side of the opposite curve.
                    const double along =
                        GeoMath::inverse(line[i - 1].latitude, line[i - 1].longitude,
                                         line[i + 1].latitude, line[i + 1].longitude)
                            .initialBearingDegrees;
                    const GeoMath::Geodesic towards = GeoMath::inverse(
                        vertex.latitude, vertex.longitude, other->latitude, other->longitude);
                    const double turn =
                        std::remainder(towards.initialBearingDegrees - along, 360.0);
                    const double across = along + (turn > 0 ? 90.0 : -90.0);
                    // Where a hybrid's path narrows to nothing there is no kilometre to spare.
                    if (limit.central && towards.distanceKm < 5.0)
                        continue;
                    const double km = 1.0;
                    const auto inside =
                        GeoMath::direct(vertex.latitude, vertex.longitude, across, km);
                    const auto outside =
                        GeoMath::direct(vertex.latitude, vertex.longitude, across + 180, 1.0);
                    if (limit.central) {
                        EXPECT_TRUE(central(e, inside))
                            << vertex.latitude << " " << vertex.longitude;
                        EXPECT_FALSE(central(e, outside))
                            << vertex.latitude << " " << vertex.longitude;
                    } else {
                        EXPECT_TRUE(eclipsed(e, inside))
                            << vertex.latitude << " " << vertex.longitude;
                        EXPECT_FALSE(eclipsed(e, outside))
                            << vertex.latitude << " " << vertex.longitude;
                    }
                    ++checked;
                }
            }
            EXPECT_GT(checked, 20);
        }
    }
}

// Every vertex of the partial limits, their ends where the Sun is on the horizon included: 1 km
// to one side the solver sees an eclipse and 1 km to the other it sees none.
TEST(EclipsePath, partialLimitsAgreeWithTheLocalSolverWithinOneKilometreToTheirEnds) {
    for (const char* id : {"SE2024Oct02A", "SE2025Mar29P", "SE2043Oct03A", "SE2024Apr08T",
                           "SE2023Oct14A", "SE2027Aug02T", "SE2030Jun01A"}) {
        const EclipseElements& e = eclipse(id);
        int checked = 0;
        for (const PathCurveKind kind :
             {PathCurveKind::partialNorthLimit, PathCurveKind::partialSouthLimit}) {
            const PathCurve* curve = pathOf(id).curve(kind);
            if (!curve)
                continue;
            SCOPED_TRACE(std::string(id) + " " + pathCurveKindName(kind));
            for (const PathLine& line : curve->lines) {
                for (std::size_t i = 0; i < line.size(); ++i) {
                    const PathPoint& v = line[i];
                    if (isCut(v))
                        continue;
                    const double across = bearingAlong(line, i) + 90;
                    const bool left =
                        eclipsed(e, GeoMath::direct(v.latitude, v.longitude, across - 180, 1.0));
                    const bool right =
                        eclipsed(e, GeoMath::direct(v.latitude, v.longitude, across, 1.0));
                    EXPECT_NE(left, right) << v.latitude << " " << v.longitude;
                    ++checked;
                }
            }
        }
        EXPECT_GT(checked, 100) << id;
    }
}

// The width runs square to the centre line, as path tables give it: against the distance
// between the places where the solver's central phase ends on that line, both ways.
TEST(EclipsePath, widthsAcrossThePathMatchTheSolversCrossSection) {
    for (const char* id : {"SE2024Apr08T", "SE2023Oct14A", "SE2023Apr20H", "SE2026Aug12T",
                           "SE2030Jun01A", "SE2026Feb17A", "SE2033Mar30T"}) {
        SCOPED_TRACE(id);
        const EclipseElements& e = eclipse(id);
        const PathCurve* centre = pathOf(id).curve(PathCurveKind::centralLine);
        std::size_t vertices = 0;
        int withWidth = 0;
        int checked = 0;
        for (const PathLine& line : centre->lines) {
            vertices += line.size();
            for (std::size_t i = 0; i < line.size(); ++i) {
                const PathPoint& v = line[i];
                if (!std::isfinite(v.widthKm))
                    continue;
                ++withWidth;
                if (i % 5 != 0 || isCut(v))
                    continue;
                const double across = bearingAlong(line, i) + 90;
                const auto one = centralReachKm(e, v, across);
                const auto other = centralReachKm(e, v, across + 180);
                if (!one || !other)
                    continue;
                const double expected = *one + *other;
                // 1 %, or half a kilometre where a hybrid's path narrows to nothing.
                EXPECT_NEAR(v.widthKm, expected, std::max(0.01 * expected, 0.5))
                    << v.latitude << " " << v.longitude;
                ++checked;
            }
        }
        EXPECT_GT(checked, 15);
        // Only near the ends, where the line across runs off the limits' day side, is it null.
        EXPECT_GT(withWidth, int(0.9 * double(vertices)));
    }
}

// The central path is closed at sunrise and sunset: each limit ends on the curve of greatest
// eclipse on the horizon, which the solver confirms (the Sun's centre on the horizon at the
// maximum), and the outline runs across along it.
TEST(EclipsePath, theCentralPathIsClosedWhereItsMaximumIsOnTheHorizon) {
    // With two limits, and with one where the axis only grazes the Earth.
    std::vector<const char*> ids(std::begin(centralEclipses), std::end(centralEclipses));
    ids.push_back("SE2044Feb28A");
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        const EclipseElements& e = eclipse(id);
        const EclipsePath& path = pathOf(id);
        const PathCurve* horizon = path.curve(PathCurveKind::maximumAtHorizon);
        ASSERT_TRUE(horizon);
        int onHorizon = 0;
        for (const PathLine& line : horizon->lines) {
            for (const PathPoint& v : line) {
                const auto c = computeLocalCircumstances(e, v.latitude, v.longitude, 0);
                if (!c)
                    continue; // the curve's ends, on the partial limits
                EXPECT_NEAR(c->sunAltitudeAtMaximum, 0.0, 0.2) << v.latitude << " " << v.longitude;
                ++onHorizon;
            }
        }
        EXPECT_GT(onHorizon, 50);

        const auto rings = centralPathOutline(path);
        ASSERT_EQ(rings.size(), 1u);
        const PathLine& ring = rings.front();
        EXPECT_EQ(ring.front().latitude, ring.back().latitude);
        EXPECT_EQ(ring.front().longitude, ring.back().longitude);
        // Every vertex of the outline is on the central path's edge (1 km off it, on one side
        // the solver sees the central phase and on the other it does not), or, across its ends,
        // a place of the central phase whose maximum comes with the Sun on the horizon.
        int edges = 0;
        for (std::size_t i = 1; i + 1 < ring.size(); i += 3) {
            const PathPoint& v = ring[i];
            const double across = bearingAlong(ring, i) + 90;
            const bool left =
                central(e, GeoMath::direct(v.latitude, v.longitude, across - 180, 1.0));
            const bool right = central(e, GeoMath::direct(v.latitude, v.longitude, across, 1.0));
            const auto here = computeLocalCircumstances(e, v.latitude, v.longitude, 0);
            const bool acrossTheEnd = here && here->centralPhase != CentralPhaseKind::none &&
                                      std::fabs(here->sunAltitudeAtMaximum) < 0.2;
            if (left != right || acrossTheEnd)
                ++edges;
        }
        EXPECT_GT(edges, int(0.95 * double(ring.size() / 3)));
    }
}

// On the centre line the duration is the solver's and the longest across the path. With the Sun
// low the longest duration sits a little off the axis' track: a few hundredths of a second.
TEST(EclipsePath, centreLineDurationsMatchTheSolverAndPeakAcrossThePath) {
    for (const char* id : centralEclipses) {
        SCOPED_TRACE(id);
        const EclipseElements& e = eclipse(id);
        const EclipsePath& path = pathOf(id);
        int checked = 0;
        for (const PathLine& line : path.curve(PathCurveKind::centralLine)->lines) {
            for (const PathPoint& vertex : line) {
                if (isCut(vertex) || !std::isfinite(vertex.durationSeconds))
                    continue;
                const auto local =
                    computeLocalCircumstances(e, vertex.latitude, vertex.longitude, 0);
                ASSERT_TRUE(local && local->secondContact && local->thirdContact);
                EXPECT_NEAR(vertex.durationSeconds,
                            (*local->thirdContact - *local->secondContact).count(), 0.5);
                // 3 km either way towards the north limit's place of the same instant, the
                // central phase is no longer.
                const auto north = at(path.curve(PathCurveKind::northLimit), vertex.instant);
                if (!north)
                    continue;
                const double bearing = GeoMath::inverse(vertex.latitude, vertex.longitude,
                                                        north->latitude, north->longitude)
                                           .initialBearingDegrees;
                for (const double km : {-3.0, 3.0}) {
                    const auto aside =
                        GeoMath::direct(vertex.latitude, vertex.longitude, bearing, km);
                    const auto there =
                        computeLocalCircumstances(e, aside.latitude, aside.longitude, 0);
                    if (there && there->secondContact && there->thirdContact) {
                        EXPECT_LT((*there->thirdContact - *there->secondContact).count(),
                                  vertex.durationSeconds + 0.1);
                    }
                }
                ++checked;
            }
        }
        EXPECT_GT(checked, 20);
    }
}

TEST(EclipsePath, curvesAreSampledFinelyAndCutAtTheAntimeridian) {
    for (const char* id : centralEclipses) {
        SCOPED_TRACE(id);
        for (const PathCurve& curve : pathOf(id).curves) {
            for (const PathLine& line : curve.lines) {
                ASSERT_GE(line.size(), 2u);
                for (std::size_t i = 1; i < line.size(); ++i) {
                    EXPECT_LE(std::fabs(line[i].longitude - line[i - 1].longitude), 180.0);
                    EXPECT_LE(std::fabs(line[i].latitude), 90.0);
                }
            }
        }
    }
}

namespace {

// NASA's published figures for every eclipse of the catalog (Five Millennium Canon, the same
// elements and ΔT as ours: tools/catalog/besselian-2020-2050.tsv): the point of greatest eclipse
// to 0.1°, the path width there in km and the central duration to the second.
struct Published {
    std::string id;
    double latitude, longitude, widthKm, durationSeconds;
};

std::vector<Published> publishedGreatestEclipses() {
    std::ifstream file(std::string(std::getenv("CORVEXA_SOURCE_DIR")) +
                       "/tools/catalog/besselian-2020-2050.tsv");
    std::vector<Published> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("date", 0) == 0)
            continue;
        std::vector<std::string> cells;
        std::stringstream stream(line);
        for (std::string cell; std::getline(stream, cell, '\t');)
            cells.push_back(cell);
        if (cells.size() < 41)
            continue;
        const std::string& duration = cells[40];
        if (duration.size() < 6 || duration[2] != 'm' || std::stod(cells[39]) == 0)
            continue; // partial eclipses, and the central ones whose axis misses the Earth
        rows.push_back({cells[1], std::stod(cells[35]), std::stod(cells[36]), std::stod(cells[39]),
                        std::stod(duration.substr(0, 2)) * 60 + std::stod(duration.substr(3, 2))});
    }
    return rows;
}

} // namespace

TEST(EclipsePath, greatestEclipseMatchesNasasPublishedPointWidthAndDuration) {
    const auto rows = publishedGreatestEclipses();
    ASSERT_GT(rows.size(), 30u);
    for (const Published& row : rows) {
        SCOPED_TRACE(row.id);
        const EclipsePath path = computeEclipsePath(eclipse(row.id));
        ASSERT_TRUE(path.greatestEclipse);
        const PathPoint& g = *path.greatestEclipse;
        // The table rounds to 0.1° (and its own greatest eclipse may sit a few km apart).
        EXPECT_NEAR(g.latitude, row.latitude, 0.12);
        EXPECT_NEAR(g.longitude, row.longitude, 0.12);
        EXPECT_NEAR(g.durationSeconds, row.durationSeconds, 1.0);
        // The table gives the width to the kilometre. Where the path grazes the Earth (|γ| above
        // 0.9) its figure runs 3–5 % below the width across the path that the solver's own
        // cross-section confirms (widthsAcrossThePathMatchTheSolversCrossSection).
        EXPECT_NEAR(g.widthKm, row.widthKm,
                    std::fabs(eclipse(row.id).gamma) < 0.9 ? 0.01 * row.widthKm + 1.0
                                                           : 0.06 * row.widthKm);
    }
}
