#pragma once

#include <algorithm>
#include <cmath>

// The path window's Mercator map: x = longitude, y = ln tan(π/4 + φ/2), both in radians, scaled
// by `scale` pixels a radian around a centre, in a view of width × height pixels (y down).
// Beyond ±85° latitude there is no map: lines are cut there rather than squashed onto the edge.
struct MercatorView {
    static constexpr double pi = 3.141592653589793;
    static constexpr double degree = pi / 180.0;
    static constexpr double latitudeLimit = 85.0;

    double centreX = 0; // radians
    double centreY = 0;
    double scale = 1; // pixels a radian
    double width = 0;
    double height = 0;

    static double mercatorY(double latitude) {
        const double clamped = std::clamp(latitude, -89.999, 89.999);
        return std::log(std::tan(pi / 4 + clamped * degree / 2));
    }
    static double latitudeOf(double y) { return (2 * std::atan(std::exp(y)) - pi / 2) / degree; }

    // Pixels of a longitude (unwrapped: 190 is 170 W one turn on) and a latitude.
    double x(double longitude) const { return (longitude * degree - centreX) * scale + width / 2; }
    double y(double latitude) const { return (centreY - mercatorY(latitude)) * scale + height / 2; }
    double longitudeAt(double px) const { return (centreX + (px - width / 2) / scale) / degree; }
    double latitudeAt(double py) const { return latitudeOf(centreY - (py - height / 2) / scale); }

    // The whole turns of longitude (in pixels) that bring x nearest the view's middle.
    double worldWidth() const { return 2 * pi * scale; }
    double nearestTurn(double px) const {
        return -std::round((px - width / 2) / worldWidth()) * worldWidth();
    }
    // Kilometres a pixel across at the view's middle.
    double kmPerPixel() const { return 6371.0088 / scale * std::cos(latitudeOf(centreY) * degree); }
};
