#include "app/timing/TimeTexts.h"

#include <QDateTime>
#include <array>
#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace {

// The local calendar fields of an instant, computed once per text from one zone offset.
struct LocalTime {
    int64_t year;
    int month; // 1..12
    int day;
    int hour; // 0..23
    int minute;
    int second;
    int tenths;
};

constexpr std::array<const char*, 12> monthAbbreviations = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QDateTime utcDateTime(int64_t wholeSeconds) {
    return QDateTime::fromSecsSinceEpoch(wholeSeconds, QTimeZone::utc());
}

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil_from_days).
void civilFromDays(int64_t days, int64_t& year, int& month, int& day) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t dayOfEra = days - era * 146097;
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

// An instant is a double of about 1.7e9 seconds, good to a few tenths of a microsecond, so an
// instant meant as 15.3 s may be held as 15.2999998. Rounding to whole microseconds first keeps
// such values on the tenth they stand for; truncation to tenths then works on exact integers.
constexpr int64_t microsecondsPerSecond = 1'000'000;

int64_t floorDivide(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

LocalTime localTime(Instant instant, const QTimeZone& zone) {
    const auto microseconds = static_cast<int64_t>(std::llround(secondsSince1970(instant) * 1e6));
    const int64_t wholeSeconds = floorDivide(microseconds, microsecondsPerSecond);
    const int64_t fraction = microseconds - wholeSeconds * microsecondsPerSecond;
    const int offset = zone.isValid() ? zone.offsetFromUtc(utcDateTime(wholeSeconds)) : 0;
    const int64_t local = wholeSeconds + offset;
    const int64_t days = floorDivide(local, 86400);
    const int64_t secondOfDay = local - days * 86400;

    LocalTime time{};
    civilFromDays(days, time.year, time.month, time.day);
    time.hour = static_cast<int>(secondOfDay / 3600);
    time.minute = static_cast<int>(secondOfDay % 3600 / 60);
    time.second = static_cast<int>(secondOfDay % 60);
    time.tenths = static_cast<int>(fraction / 100'000);
    return time;
}

int twelveHour(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }

const char* halfDayMark(int hour) { return hour < 12 ? "AM" : "PM"; }

bool hasLetter(const QString& text) {
    for (QChar c : text) {
        if (c.isLetter())
            return true;
    }
    return false;
}

QString gmtOffsetText(int offsetSeconds) {
    if (offsetSeconds == 0)
        return QStringLiteral("GMT");
    const char sign = offsetSeconds < 0 ? '-' : '+';
    const int magnitude = std::abs(offsetSeconds);
    const int hours = magnitude / 3600;
    const int minutes = magnitude % 3600 / 60;
    char buffer[16];
    if (minutes == 0)
        std::snprintf(buffer, sizeof buffer, "GMT%c%d", sign, hours);
    else
        std::snprintf(buffer, sizeof buffer, "GMT%c%d:%02d", sign, hours, minutes);
    return QString::fromLatin1(buffer);
}

} // namespace

QString zoneAbbreviation(Instant instant, const QTimeZone& zone) {
    if (!zone.isValid())
        return QStringLiteral("GMT");
    const QDateTime at = utcDateTime(static_cast<int64_t>(std::floor(secondsSince1970(instant))));
    // Fixed-offset zones and UTC itself abbreviate as "UTC+03:00" or "UTC"; tzdata writes
    // "+03" where a region has no customary letters. Both read better as a GMT offset.
    QString abbreviation = zone.abbreviation(at);
    if (hasLetter(abbreviation) && !abbreviation.startsWith(QLatin1String("UTC")))
        return abbreviation;
    return gmtOffsetText(zone.offsetFromUtc(at));
}

QString timeText(Instant instant, const QTimeZone& zone) {
    const LocalTime t = localTime(instant, zone);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d-%s-%04" PRId64 " %d:%02d:%02d.%d %s ", t.day,
                  monthAbbreviations[t.month - 1], t.year, twelveHour(t.hour), t.minute, t.second,
                  t.tenths, halfDayMark(t.hour));
    return QString::fromLatin1(buffer) + zoneAbbreviation(instant, zone);
}

QString shortTimeText(Instant instant, const QTimeZone& zone) {
    const LocalTime t = localTime(instant, zone);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d:%02d %s ", twelveHour(t.hour), t.minute,
                  halfDayMark(t.hour));
    return QString::fromLatin1(buffer) + zoneAbbreviation(instant, zone);
}

QString durationText(double seconds) {
    if (std::isnan(seconds))
        seconds = 0.0;
    // Beyond this the count of microseconds would not fit; a countdown of 290 000 years is moot.
    constexpr double largest = 9.0e18;
    const double microseconds = std::min(std::round(std::fabs(seconds) * 1e6), largest);
    const int64_t tenths = static_cast<int64_t>(microseconds) / 100'000;
    const int64_t wholeSeconds = tenths / 10;
    const int64_t days = tenths / 864000;
    const int hours = static_cast<int>(wholeSeconds % 86400 / 3600);
    const int minutes = static_cast<int>(wholeSeconds % 3600 / 60);
    const int tenthsOfMinute = static_cast<int>(tenths % 600);

    char buffer[64];
    char* cursor = buffer;
    const char* end = buffer + sizeof buffer;
    cursor += std::snprintf(cursor, end - cursor, "%s", seconds >= 0 ? "T-" : "T+");
    if (days > 0)
        cursor += std::snprintf(cursor, end - cursor, "%" PRId64 "d ", days);
    std::snprintf(cursor, end - cursor, "%02dh %02dm %02d.%ds", hours, minutes,
                  tenthsOfMinute / 10, tenthsOfMinute % 10);
    return QString::fromLatin1(buffer);
}

QString widestForm(QString text) {
    for (QChar& c : text) {
        if (c.isDigit())
            c = QLatin1Char('0');
    }
    return text;
}
