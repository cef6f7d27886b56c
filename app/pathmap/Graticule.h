#pragma once

#include <vector>

// The lines of latitude and longitude of a zoomed-in map: a round spacing that gives a few
// lines across the view, and what their labels say ("30°N", "45°W").
namespace Graticule {

// Degrees between lines for a view `degreesAcross` wide (longitude): 1, 2, 5, 10, 15 or 30,
// about four to eight lines across; 0 where the view is too wide for a graticule to help.
double spacingDegrees(double degreesAcross);

// The multiples of `spacing` from `from` to `to` (degrees).
std::vector<double> lines(double from, double to, double spacing);

struct Label {
    long degrees = 0;    // whole degrees, 0…90 or 0…180
    char hemisphere = 0; // 'N', 'S', 'E', 'W', or 0 on the equator, the prime meridian and 180°
};
Label latitudeLabel(double degrees);
Label longitudeLabel(double degrees); // any longitude, brought into −180…180 first

} // namespace Graticule
