#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// An angle as whole degrees, whole arc-minutes and arc-seconds of its magnitude, with its sign
// kept apart (south or west when negative).
struct DMSCoordinate {
    qint64 degrees = 0;
    qint64 minutes = 0;
    double seconds = 0;
    bool isNegative = false;

    bool operator==(const DMSCoordinate&) const = default;

    double decimalDegrees() const;

    // Splits a decimal angle; none when its magnitude has no whole-degree count that fits
    // (2^63 degrees or more, or not finite).
    static std::optional<DMSCoordinate> from(double decimalDegrees);
    // From the typed texts: degrees and minutes whole numbers, seconds any number; none when one
    // of them does not read.
    static std::optional<DMSCoordinate> fromTexts(const QString& degreesText,
                                                  const QString& minutesText,
                                                  const QString& secondsText, bool isNegative);

    // Seconds rounded to hundredths, carrying into minutes and degrees (59.999" becomes 1').
    // None when the carried degrees no longer fit.
    std::optional<DMSCoordinate> roundedToHundredthsOfASecond() const;

    QString degreesText() const { return QString::number(degrees); }
    QString minutesText() const { return QString::number(minutes); }
    QString secondsText() const { return QString::asprintf("%.2f", seconds); }
};
