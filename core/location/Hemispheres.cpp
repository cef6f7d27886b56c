/*
 * Maps the coordinate entry modes and hemispheres to fixed raw strings and to library labels, and
 * reads a mode back from its raw string. The raw strings do not depend on a locale, whereas the
 * labels go through LibraryStrings with the given one. The hemisphere functions choose through
 * isNegative, so the sign convention is decided in one place.
 */
#include "core/location/Hemispheres.h"

#include "core/text/LibraryStrings.h"

QString rawValue(CoordinateEntryMode mode) {
    return mode == CoordinateEntryMode::dms ? QStringLiteral("DMS") : QStringLiteral("Decimal");
}

QString rawValue(LatitudeHemisphere hemisphere) {
    return isNegative(hemisphere) ? QStringLiteral("S") : QStringLiteral("N");
}

QString rawValue(LongitudeHemisphere hemisphere) {
    return isNegative(hemisphere) ? QStringLiteral("W") : QStringLiteral("E");
}

std::optional<CoordinateEntryMode> coordinateEntryModeFromRaw(const QString& raw) {
    // Comparing with rawValue keeps reading and writing in step. The match is exact, so "dms"
    // gives none, and a mode missing from this list could be written but not read back.
    for (auto mode : {CoordinateEntryMode::decimal, CoordinateEntryMode::dms})
        if (rawValue(mode) == raw)
            return mode;
    return std::nullopt;
}

QString title(CoordinateEntryMode mode, const std::optional<QString>& locale) {
    return LibraryStrings::string(mode == CoordinateEntryMode::dms
                                      ? QStringLiteral("coordinateFormat.dms")
                                      : QStringLiteral("coordinateFormat.decimal"),
                                  locale);
}

QString localizedSymbol(LatitudeHemisphere hemisphere, const std::optional<QString>& locale) {
    return LibraryStrings::string(isNegative(hemisphere)
                                      ? QStringLiteral("location.hemisphere.south")
                                      : QStringLiteral("location.hemisphere.north"),
                                  locale);
}

QString localizedSymbol(LongitudeHemisphere hemisphere, const std::optional<QString>& locale) {
    return LibraryStrings::string(isNegative(hemisphere)
                                      ? QStringLiteral("location.hemisphere.west")
                                      : QStringLiteral("location.hemisphere.east"),
                                  locale);
}
