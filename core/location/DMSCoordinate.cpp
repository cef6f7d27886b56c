/*
 * Converts between a decimal angle and its degrees, minutes and seconds, working on the magnitude
 * and keeping the sign in a flag. from() splits without rounding, roundedToHundredthsOfASecond()
 * prepares a split for display, and decimalDegrees() adds the parts up again.
 */
#include "core/location/DMSCoordinate.h"

#include "core/location/CoordinateText.h"

#include <cmath>

namespace {
// 2^63: the first magnitude whose whole part no longer fits a signed 64-bit integer.
constexpr double wholeLimit = 9223372036854775808.0;
} // namespace

double DMSCoordinate::decimalDegrees() const {
    const double magnitude = seconds / 3600 + (double(minutes) / 60 + double(degrees));
    // A separate flag keeps the sign of angles such as -0.5, whose whole degrees are 0.
    return isNegative ? -magnitude : magnitude;
}

std::optional<DMSCoordinate> DMSCoordinate::from(double decimalDegrees) {
    const double magnitude = std::fabs(decimalDegrees);
    // The negated test refuses NaN too; casting a value that does not fit would be undefined.
    if (!(magnitude < wholeLimit))
        return std::nullopt;
    DMSCoordinate result;
    result.degrees = qint64(magnitude);
    // For 32.7767 this is 46.602, which gives 46 minutes and 36.12 seconds.
    const double m = (magnitude - double(result.degrees)) * 60;
    result.minutes = qint64(m);
    result.seconds = (m - double(result.minutes)) * 60;
    result.isNegative = decimalDegrees < 0;
    return result;
}

std::optional<DMSCoordinate> DMSCoordinate::fromTexts(const QString& degreesText,
                                                      const QString& minutesText,
                                                      const QString& secondsText,
                                                      bool isNegative) {
    const auto degrees = CoordinateText::parseWholeNumber(degreesText);
    const auto minutes = CoordinateText::parseWholeNumber(minutesText);
    const auto seconds = CoordinateText::parseNumber(secondsText);
    if (!degrees || !minutes || !seconds)
        return std::nullopt;
    return DMSCoordinate{*degrees, *minutes, *seconds, isNegative};
}

std::optional<DMSCoordinate> DMSCoordinate::roundedToHundredthsOfASecond() const {
    const double t =
        std::round((double(degrees) * 3600 + double(minutes) * 60 + seconds) * 100);
    // t counts hundredths of a second, 360000 to a degree and 6000 to a minute. 0, 59, 59.999
    // rounds to 360000 and becomes 1, 0, 0.
    const double wholeDegrees = std::floor(t / 360000);
    if (!(std::fabs(wholeDegrees) < wholeLimit))
        return std::nullopt;
    const double r = t - wholeDegrees * 360000;
    const double wholeMinutes = std::floor(r / 6000);
    return DMSCoordinate{qint64(wholeDegrees), qint64(wholeMinutes),
                         (r - wholeMinutes * 6000) / 100, isNegative};
}
