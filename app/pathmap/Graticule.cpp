#include "app/pathmap/Graticule.h"

#include <cmath>

namespace Graticule {

namespace {

constexpr double widestView = 100.0; // degrees of longitude; wider views show the whole Earth

Label label(double degrees, char positive, char negative) {
    Label result;
    result.degrees = std::lround(std::fabs(degrees));
    if (result.degrees != 0 && result.degrees != 180)
        result.hemisphere = degrees > 0 ? positive : negative;
    return result;
}

} // namespace

double spacingDegrees(double degreesAcross) {
    if (!(degreesAcross > 0) || degreesAcross > widestView)
        return 0;
    for (const double spacing : {1.0, 2.0, 5.0, 10.0, 15.0, 30.0}) {
        if (degreesAcross / spacing <= 8)
            return spacing;
    }
    return 30.0;
}

std::vector<double> lines(double from, double to, double spacing) {
    std::vector<double> result;
    if (!(spacing > 0) || !(to >= from))
        return result;
    for (long k = std::lround(std::ceil(from / spacing)); double(k) * spacing <= to; ++k)
        result.push_back(double(k) * spacing);
    return result;
}

Label latitudeLabel(double degrees) {
    return label(degrees, 'N', 'S');
}

Label longitudeLabel(double degrees) {
    return label(std::remainder(degrees, 360.0), 'E', 'W');
}

} // namespace Graticule
