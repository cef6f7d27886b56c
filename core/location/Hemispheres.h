#pragma once

#include <QString>
#include <optional>

// The two ways of typing a coordinate and the hemisphere letters of the DMS notation. Labels are
// core library texts in the given locale, or in the library's own language choice without one.

enum class CoordinateEntryMode { decimal, dms };
enum class LatitudeHemisphere { north, south };
enum class LongitudeHemisphere { east, west };

// "Decimal", "DMS"; "N", "S"; "E", "W".
QString rawValue(CoordinateEntryMode mode);
QString rawValue(LatitudeHemisphere hemisphere);
QString rawValue(LongitudeHemisphere hemisphere);
std::optional<CoordinateEntryMode> coordinateEntryModeFromRaw(const QString& raw);

QString title(CoordinateEntryMode mode, const std::optional<QString>& locale = std::nullopt);
QString localizedSymbol(LatitudeHemisphere hemisphere,
                        const std::optional<QString>& locale = std::nullopt);
QString localizedSymbol(LongitudeHemisphere hemisphere,
                        const std::optional<QString>& locale = std::nullopt);

// South and west are the negative sides.
inline bool isNegative(LatitudeHemisphere h) { return h == LatitudeHemisphere::south; }
inline bool isNegative(LongitudeHemisphere h) { return h == LongitudeHemisphere::west; }
template <typename Hemisphere> Hemisphere hemisphereForSign(bool negative);
template <> inline LatitudeHemisphere hemisphereForSign(bool negative) {
    return negative ? LatitudeHemisphere::south : LatitudeHemisphere::north;
}
template <> inline LongitudeHemisphere hemisphereForSign(bool negative) {
    return negative ? LongitudeHemisphere::west : LongitudeHemisphere::east;
}
