#include "tests/eclipse/SwissOracle.h"

#include <swephexp.h>

#include <array>
#include <cmath>
#include <functional>

namespace {

constexpr double k1 = 0.272488; // Moon's radius for C1/C4, Earth equatorial radii
constexpr double k2 = 0.272281; // for C2/C3, the mean radius inside the limb valleys
constexpr double earthRadiusKm = 6378.14;
constexpr double auKm = 149597870.7;
constexpr double sunRadiusArcsecAt1au = 959.63;
constexpr double arcsec = M_PI / (180.0 * 3600.0);

double julianDayUt(Instant instant) {
    return 2440587.5 + secondsSince1970(instant) / 86400.0;
}
Instant instantFromJulianDay(double jd) {
    return instantFromSecondsSince1970((jd - 2440587.5) * 86400.0);
}

struct Discs {
    double separation; // radians
    double sunRadius;
    double moonRadiusOuter;
    double moonRadiusInner;
};

struct Observer {
    double latitude, longitude, elevation, deltaT;

    void use() const {
        static bool pathSet = false;
        if (!pathSet) {
            swe_set_ephe_path(const_cast<char*>("/usr/share/libswe/ephe"));
            pathSet = true;
        }
        swe_set_delta_t_userdef(deltaT / 86400.0);
        swe_set_topo(longitude, latitude, elevation);
    }

    Discs at(double jd) const {
        char error[AS_MAXCH];
        std::array<double, 6> sun{}, moon{};
        const int flags = SEFLG_SWIEPH | SEFLG_TOPOCTR | SEFLG_EQUATORIAL;
        swe_calc_ut(jd, SE_SUN, flags, sun.data(), error);
        swe_calc_ut(jd, SE_MOON, flags, moon.data(), error);
        const auto unit = [](const std::array<double, 6>& p) {
            const double ra = p[0] * M_PI / 180, dec = p[1] * M_PI / 180;
            return std::array<double, 3>{std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra),
                                         std::sin(dec)};
        };
        const auto s = unit(sun), m = unit(moon);
        const std::array<double, 3> cross{s[1] * m[2] - s[2] * m[1], s[2] * m[0] - s[0] * m[2],
                                          s[0] * m[1] - s[1] * m[0]};
        const double dot = s[0] * m[0] + s[1] * m[1] + s[2] * m[2];
        const double separation = std::atan2(
            std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]), dot);
        const double moonKm = moon[2] * auKm;
        return {separation, sunRadiusArcsecAt1au * arcsec / sun[2],
                std::asin(k1 * earthRadiusKm / moonKm), std::asin(k2 * earthRadiusKm / moonKm)};
    }
};

// The root of f between a and b (f(a) and f(b) of opposite signs), to about 10 µs.
double bisect(const std::function<double(double)>& f, double a, double b) {
    double fa = f(a);
    for (int pass = 0; pass < 60 && std::fabs(b - a) > 1e-10; ++pass) {
        const double mid = 0.5 * (a + b);
        const double fm = f(mid);
        if ((fm < 0) == (fa < 0)) {
            a = mid;
            fa = fm;
        } else {
            b = mid;
        }
    }
    return 0.5 * (a + b);
}

} // namespace

std::optional<OracleCircumstances> oracleCircumstances(Instant around, double deltaTSeconds,
                                                       double latitude, double longitude,
                                                       double elevationMeters) {
    const Observer observer{latitude, longitude, elevationMeters, deltaTSeconds};
    observer.use();
    const double centre = julianDayUt(around);
    const double minute = 1.0 / 1440.0;

    // Maximum eclipse is the least distance between the observer and the shadow axis, which is
    // the separation measured in Moon radii (the Moon's apparent size grows as it rises, so the
    // least angular separation comes seconds apart in a shallow eclipse). Coarse scan, then
    // golden-section refinement.
    const auto axisDistance = [&observer](double jd) {
        const Discs d = observer.at(jd);
        return d.separation / d.moonRadiusOuter;
    };
    double best = centre;
    double bestDistance = 1e9;
    for (double jd = centre - 240 * minute; jd <= centre + 240 * minute; jd += 2 * minute) {
        const double distance = axisDistance(jd);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = jd;
        }
    }
    double a = best - 2 * minute, b = best + 2 * minute;
    const double golden = 0.5 * (std::sqrt(5.0) - 1.0);
    for (int pass = 0; pass < 80 && b - a > 1e-11; ++pass) {
        const double c = b - golden * (b - a), d = a + golden * (b - a);
        if (axisDistance(c) < axisDistance(d))
            b = d;
        else
            a = c;
    }
    const double maximum = 0.5 * (a + b);
    const Discs atMaximum = observer.at(maximum);
    const double outer = atMaximum.sunRadius + atMaximum.moonRadiusOuter;
    if (atMaximum.separation >= outer)
        return std::nullopt;

    const auto outerGap = [&observer](double jd) {
        const Discs d = observer.at(jd);
        return d.separation - (d.sunRadius + d.moonRadiusOuter);
    };
    const auto innerGap = [&observer](double jd) {
        const Discs d = observer.at(jd);
        return d.separation - std::fabs(d.moonRadiusInner - d.sunRadius);
    };
    // Step out from the maximum until the discs separate, then bisect.
    const auto contact = [maximum, minute](const std::function<double(double)>& gap,
                                           double direction) {
        double inside = maximum;
        double outside = maximum + direction * 5 * minute;
        while (gap(outside) < 0) {
            inside = outside;
            outside += direction * 5 * minute;
        }
        return bisect(gap, inside, outside);
    };

    OracleCircumstances result;
    result.maximum = instantFromJulianDay(maximum);
    result.firstContact = instantFromJulianDay(contact(outerGap, -1));
    result.fourthContact = instantFromJulianDay(contact(outerGap, +1));
    result.total = atMaximum.moonRadiusInner > atMaximum.sunRadius;
    result.central = innerGap(maximum) < 0;
    if (result.central) {
        result.secondContact = instantFromJulianDay(contact(innerGap, -1));
        result.thirdContact = instantFromJulianDay(contact(innerGap, +1));
    }
    // The same definition as the Besselian one: the penumbral radius with k1 over the sum of
    // the penumbral and (signed) umbral radii.
    result.magnitude =
        (outer - atMaximum.separation) /
        (2 * atMaximum.sunRadius + atMaximum.moonRadiusOuter - atMaximum.moonRadiusInner);
    return result;
}

double oracleSunAltitude(Instant instant, double deltaTSeconds, double latitude, double longitude) {
    swe_set_delta_t_userdef(deltaTSeconds / 86400.0);
    const double jd = julianDayUt(instant);
    char error[AS_MAXCH];
    std::array<double, 6> sun{};
    swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH | SEFLG_EQUATORIAL, sun.data(), error);
    double place[3] = {longitude, latitude, 0};
    double horizontal[3] = {};
    swe_azalt(jd, SE_EQU2HOR, place, 1013.25, 10, sun.data(), horizontal);
    return horizontal[1]; // true altitude, before refraction
}

OraclePicture oraclePicture(Instant instant, double deltaTSeconds, double latitude,
                            double longitude, double elevationMeters) {
    const Observer observer{latitude, longitude, elevationMeters, deltaTSeconds};
    observer.use();
    const double jd = julianDayUt(instant);
    char error[AS_MAXCH];
    double place[3] = {longitude, latitude, elevationMeters};
    const auto horizontal = [&](int body) {
        std::array<double, 6> position{};
        swe_calc_ut(jd, body, SEFLG_SWIEPH | SEFLG_TOPOCTR | SEFLG_EQUATORIAL, position.data(),
                    error);
        std::array<double, 3> result{};
        swe_azalt(jd, SE_EQU2HOR, place, 1013.25, 10, position.data(), result.data());
        return std::array<double, 4>{result[0] * M_PI / 180, result[1] * M_PI / 180, position[2],
                                     0};
    };
    const auto sun = horizontal(SE_SUN), moon = horizontal(SE_MOON);
    const Discs discs = observer.at(jd);
    // swe_azalt counts azimuth from the south through west; only differences matter here.
    double azimuthDifference = moon[0] - sun[0];
    if (azimuthDifference > M_PI)
        azimuthDifference -= 2 * M_PI;
    if (azimuthDifference < -M_PI)
        azimuthDifference += 2 * M_PI;
    OraclePicture picture;
    picture.moonOffsetRight = azimuthDifference * std::cos(sun[1]) / discs.sunRadius;
    picture.moonOffsetUp = (moon[1] - sun[1]) / discs.sunRadius;
    picture.moonToSunSize = 0.5 * (discs.moonRadiusOuter + discs.moonRadiusInner) / discs.sunRadius;
    return picture;
}
