#include "app/export/PathFiles.h"

#include "app/eclipse/path/GeoMath.h"
#include "app/eclipse/path/PathOutline.h"
#include "app/eclipse/solver/LocalCircumstances.h"
#include "app/export/TextForms.h"

#include <cmath>
#include <cstdio>

namespace PathFiles {

namespace {

// Numbers rounded to what the geometry is worth: keeps a path file a few hundred kilobytes.
void appendRounded(std::string& out, double value, double perUnit) {
    TextForms::appendJsonNumber(out, std::round(value * perUnit) / perUnit);
}

// "lon,lat" as GeoJSON and KML both write a position (KML adds the height).
void appendPosition(std::string& out, double longitude, double latitude) {
    appendRounded(out, longitude, 1e6);
    out += ',';
    appendRounded(out, latitude, 1e6);
}

template <typename Write>
void appendPerLine(std::string& out, const PathCurve& curve, Write write) {
    const bool multi = curve.lines.size() > 1;
    if (multi)
        out += '[';
    for (std::size_t l = 0; l < curve.lines.size(); ++l) {
        if (l > 0)
            out += ',';
        out += '[';
        for (std::size_t i = 0; i < curve.lines[l].size(); ++i) {
            if (i > 0)
                out += ',';
            write(curve.lines[l][i]);
        }
        out += ']';
    }
    if (multi)
        out += ']';
}

void appendFeature(std::string& out, const PathCurve& curve) {
    out += R"({"type":"Feature","geometry":{"type":")";
    out += curve.lines.size() > 1 ? "MultiLineString" : "LineString";
    out += R"(","coordinates":)";
    appendPerLine(out, curve, [&out](const PathPoint& p) {
        out += '[';
        appendPosition(out, p.longitude, p.latitude);
        out += ']';
    });
    out += R"(},"properties":{"kind":")";
    out += pathCurveKindName(curve.kind);
    out += R"(","times":)";
    appendPerLine(out, curve,
                  [&out](const PathPoint& p) { TextForms::appendJsonInstant(out, p.instant); });
    if (curve.kind == PathCurveKind::centralLine) {
        out += R"(,"durations":)";
        appendPerLine(out, curve,
                      [&out](const PathPoint& p) { appendRounded(out, p.durationSeconds, 1e3); });
        out += R"(,"widthsKm":)";
        appendPerLine(out, curve,
                      [&out](const PathPoint& p) { appendRounded(out, p.widthKm, 1e3); });
    }
    out += "}}";
}

// Minimal XML writing: an element with escaped text.
void appendElement(std::string& out, const char* name, std::string_view text) {
    out += '<';
    out += name;
    out += '>';
    TextForms::appendXmlText(out, text);
    out += "</";
    out += name;
    out += '>';
}

// Longitudes that run on past ±180 (an outline's) are brought back into −180…180; Google Earth
// and Marble join neighbouring vertices the short way round.
void appendKmlCoordinates(std::string& out, const PathLine& line) {
    out += "<coordinates>";
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (i > 0)
            out += ' ';
        const double longitude = line[i].longitude;
        appendPosition(out,
                       std::fabs(longitude) <= 180 ? longitude : GeoMath::wrapLongitude(longitude),
                       line[i].latitude);
        out += ",0";
    }
    out += "</coordinates>";
}

void appendKmlData(std::string& out, const char* name, const std::string& value) {
    out += R"(<Data name=")";
    out += name;
    out += R"("><value>)";
    TextForms::appendXmlText(out, value);
    out += "</value></Data>";
}

std::string number(double value, double perUnit) {
    std::string text;
    appendRounded(text, value, perUnit);
    return text;
}

// KML colours are aabbggrr.
struct KmlStyle {
    const char* id;
    const char* line;
    double width;
    const char* fill; // nullptr: lines only
};
constexpr KmlStyle kmlStyles[] = {
    {"centralPath", "ff28282f", 2.0, "5a28282f"}, {"centralLine", "ff2828c6", 2.0, nullptr},
    {"centralLimit", "ff28282f", 2.0, nullptr},   {"partialLimit", "ffae5f1f", 2.0, nullptr},
    {"riseSetLimit", "ffb83f7a", 1.5, nullptr},   {"maximumAtHorizon", "ff8a8a8a", 1.5, nullptr},
};

const char* kmlStyleOf(PathCurveKind kind) {
    switch (kind) {
    case PathCurveKind::centralLine:
        return "centralLine";
    case PathCurveKind::northLimit:
    case PathCurveKind::southLimit:
        return "centralLimit";
    case PathCurveKind::partialNorthLimit:
    case PathCurveKind::partialSouthLimit:
        return "partialLimit";
    case PathCurveKind::riseSetLimit:
        return "riseSetLimit";
    case PathCurveKind::maximumAtHorizon:
        return "maximumAtHorizon";
    }
    return "centralLine";
}

std::string hoursMinutesUtc(Instant instant, bool withSeconds) {
    const std::string iso = TextForms::isoUtc(instant); // 2024-04-08T18:18:29.412Z
    if (iso.size() < 19)
        return iso;
    return iso.substr(11, withSeconds ? 8 : 5) + " UTC";
}

std::string durationText(double seconds) {
    if (!std::isfinite(seconds))
        return "–";
    const long long whole = std::llround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lldm %02llds", whole / 60, whole % 60);
    return text;
}

} // namespace

std::string geoJson(const EclipseElements& eclipse, const EclipsePath& path) {
    std::string out = R"({"type":"FeatureCollection","eclipseId":)";
    TextForms::appendJsonString(out, eclipse.id);
    out += R"(,"features":[)";
    for (std::size_t i = 0; i < path.curves.size(); ++i) {
        out += i == 0 ? "\n" : ",\n";
        appendFeature(out, path.curves[i]);
    }
    out += "\n]}\n";
    return out;
}

std::string kml(const EclipseElements& eclipse, const EclipsePath& path, const KmlNames& names) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n<Document>";
    appendElement(out, "name", names.document);
    out += "<ExtendedData>";
    appendKmlData(out, "eclipseId", eclipse.id);
    out += "</ExtendedData>\n";
    for (const KmlStyle& style : kmlStyles) {
        out += R"(<Style id=")";
        out += style.id;
        out += R"("><LineStyle><color>)";
        out += style.line;
        out += "</color><width>" + number(style.width, 10) + "</width></LineStyle>";
        if (style.fill) {
            out += "<PolyStyle><color>";
            out += style.fill;
            out += "</color></PolyStyle>";
        }
        out += "</Style>\n";
    }
    for (const PathLine& ring : centralPathOutline(path)) {
        out += "<Placemark>";
        appendElement(out, "name", names.centralPath);
        out += "<styleUrl>#centralPath</styleUrl><Polygon><tessellate>1</tessellate>"
               "<outerBoundaryIs><LinearRing>";
        appendKmlCoordinates(out, ring);
        out += "</LinearRing></outerBoundaryIs></Polygon></Placemark>\n";
    }
    for (const PathCurve& curve : path.curves) {
        const std::string kind = pathCurveKindName(curve.kind);
        std::string name = names.curve ? names.curve(curve.kind) : std::string();
        out += "<Placemark>";
        appendElement(out, "name", name.empty() ? kind : name);
        out += "<styleUrl>#";
        out += kmlStyleOf(curve.kind);
        out += "</styleUrl><ExtendedData>";
        appendKmlData(out, "kind", kind);
        out += "</ExtendedData><MultiGeometry>";
        for (const PathLine& line : curve.lines) {
            out += "<LineString><tessellate>1</tessellate>";
            appendKmlCoordinates(out, line);
            out += "</LineString>";
        }
        out += "</MultiGeometry></Placemark>\n";
    }
    if (path.curve(PathCurveKind::centralLine)) {
        out += "<Folder>";
        appendElement(out, "name", names.timeMarks);
        out += "\n";
        for (const CentreLineMark& mark : centreLineMarks(path, 600)) {
            out += "<Placemark>";
            appendElement(out, "name", hoursMinutesUtc(mark.instant, false));
            out += "<TimeStamp><when>" + TextForms::isoUtc(mark.instant) + "</when></TimeStamp>";
            out += "<ExtendedData>";
            appendKmlData(out, "durationSeconds", number(mark.durationSeconds, 10));
            appendKmlData(out, "widthKm", number(mark.widthKm, 10));
            out += "</ExtendedData><Point><coordinates>";
            appendPosition(out, GeoMath::wrapLongitude(mark.longitude), mark.latitude);
            out += ",0</coordinates></Point></Placemark>\n";
        }
        out += "</Folder>\n";
    }
    if (path.greatestEclipse) {
        const PathPoint& g = *path.greatestEclipse;
        out += "<Placemark>";
        appendElement(out, "name", names.greatestEclipse);
        out += "<TimeStamp><when>" + TextForms::isoUtc(g.instant) + "</when></TimeStamp>";
        out += "<ExtendedData>";
        appendKmlData(out, "durationSeconds", number(g.durationSeconds, 10));
        appendKmlData(out, "widthKm", number(g.widthKm, 10));
        out += "</ExtendedData><Point><coordinates>";
        appendPosition(out, g.longitude, g.latitude);
        out += ",0</coordinates></Point></Placemark>\n";
    }
    out += "</Document>\n</kml>\n";
    return out;
}

std::string gpx(const std::string& name, const std::vector<Waypoint>& waypoints) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"Corvexa\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
        "<metadata>";
    appendElement(out, "name", name);
    out += "</metadata>\n";
    for (const Waypoint& w : waypoints) {
        out += "<wpt lat=\"";
        appendRounded(out, w.latitude, 1e6);
        out += "\" lon=\"";
        appendRounded(out, w.longitude, 1e6);
        out += "\">";
        if (w.time)
            out += "<time>" + TextForms::isoUtc(*w.time) + "</time>";
        appendElement(out, "name", w.name);
        if (!w.description.empty())
            appendElement(out, "desc", w.description);
        out += "</wpt>\n";
    }
    out += "</gpx>\n";
    return out;
}

std::vector<Waypoint> nearestWaypoints(const EclipseElements& eclipse,
                                       const NearestCentralPath& nearest,
                                       const NearestNames& names) {
    const auto compass = names.compass ? names.compass : compassPoint;
    const auto waypoint = [&](const std::string& label, const NearestPathPoint& point) {
        Waypoint w;
        w.latitude = point.latitude;
        w.longitude = point.longitude;
        const auto there = computeLocalCircumstances(eclipse, point.latitude, point.longitude, 0);
        if (there && there->secondContact)
            w.time = *there->secondContact;
        char distance[48];
        std::snprintf(distance, sizeof distance, "%.0f km ", point.distanceKm);
        w.name = label + " " + distance + compass(point.bearingDegrees) + ", " +
                 durationText(point.durationSeconds);
        if (w.time)
            w.name += ", " + hoursMinutesUtc(*w.time, true);
        std::snprintf(distance, sizeof distance, "%.1f km, %.0f°", point.distanceKm,
                      point.bearingDegrees);
        w.description = distance;
        return w;
    };
    std::vector<Waypoint> waypoints{waypoint(names.inside, nearest.nearestInside)};
    if (nearest.nearestCentreLine)
        waypoints.push_back(waypoint(names.centreLine, *nearest.nearestCentreLine));
    return waypoints;
}

std::string compassPoint(double bearingDegrees) {
    static const char* const points[] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                         "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    const double bearing = std::fmod(std::fmod(bearingDegrees, 360.0) + 360.0, 360.0);
    return points[int(std::lround(bearing / 22.5)) % 16];
}

} // namespace PathFiles
