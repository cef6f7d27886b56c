#include "core/location/CoordinateForm.h"
#include "core/location/DMSCoordinate.h"

#include <gtest/gtest.h>

namespace {

CoordinateForm decimalForm(const QString& name, const QString& latitude, const QString& longitude,
                           const QString& elevation = "0") {
    CoordinateForm form;
    form.name = name;
    form.latitudeText = latitude;
    form.longitudeText = longitude;
    form.elevationText = elevation;
    return form;
}

struct DmsTexts {
    QString degrees, minutes, seconds;
    bool operator==(const DmsTexts&) const = default;
};
DmsTexts latitudeTexts(const CoordinateForm& f) {
    return {f.latDegreesText, f.latMinutesText, f.latSecondsText};
}
DmsTexts longitudeTexts(const CoordinateForm& f) {
    return {f.lonDegreesText, f.lonMinutesText, f.lonSecondsText};
}

} // namespace

TEST(CoordinateForm, DecimalSplitsIntoRoundedDms) {
    CoordinateForm form("Moorhead", 46.8739, -96.7678, 274.6);
    EXPECT_EQ(form.latitudeText, "46.873900");
    EXPECT_EQ(latitudeTexts(form), (DmsTexts{"46", "52", "26.04"}));
    EXPECT_EQ(form.latHemisphere, LatitudeHemisphere::north);
    EXPECT_EQ(longitudeTexts(form), (DmsTexts{"96", "46", "4.08"}));
    EXPECT_EQ(form.lonHemisphere, LongitudeHemisphere::west);
    EXPECT_EQ(form.elevationText, "275");

    // Rounding to hundredths of a second carries into minutes and degrees.
    form.fill(45.9999999, -0.0000001);
    EXPECT_EQ(latitudeTexts(form), (DmsTexts{"46", "0", "0.00"}));
    EXPECT_EQ(longitudeTexts(form), (DmsTexts{"0", "0", "0.00"}));
    EXPECT_EQ(form.lonHemisphere, LongitudeHemisphere::east); // the text reads -0.000000

    // And back: equal to the sixth decimal.
    form.fill(46.8739, 7.5);
    form.applyDMSToDecimal();
    EXPECT_EQ(form.latitudeText, "46.873900");
    EXPECT_EQ(form.longitudeText, "7.500000");
}

TEST(CoordinateForm, DecimalWithoutADmsFormLeavesTheFieldsAlone) {
    CoordinateForm form("x", 10.5, 20.25, std::nullopt);
    const CoordinateForm before = form;
    // An unreadable longitude stops both axes.
    form.longitudeText = "";
    form.latitudeText = "11";
    form.applyDecimalToDMS();
    EXPECT_EQ(latitudeTexts(form), latitudeTexts(before));

    // Too large to split, or not finite: that axis keeps its texts, the other still converts.
    for (const char* huge : {"1e300", "9223372036854775808", "inf", "-nan", "0x1p63"}) {
        form = before;
        form.latitudeText = huge;
        form.longitudeText = "-1.5";
        form.applyDecimalToDMS();
        EXPECT_EQ(latitudeTexts(form), latitudeTexts(before)) << huge;
        EXPECT_EQ(form.latHemisphere, before.latHemisphere) << huge;
        EXPECT_EQ(longitudeTexts(form), (DmsTexts{"1", "30", "0.00"})) << huge;
    }
    // The largest value that still splits.
    form.latitudeText = "9223372036854774784";
    form.applyDecimalToDMS();
}

TEST(CoordinateForm, DmsConvertsPerAxisWithoutRangeChecks) {
    CoordinateForm form = decimalForm("x", "1", "2");
    form.latDegreesText = "46";
    form.latMinutesText = "75";
    form.latSecondsText = "0";
    form.lonDegreesText = "-10";
    form.lonMinutesText = "30";
    form.lonSecondsText = "0";
    form.lonHemisphere = LongitudeHemisphere::west;
    form.applyDMSToDecimal();
    EXPECT_EQ(form.latitudeText, "47.250000");
    EXPECT_EQ(form.longitudeText, "9.500000"); // -(0.5 - 10)

    form.latMinutesText = "";
    form.lonSecondsText = "0x1p2";
    form.applyDMSToDecimal();
    EXPECT_EQ(form.latitudeText, "47.250000");
    EXPECT_EQ(form.longitudeText, QString::asprintf("%.6f", -(4.0 / 3600 + (0.5 - 10))));
}

TEST(CoordinateForm, ModeChangeConvertsTowardsTheNewMode) {
    CoordinateForm form("x", 10.5, 20.25, std::nullopt);
    form.latDegreesText = "12";
    form.mode = CoordinateEntryMode::decimal;
    form.modeChanged(CoordinateEntryMode::dms, CoordinateEntryMode::decimal);
    EXPECT_EQ(form.latitudeText, "12.500000");
    form.latitudeText = "1";
    form.modeChanged(CoordinateEntryMode::decimal, CoordinateEntryMode::dms);
    EXPECT_EQ(form.latDegreesText, "1");
    form.latitudeText = "2";
    form.modeChanged(CoordinateEntryMode::dms, CoordinateEntryMode::dms);
    EXPECT_EQ(form.latDegreesText, "1");
}

TEST(CoordinateForm, ValidationReportsTheFirstFault) {
    using Error = CoordinateFormError;
    struct Case {
        CoordinateForm form;
        CoordinateFormNameRule rule;
        std::variant<CoordinateEntry, CoordinateFormError> expected;
    };
    const auto required = CoordinateFormNameRule::required;
    const auto optional = CoordinateFormNameRule::optional;
    const Case cases[] = {
        {CoordinateForm(), required, Error::missingName},
        {CoordinateForm(), optional, Error::badLatitude},
        {decimalForm(" \t\u3000", "1", "2"), required, Error::missingName},
        {decimalForm(" Home\t", "90", "180", "274.6"), required, CoordinateEntry{"Home", 90, 180, 274.6}},
        {decimalForm("\nHome", "-90", "-180"), required, CoordinateEntry{"\nHome", -90, -180, 0.0}},
        {decimalForm("a", "90.000001", "0"), required, Error::badLatitude},
        {decimalForm("a", "nan", "0"), required, Error::badLatitude},
        {decimalForm("a", "46.87 ", "0"), required, Error::badLatitude},
        {decimalForm("a", "46,87", "0"), required, Error::badLatitude},
        {decimalForm("a", "0", "-180.5"), required, Error::badLongitude},
        {decimalForm("a", "0", "NaN"), required, Error::badLongitude},
        {decimalForm("a", "0", "-inf"), required, Error::badLongitude},
        {decimalForm("a", "0", "0", "12 m"), required, Error::badElevation},
        {decimalForm("a", "0", "0", "inf"), required, Error::badElevation},
        {decimalForm("a", "0", "0", "nan"), required, Error::badElevation},
        {decimalForm("a", "0", "0", "-1e3"), required, CoordinateEntry{"a", 0, 0, -1000.0}},
    };
    for (const Case& c : cases) {
        CoordinateForm form = c.form;
        EXPECT_EQ(form.validated(c.rule, true), c.expected)
            << c.form.name.toStdString() << " " << c.form.latitudeText.toStdString() << " "
            << c.form.longitudeText.toStdString() << " " << c.form.elevationText.toStdString();
    }
    CoordinateForm noElevation = decimalForm("a", "1", "2", "junk");
    EXPECT_EQ(noElevation.validated(CoordinateFormNameRule::required, false),
              (std::variant<CoordinateEntry, CoordinateFormError>(CoordinateEntry{"a", 1, 2, std::nullopt})));
}

TEST(CoordinateForm, ValidationInDmsModeRefreshesTheDecimalTextsFirst) {
    CoordinateForm form("Camp", 40, 10, 5.0);
    form.mode = CoordinateEntryMode::dms;
    form.latDegreesText = "95";
    EXPECT_EQ(std::get<CoordinateFormError>(form.validated(CoordinateFormNameRule::required, true)),
              CoordinateFormError::badLatitude);
    EXPECT_EQ(form.latitudeText, "95.000000");

    // An empty minutes field leaves the decimal text as it was, and that is what is checked.
    form.latitudeText = "45";
    form.latMinutesText = "";
    const auto entry = std::get<CoordinateEntry>(form.validated(CoordinateFormNameRule::required, true));
    EXPECT_EQ(entry.latitude, 45);
}

TEST(CoordinateForm, NameFromSearch) {
    const std::pair<QString, QString> cases[] = {
        {"Moorhead, Minnesota", "Moorhead"},
        {",Paris , France", "Paris"},
        {" , Paris", " , Paris"}, // the first piece is blank: the text as it was
        {",,", ",,"},
        {" , ", " , "},
        {"", ""},
        {"  Lima  ", "Lima"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(CoordinateForm::nameFromSearch(text), expected) << text.toStdString();
}

TEST(DMSCoordinate, TextsReadBackIntoTheSameValue) {
    EXPECT_EQ(DMSCoordinate::fromTexts("46", "52", "26.04", false),
              (DMSCoordinate{46, 52, 26.04, false}));
    EXPECT_FALSE(DMSCoordinate::fromTexts("46", "52.5", "0", false));
    EXPECT_FALSE(DMSCoordinate::fromTexts("46", "52", "", false));
    EXPECT_DOUBLE_EQ((DMSCoordinate{1, 30, 36, true}.decimalDegrees()), -1.51);
    EXPECT_EQ((DMSCoordinate{1, 2, 3.456, false}.secondsText()), "3.46");
}
