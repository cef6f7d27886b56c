#include "app/timing/TimeTexts.h"

#include <gtest/gtest.h>

namespace {

Instant at(double secondsSince1970) { return instantFromSecondsSince1970(secondsSince1970); }

// 2024-04-08 18:27:15 UTC, during the total eclipse over North America.
constexpr double eclipseSecond = 1712600835.0;

} // namespace

TEST(DurationText, CountsDownInTruncatedTenths) {
    struct Case {
        double seconds;
        const char* expected;
    };
    const Case cases[] = {
        {0.0, "T-00h 00m 00.0s"},
        {-0.05, "T+00h 00m 00.0s"},
        {-0.1, "T+00h 00m 00.1s"},
        {0.19, "T-00h 00m 00.1s"},
        {59.99, "T-00h 00m 59.9s"},
        {86399.95, "T-23h 59m 59.9s"},
        {86400.0, "T-1d 00h 00m 00.0s"},
        {93784.56, "T-1d 02h 03m 04.5s"},
        {-727.0, "T+00h 12m 07.0s"},
        {12.0 * 86400 + 3600, "T-12d 01h 00m 00.0s"},
        {std::nan(""), "T-00h 00m 00.0s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(durationText(c.seconds), QString::fromLatin1(c.expected)) << c.seconds;
}

TEST(DurationText, SurvivesHugeValues) {
    EXPECT_TRUE(durationText(1e300).startsWith("T-"));
    EXPECT_TRUE(durationText(-std::numeric_limits<double>::infinity()).startsWith("T+"));
}

TEST(TimeText, WritesEnglishDateTenthsHalfDayAndZone) {
    const QTimeZone chicago("America/Chicago");
    EXPECT_EQ(timeText(at(eclipseSecond + 0.3), chicago), "08-Apr-2024 1:27:15.3 PM CDT");
    // 0.99 past the second: tenths digit 9, the second itself is not rounded up.
    EXPECT_EQ(timeText(at(eclipseSecond + 0.99), chicago), "08-Apr-2024 1:27:15.9 PM CDT");
    EXPECT_EQ(shortTimeText(at(eclipseSecond), chicago), "1:27 PM CDT");
}

TEST(TimeText, HandlesMidnightNoonAndDateLine) {
    const QTimeZone utc = QTimeZone::utc();
    EXPECT_EQ(timeText(at(0.0), utc), "01-Jan-1970 12:00:00.0 AM GMT");
    EXPECT_EQ(shortTimeText(at(12 * 3600.0), utc), "12:00 PM GMT");
    EXPECT_EQ(timeText(at(-0.25), utc), "31-Dec-1969 11:59:59.7 PM GMT");
    // Kiribati is a day ahead of UTC: the local date, not the UTC one, is written.
    EXPECT_EQ(timeText(at(1709251199.0), QTimeZone("Pacific/Kiritimati")).left(11), "01-Mar-2024");
    // 2024 is a leap year.
    EXPECT_EQ(timeText(at(1709164800.0), utc).left(11), "29-Feb-2024");
}

TEST(ZoneAbbreviation, LettersFromTzDataOtherwiseGmtOffset) {
    struct Case {
        const char* zone;
        double instant;
        const char* expected;
    };
    const Case cases[] = {
        {"America/Chicago", eclipseSecond, "CDT"},
        {"America/Chicago", 1704067200.0, "CST"}, // January: standard time
        {"Europe/Berlin", eclipseSecond, "CEST"}, // British-style, not "GMT+2"
        {"Asia/Kolkata", eclipseSecond, "IST"},
        {"Europe/Istanbul", eclipseSecond, "GMT+3"},  // tzdata writes "+03"
        {"America/Sao_Paulo", eclipseSecond, "GMT-3"},
        {"Asia/Kathmandu", eclipseSecond, "GMT+5:45"},
        {"UTC", eclipseSecond, "GMT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zoneAbbreviation(at(c.instant), QTimeZone(c.zone)), c.expected) << c.zone;
}

TEST(ZoneAbbreviation, FixedOffsetZonesAreGmtOffsets) {
    EXPECT_EQ(zoneAbbreviation(at(eclipseSecond), QTimeZone(3 * 3600)), "GMT+3");
    EXPECT_EQ(zoneAbbreviation(at(eclipseSecond), QTimeZone(5 * 3600 + 1800)), "GMT+5:30");
    EXPECT_EQ(zoneAbbreviation(at(eclipseSecond), QTimeZone(-6 * 3600)), "GMT-6");
    EXPECT_EQ(timeText(at(eclipseSecond), QTimeZone(-6 * 3600)), "08-Apr-2024 12:27:15.0 PM GMT-6");
}
