#pragma once

#include "app/eclipse/solver/EclipseElements.h"
#include "app/pathmap/MercatorView.h"

#include <vector>

// Magnitude contours of the partial eclipse from a grid of solved places, drawn only where the
// eclipse can be seen: with the Sun above the horizon at that place's greatest eclipse. Plain
// geometry in the grid's pixels.
namespace MagnitudeContours {

struct Grid {
    int columns = 0;
    int rows = 0;
    double step = 1; // pixels between neighbouring grid points
    // Row by row: the magnitude at greatest eclipse (negative where there is no eclipse) and the
    // Sun's altitude then (degrees).
    std::vector<double> magnitude;
    std::vector<double> sunAltitude;
};

// The grid over a view, a point every `step` pixels, solved at sea level.
Grid solve(const EclipseElements& eclipse, const MercatorView& view, double step);

struct Segment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// Marching squares: the pieces of the curve where the magnitude is `level`, cut where the Sun's
// altitude (interpolated over the grid) goes below zero.
std::vector<Segment> segments(const Grid& grid, double level);

struct Spot {
    double x = 0, y = 0;
};
// Places for a contour's label, best first: on the contour near the middle of a w × h view,
// then ones further along, each at least `apart` pixels from the others.
std::vector<Spot> labelSpots(const std::vector<Segment>& contour, double width, double height,
                             double apart);

} // namespace MagnitudeContours
