#pragma once

#include "app/eclipse/path/EclipsePath.h"
#include "app/eclipse/path/NearestCentralPath.h"

#include <functional>
#include <string>
#include <vector>

// The eclipse path and the nearest central path as files for other programs: GeoJSON for
// scripts, KML 2.2 for Google Earth and Marble, GPX 1.1 waypoints for a car's or a hiker's
// navigation. Standard C++; the names inside come from the caller, so that the window can
// write them in the interface language.
namespace PathFiles {

// RFC 7946 FeatureCollection: one Feature per curve ("kind" and per-vertex "times"; the centre
// line adds "durations" and "widthsKm"), coordinates rounded to 1e-6°.
std::string geoJson(const EclipseElements& eclipse, const EclipsePath& path);

struct KmlNames {
    std::string document; // the file's title, e.g. "Total solar eclipse of 2024-04-08"
    std::string centralPath = "Central path";
    std::string timeMarks = "Time on the centre line (UTC)";
    std::string greatestEclipse = "Greatest eclipse";
    // By curve kind: "North limit", ...; the kind's own name where this gives none.
    std::function<std::string(PathCurveKind)> curve;
};
// KML 2.2: every curve as a line Placemark (ExtendedData "kind" holds its GeoJSON kind), the
// central path as a Polygon, time marks every 10 minutes on the centre line (name "18:10 UTC",
// a TimeStamp, ExtendedData "durationSeconds" and "widthKm") and the greatest eclipse.
std::string kml(const EclipseElements& eclipse, const EclipsePath& path, const KmlNames& names);

struct Waypoint {
    double latitude = 0;
    double longitude = 0;
    std::optional<Instant> time;
    std::string name;
    std::string description;
};
// GPX 1.1 with the waypoints in order.
std::string gpx(const std::string& name, const std::vector<Waypoint>& waypoints);

struct NearestNames {
    std::string inside = "Totality"; // "Annularity" for an annular eclipse
    std::string centreLine = "Centre line";
    // "SSW": the compass point of a bearing.
    std::function<std::string(double bearingDegrees)> compass;
};
// The nearest place of the central phase and the nearest point of the centre line, named with
// distance and direction from the observer, the central phase's length and its start there:
// "Totality 142 km SSW, 3m 12s, 18:18:29 UTC". The waypoint's time is that start.
std::vector<Waypoint> nearestWaypoints(const EclipseElements& eclipse,
                                       const NearestCentralPath& nearest,
                                       const NearestNames& names);

// "SSW": the sixteen points of the compass, in English.
std::string compassPoint(double bearingDegrees);

} // namespace PathFiles
