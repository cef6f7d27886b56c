#pragma once

#include <QString>
#include <optional>

// Number reading and writing for coordinate texts. Everything here ignores the user's locale:
// a period is the decimal separator, there is no grouping.
namespace CoordinateText {

// One floating-point number in the C notation and nothing else: an optional sign, decimal digits
// with at most one period and an optional exponent, or a hexadecimal float (0x..., p exponent),
// or inf, infinity, nan in any letter case. No blanks, units or decimal commas around it.
// Magnitudes beyond the double range read as infinity, as in C.
std::optional<double> parseNumber(const QString& text);

// An optional sign and decimal digits only, fitting a signed 64-bit integer.
std::optional<qint64> parseWholeNumber(const QString& text);

// "%.6f": the decimal-degree text a person edits.
QString editable(double degrees);

// "46.8739°N / 96.7678°W".
QString format(double latitude, double longitude);

} // namespace CoordinateText
