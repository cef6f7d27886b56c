#pragma once

// Small helpers on the WGS84 ellipsoid (GeographicLib) shared by the path and its users.
// Angles in degrees, distances in kilometres.
namespace GeoMath {

// Mean length of a degree of latitude; only for estimates of how far curves stray.
inline constexpr double kmPerDegree = 111.195;

// The same longitude within −180…180.
double wrapLongitude(double longitude);

// Geodesic distance between two places.
double distanceKm(double latitude1, double longitude1, double latitude2, double longitude2);

struct Geodesic {
    double distanceKm = 0;
    double initialBearingDegrees = 0; // from the first place, clockwise from north, 0…360
};
Geodesic inverse(double latitude1, double longitude1, double latitude2, double longitude2);

struct LatLon {
    double latitude = 0;
    double longitude = 0;
};

// How far `middle` lies from the straight segment first–last drawn in longitude and latitude,
// measured on a local flat map around `middle`: how well a polyline follows its curve.
double strayFromChordKm(const LatLon& first, const LatLon& middle, const LatLon& last);
// The place reached from a place by going `km` along the geodesic of initial bearing `bearing`.
LatLon direct(double latitude, double longitude, double bearing, double km);

} // namespace GeoMath
