#include "core/location/RecentsRules.h"

#include <GeographicLib/Geodesic.hpp>
#include <cmath>
#include <limits>

namespace RecentsRules {

double distanceMeters(double latitude1, double longitude1, double latitude2, double longitude2) {
    // GeographicLib answers NaN for latitudes beyond the poles; non-finite input is refused here
    // so that no caller has to know which inputs the library tolerates.
    for (double value : {latitude1, longitude1, latitude2, longitude2})
        if (!std::isfinite(value))
            return std::numeric_limits<double>::quiet_NaN();
    double metres = std::numeric_limits<double>::quiet_NaN();
    GeographicLib::Geodesic::WGS84().Inverse(latitude1, longitude1, latitude2, longitude2, metres);
    return metres;
}

} // namespace RecentsRules
