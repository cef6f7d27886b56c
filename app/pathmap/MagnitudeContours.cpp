#include "app/pathmap/MagnitudeContours.h"

#include "app/eclipse/solver/LocalCircumstances.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace MagnitudeContours {

namespace {

// Bilinear interpolation of a grid field at a point in pixels.
double sample(const Grid& grid, const std::vector<double>& field, double x, double y) {
    const double gx = std::clamp(x / grid.step, 0.0, double(grid.columns - 1));
    const double gy = std::clamp(y / grid.step, 0.0, double(grid.rows - 1));
    const int c = std::min(int(gx), grid.columns - 2);
    const int r = std::min(int(gy), grid.rows - 2);
    const double fx = gx - c;
    const double fy = gy - r;
    const auto at = [&](int cc, int rr) {
        return field[std::size_t(rr) * std::size_t(grid.columns) + std::size_t(cc)];
    };
    return (1 - fy) * ((1 - fx) * at(c, r) + fx * at(c + 1, r)) +
           fy * ((1 - fx) * at(c, r + 1) + fx * at(c + 1, r + 1));
}

// The part of a segment where the Sun is up, if any.
bool clipToDaylight(const Grid& grid, Segment& s) {
    const double a = sample(grid, grid.sunAltitude, s.x1, s.y1);
    const double b = sample(grid, grid.sunAltitude, s.x2, s.y2);
    if (a <= 0 && b <= 0)
        return false;
    if (a > 0 && b > 0)
        return true;
    const double share = a / (a - b);
    const double x = s.x1 + share * (s.x2 - s.x1);
    const double y = s.y1 + share * (s.y2 - s.y1);
    if (a > 0) {
        s.x2 = x;
        s.y2 = y;
    } else {
        s.x1 = x;
        s.y1 = y;
    }
    return true;
}

} // namespace

Grid solve(const EclipseElements& eclipse, const MercatorView& view, double step) {
    Grid grid;
    grid.step = step;
    grid.columns = int(std::ceil(view.width / step)) + 1;
    grid.rows = int(std::ceil(view.height / step)) + 1;
    grid.magnitude.reserve(std::size_t(grid.columns) * std::size_t(grid.rows));
    grid.sunAltitude.reserve(grid.magnitude.capacity());
    for (int r = 0; r < grid.rows; ++r) {
        const double latitude = view.latitudeAt(r * step);
        for (int c = 0; c < grid.columns; ++c) {
            const double longitude = std::remainder(view.longitudeAt(c * step), 360.0);
            const auto maximum = computeMaximumEclipse(eclipse, latitude, longitude, 0);
            grid.magnitude.push_back(maximum ? maximum->magnitude : -1);
            grid.sunAltitude.push_back(maximum ? maximum->sunAltitudeDegrees : -90);
        }
    }
    return grid;
}

std::vector<Segment> segments(const Grid& grid, double level) {
    std::vector<Segment> out;
    if (grid.columns < 2 || grid.rows < 2)
        return out;
    const auto value = [&](int c, int r) {
        return grid.magnitude[std::size_t(r) * std::size_t(grid.columns) + std::size_t(c)];
    };
    const double step = grid.step;
    for (int r = 0; r + 1 < grid.rows; ++r) {
        for (int c = 0; c + 1 < grid.columns; ++c) {
            const double v[4] = {value(c, r), value(c + 1, r), value(c + 1, r + 1),
                                 value(c, r + 1)};
            const double corner[4][2] = {{c * step, r * step},
                                         {(c + 1) * step, r * step},
                                         {(c + 1) * step, (r + 1) * step},
                                         {c * step, (r + 1) * step}};
            double crossing[4][2];
            int count = 0;
            for (int e = 0; e < 4; ++e) {
                const double a = v[e];
                const double b = v[(e + 1) % 4];
                if ((a < level) != (b < level)) {
                    const double share = (level - a) / (b - a);
                    const auto& p = corner[e];
                    const auto& q = corner[(e + 1) % 4];
                    crossing[count][0] = p[0] + share * (q[0] - p[0]);
                    crossing[count][1] = p[1] + share * (q[1] - p[1]);
                    ++count;
                }
            }
            for (int k = 0; k + 1 < count; k += 2) {
                Segment s{crossing[k][0], crossing[k][1], crossing[k + 1][0], crossing[k + 1][1]};
                if (clipToDaylight(grid, s))
                    out.push_back(s);
            }
        }
    }
    return out;
}

std::vector<Spot> labelSpots(const std::vector<Segment>& contour, double width, double height,
                             double apart) {
    std::vector<Spot> middles;
    middles.reserve(contour.size());
    for (const Segment& s : contour) {
        const Spot m{(s.x1 + s.x2) / 2, (s.y1 + s.y2) / 2};
        if (m.x > 30 && m.y > 30 && m.x < width - 30 && m.y < height - 30)
            middles.push_back(m);
    }
    const auto fromMiddle = [&](const Spot& p) {
        return std::hypot(p.x - width / 2, p.y - height / 2);
    };
    std::sort(middles.begin(), middles.end(),
              [&](const Spot& a, const Spot& b) { return fromMiddle(a) < fromMiddle(b); });
    std::vector<Spot> spots;
    for (const Spot& m : middles) {
        const bool farEnough = std::all_of(spots.begin(), spots.end(), [&](const Spot& s) {
            return std::hypot(s.x - m.x, s.y - m.y) >= apart;
        });
        if (farEnough)
            spots.push_back(m);
        if (spots.size() == 4)
            break;
    }
    return spots;
}

} // namespace MagnitudeContours
