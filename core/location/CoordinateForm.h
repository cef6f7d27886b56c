#pragma once

#include "core/location/Hemispheres.h"

#include <QString>
#include <optional>
#include <variant>

enum class CoordinateFormNameRule { required, optional };

// What a valid form holds, as numbers.
struct CoordinateEntry {
    QString name;                          // trimmed; may be empty under the optional name rule
    double latitude = 0;                   // degrees, -90...90
    double longitude = 0;                  // degrees, -180...180
    std::optional<double> elevationMeters; // absent when validation did not read it
    bool operator==(const CoordinateEntry&) const = default;
};

enum class CoordinateFormError { missingName, badLatitude, badLongitude, badElevation };

// The core library text explaining the error.
QString message(CoordinateFormError error, const std::optional<QString>& locale = std::nullopt);

// The texts a person types for a location. The decimal texts are the master copy: the DMS texts
// are converted into them before validation. Conversions never fail: a text that does not read
// leaves its targets as they were.
struct CoordinateForm {
    QString name;
    CoordinateEntryMode mode = CoordinateEntryMode::decimal;
    QString latitudeText;
    QString longitudeText;
    QString latDegreesText;
    QString latMinutesText;
    QString latSecondsText;
    LatitudeHemisphere latHemisphere = LatitudeHemisphere::north;
    QString lonDegreesText;
    QString lonMinutesText;
    QString lonSecondsText;
    LongitudeHemisphere lonHemisphere = LongitudeHemisphere::east;
    QString elevationText;

    CoordinateForm() = default;
    CoordinateForm(const QString& name, double latitude, double longitude,
                   std::optional<double> elevation);

    bool operator==(const CoordinateForm&) const = default;

    // Elevation text untouched when no elevation is given.
    void load(const QString& name, double latitude, double longitude,
              std::optional<double> elevation);
    void fill(double latitude, double longitude);
    void setElevation(double metres);

    void applyDecimalToDMS();
    void applyDMSToDecimal();
    // Called after `mode` has already been switched to `to`.
    void modeChanged(CoordinateEntryMode from, CoordinateEntryMode to);

    // In DMS mode this first refreshes the decimal texts of the form itself.
    std::variant<CoordinateEntry, CoordinateFormError> validated(CoordinateFormNameRule nameRule,
                                                                 bool checksElevation);

    // The first comma-separated piece of a search text, trimmed; the text itself when that
    // piece is empty.
    static QString nameFromSearch(const QString& text);
    // "%.0f" metres.
    static QString formatElevation(double metres);
};
