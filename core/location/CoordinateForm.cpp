/*
 * Keeps two notations of a position in step, decimal degrees and degrees-minutes-seconds, and
 * turns the typed texts into checked numbers. Loading writes the decimal texts first and derives
 * the DMS fields from them. A mode switch converts from the notation being left to the one being
 * entered, and validation in DMS mode converts back to decimal before it reads a coordinate. The
 * range checks therefore look at the decimal texts alone, whichever mode is active.
 */
#include "core/location/CoordinateForm.h"

#include "core/location/CoordinateText.h"
#include "core/location/DMSCoordinate.h"
#include "core/text/LibraryStrings.h"

#include <cmath>

namespace {

// Spaces and tabs, not line breaks: a name is one line, but what was typed stays as typed.
bool isBlank(QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; }

// For a text of blanks alone the first loop runs to the end and the second never starts, which
// leaves an empty string.
QString trimmedBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

std::optional<DMSCoordinate> splitToHundredths(double degrees) {
    const auto split = DMSCoordinate::from(degrees);
    // Rounding before the parts become text lets a carry reach minutes and degrees: 29.999999
    // gives 30, 0, 0.00, where the raw split would print as 29, 59, 60.00.
    return split ? split->roundedToHundredthsOfASecond() : std::nullopt;
}

} // namespace

QString message(CoordinateFormError error, const std::optional<QString>& locale) {
    switch (error) {
    case CoordinateFormError::missingName:
        return LibraryStrings::string(QStringLiteral("form.error.missingName"), locale);
    case CoordinateFormError::badLatitude:
        return LibraryStrings::string(QStringLiteral("form.error.badLatitude"), locale);
    case CoordinateFormError::badLongitude:
        return LibraryStrings::string(QStringLiteral("form.error.badLongitude"), locale);
    case CoordinateFormError::badElevation:
        return LibraryStrings::string(QStringLiteral("form.error.badElevation"), locale);
    }
    return {};
}

CoordinateForm::CoordinateForm(const QString& name, double latitude, double longitude,
                               std::optional<double> elevation) {
    load(name, latitude, longitude, elevation);
}

void CoordinateForm::load(const QString& newName, double latitude, double longitude,
                          std::optional<double> elevation) {
    name = newName;
    fill(latitude, longitude);
    if (elevation)
        setElevation(*elevation);
}

void CoordinateForm::fill(double latitude, double longitude) {
    latitudeText = CoordinateText::editable(latitude);
    longitudeText = CoordinateText::editable(longitude);
    // Reads back the six-decimal texts just written, not the arguments, so both notations start
    // from the same rounded value.
    applyDecimalToDMS();
}

void CoordinateForm::setElevation(double metres) { elevationText = formatElevation(metres); }

// The fraction of a metre is lost for good, since validated() reads this text back: 139.6 becomes
// "140".
QString CoordinateForm::formatElevation(double metres) { return QString::asprintf("%.0f", metres); }

void CoordinateForm::applyDecimalToDMS() {
    const auto latitude = CoordinateText::parseNumber(latitudeText);
    const auto longitude = CoordinateText::parseNumber(longitudeText);
    // Both numbers must read before either axis changes, so a half-typed longitude also leaves the
    // latitude's DMS fields alone.
    if (!latitude || !longitude)
        return;
    // A value too large to split has no DMS form; its fields keep what they showed.
    if (const auto dms = splitToHundredths(*latitude)) {
        latDegreesText = dms->degreesText();
        latMinutesText = dms->minutesText();
        latSecondsText = dms->secondsText();
        latHemisphere = hemisphereForSign<LatitudeHemisphere>(dms->isNegative);
    }
    if (const auto dms = splitToHundredths(*longitude)) {
        lonDegreesText = dms->degreesText();
        lonMinutesText = dms->minutesText();
        lonSecondsText = dms->secondsText();
        // The degrees text holds a magnitude, so the sign survives only here: -96.797 becomes 96,
        // 47, 49.20 and the hemisphere for negative values.
        lonHemisphere = hemisphereForSign<LongitudeHemisphere>(dms->isNegative);
    }
}

// Unlike the other direction, each axis converts on its own: if the latitude does not read, the
// longitude is still updated.
void CoordinateForm::applyDMSToDecimal() {
    if (const auto dms = DMSCoordinate::fromTexts(latDegreesText, latMinutesText, latSecondsText,
                                                  isNegative(latHemisphere)))
        latitudeText = CoordinateText::editable(dms->decimalDegrees());
    if (const auto dms = DMSCoordinate::fromTexts(lonDegreesText, lonMinutesText, lonSecondsText,
                                                  isNegative(lonHemisphere)))
        longitudeText = CoordinateText::editable(dms->decimalDegrees());
}

// The texts of the notation being entered are overwritten. Two equal modes change nothing, so
// typed digits are not put through a rounding conversion.
void CoordinateForm::modeChanged(CoordinateEntryMode from, CoordinateEntryMode to) {
    if (from == CoordinateEntryMode::decimal && to == CoordinateEntryMode::dms)
        applyDecimalToDMS();
    else if (from == CoordinateEntryMode::dms && to == CoordinateEntryMode::decimal)
        applyDMSToDecimal();
}

// Checks run in the order name, latitude, longitude, elevation and stop at the first failure, so
// one error is reported at a time.
std::variant<CoordinateEntry, CoordinateFormError>
CoordinateForm::validated(CoordinateFormNameRule nameRule, bool checksElevation) {
    if (mode == CoordinateEntryMode::dms)
        applyDMSToDecimal();
    // The form keeps the name as typed; only the returned entry carries the trimmed one.
    const QString trimmedName = trimmedBlanks(name);
    if (nameRule == CoordinateFormNameRule::required && trimmedName.isEmpty())
        return CoordinateFormError::missingName;
    // The negated comparisons refuse NaN along with values out of range.
    const auto latitude = CoordinateText::parseNumber(latitudeText);
    if (!latitude || !(*latitude >= -90 && *latitude <= 90))
        return CoordinateFormError::badLatitude;
    const auto longitude = CoordinateText::parseNumber(longitudeText);
    if (!longitude || !(*longitude >= -180 && *longitude <= 180))
        return CoordinateFormError::badLongitude;
    std::optional<double> elevation;
    if (checksElevation) {
        // With the check on, an empty text is an error, not a height of zero.
        elevation = CoordinateText::parseNumber(elevationText);
        // The eclipse computation needs a finite height.
        if (!elevation || !std::isfinite(*elevation))
            return CoordinateFormError::badElevation;
    }
    return CoordinateEntry{trimmedName, *latitude, *longitude, elevation};
}

QString CoordinateForm::nameFromSearch(const QString& text) {
    // Empty pieces are dropped before the first is taken, so ",Dallas" gives "Dallas". A piece of
    // blanks is not empty: " ,Dallas" trims to nothing and comes back whole.
    const QStringList pieces = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return text;
    const QString first = trimmedBlanks(pieces.first());
    return first.isEmpty() ? text : first;
}
