/*
 * Shows a signed coordinate as a magnitude with four decimals and a hemisphere word, so the sign
 * survives only in the choice of word.
 */
#include "core/location/CoordinateFormatting.h"

#include "core/location/Hemispheres.h"

#include <cmath>

namespace CoordinateFormatting {

QString formatLatitude(double latitude, const std::optional<QString>& locale) {
    // Zero counts as not negative, as it does for longitude.
    const QString word = localizedSymbol(hemisphereForSign<LatitudeHemisphere>(latitude < 0), locale);
    return QString::asprintf("%.4f° ", std::fabs(latitude)) + word;
}

QString formatLongitude(double longitude, const std::optional<QString>& locale) {
    const QString word =
        localizedSymbol(hemisphereForSign<LongitudeHemisphere>(longitude < 0), locale);
    return QString::asprintf("%.4f° ", std::fabs(longitude)) + word;
}

} // namespace CoordinateFormatting
