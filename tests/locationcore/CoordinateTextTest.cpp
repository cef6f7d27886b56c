#include "core/location/CoordinateFormatting.h"
#include "core/location/CoordinateText.h"
#include "core/text/LibraryStrings.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(CoordinateText, ParseNumberAdmitsExactlyTheCNotation) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"46.8739", 46.8739}, {"-96.7678", -96.7678}, {"+.5", 0.5},     {"5.", 5},
        {"1e3", 1000},        {"2.5E-1", 0.25},       {"0x1p4", 16},    {"-0X1.8P1", -3},
        {"0x10", 16},         {"inf", inf},           {"-Infinity", -inf}, {"1e400", inf},
        {"", std::nullopt},   {" 1", std::nullopt},   {"1 ", std::nullopt}, {"1\n", std::nullopt},
        {"46,87", std::nullopt}, {"1e", std::nullopt}, {"e5", std::nullopt}, {".", std::nullopt},
        {"+", std::nullopt},  {"--1", std::nullopt},  {"1.2.3", std::nullopt}, {"0x", std::nullopt},
        {"0x1p", std::nullopt}, {"nan(1)", std::nullopt}, {"infinit", std::nullopt},
        {"12m", std::nullopt}, {"46.8°", std::nullopt}, {"٤٦", std::nullopt}, {"1_000", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoordinateText::parseNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
    for (const char* text : {"nan", "NaN", "-nAn"}) {
        const auto value = CoordinateText::parseNumber(text);
        ASSERT_TRUE(value) << text;
        EXPECT_TRUE(std::isnan(*value));
    }
    // A NUL inside the text must not end the number early.
    EXPECT_FALSE(CoordinateText::parseNumber(QString("1") + QChar(0) + "2"));
}

TEST(CoordinateText, ParseWholeNumberAdmitsSignAndDigitsOnly) {
    struct Case {
        QString text;
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {"12", 12}, {"+7", 7}, {"-0", 0}, {"007", 7},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775808", std::nullopt}, {"-9223372036854775809", std::nullopt},
        {"99999999999999999999", std::nullopt}, {"+", std::nullopt}, {"", std::nullopt},
        {"1.0", std::nullopt}, {" 1", std::nullopt}, {"++1", std::nullopt}, {"1e2", std::nullopt},
        {QString::fromUtf8("１"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoordinateText::parseWholeNumber(c.text), c.expected) << c.text.toStdString();
}

TEST(CoordinateText, FormatsWithoutLocale) {
    EXPECT_EQ(CoordinateText::editable(46.8739), "46.873900");
    EXPECT_EQ(CoordinateText::format(46.8739, -96.7678), QString::fromUtf8("46.8739°N / 96.7678°W"));
    EXPECT_EQ(CoordinateText::format(-0.5, 0), QString::fromUtf8("0.5000°S / 0.0000°E"));

    for (const char* locale : {"en", "es"}) {
        EXPECT_EQ(CoordinateFormatting::formatLatitude(46.8739, QString(locale)),
                  QString::fromUtf8("46.8739° ") +
                      LibraryStrings::string("location.hemisphere.north", QString(locale)));
        EXPECT_EQ(CoordinateFormatting::formatLongitude(-96.7678, QString(locale)),
                  QString::fromUtf8("96.7678° ") +
                      LibraryStrings::string("location.hemisphere.west", QString(locale)));
    }
}
