/*
 * Puts GeographicLib's WGS84 solver behind small functions in degrees and kilometres, converting
 * from and to its metres. The stray estimate is the exception: it uses a flat map, which is cheap
 * enough for repeated tests while a curve is refined. Nothing here keeps state between calls.
 */
#include "app/eclipse/path/GeoMath.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace GeoMath {

double wrapLongitude(double longitude) {
    // remainder gives -180 to 180, so 190 becomes -170. The check below leaves a single name for
    // the antimeridian: 540 and -180 both come out as 180.
    double wrapped = std::remainder(longitude, 360.0);
    if (wrapped == -180.0)
        wrapped = 180.0;
    return wrapped;
}

double distanceKm(double latitude1, double longitude1, double latitude2, double longitude2) {
    double metres = 0;
    GeographicLib::Geodesic::WGS84().Inverse(latitude1, longitude1, latitude2, longitude2, metres);
    return metres / 1000.0;
}

Geodesic inverse(double latitude1, double longitude1, double latitude2, double longitude2) {
    double metres = 0;
    double azimuth1 = 0;
    double azimuth2 = 0;
    GeographicLib::Geodesic::WGS84().Inverse(latitude1, longitude1, latitude2, longitude2, metres,
                                             azimuth1, azimuth2);
    // GeographicLib gives azimuths from -180 to 180; a bearing of -90 becomes 270.
    return {metres / 1000.0, azimuth1 < 0 ? azimuth1 + 360.0 : azimuth1};
}

LatLon direct(double latitude, double longitude, double bearing, double km) {
    LatLon result;
    GeographicLib::Geodesic::WGS84().Direct(latitude, longitude, bearing, km * 1000.0,
                                            result.latitude, result.longitude);
    return result;
}

double strayFromChordKm(const LatLon& first, const LatLon& middle, const LatLon& last) {
    constexpr double degree = 0.017453292519943295;
    const double cosine = std::cos(middle.latitude * degree);
    const auto flat = [&](const LatLon& p) {
        // Wrapping the difference keeps points on either side of the antimeridian close together
        // on the flat map.
        return std::pair{wrapLongitude(p.longitude - middle.longitude) * cosine * kmPerDegree,
                         (p.latitude - middle.latitude) * kmPerDegree};
    };
    const auto [ax, ay] = flat(first);
    const auto [bx, by] = flat(last);
    const double dx = bx - ax;
    const double dy = by - ay;
    const double lengthSquared = dx * dx + dy * dy;
    // `middle` is the origin, so this projects the origin onto the chord. Ends at (-3, 4) and (3,
    // 4) give a share of 18 / 36 = 0.5 and a stray of 4 km. If the ends coincide, the distance to
    // that point is used.
    double share = lengthSquared > 0 ? -(ax * dx + ay * dy) / lengthSquared : 0.0;
    share = std::clamp(share, 0.0, 1.0);
    return std::hypot(ax + share * dx, ay + share * dy);
}

} // namespace GeoMath
