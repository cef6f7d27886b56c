/*
 * Builds the small text pieces that JSON and XML output is made of. Apart from the time formatter,
 * which returns its string, the functions append to the caller's buffer, so a document grows in
 * one string without temporary copies. A time on its way into JSON is formatted first and then
 * quoted like other text. No state is kept between calls.
 */
#include "app/export/TextForms.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace TextForms {

std::string isoUtc(Instant instant) {
    using namespace std::chrono;
    // Beyond ±100 000 years (or not a number) there is no calendar text worth writing.
    if (!(std::fabs(secondsSince1970(instant)) < 3e12))
        return "invalid";
    // Rounding comes before the split into date and clock, so that a carry reaches each field:
    // 59.9996 s becomes second 00 of the next minute.
    const auto milliseconds = std::llround(secondsSince1970(instant) * 1000.0);
    const sys_time<std::chrono::milliseconds> time{std::chrono::milliseconds(milliseconds)};
    // floor goes towards the past, which keeps the time of day non-negative before 1970: -1 ms
    // falls on 1969-12-31 at 23:59:59.999.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02lldZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), long(clock.hours().count()),
                  long(clock.minutes().count()), static_cast<long long>(clock.seconds().count()));
    // Milliseconds go in before the zone letter.
    std::string result(text);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03lld",
                  static_cast<long long>(clock.subseconds().count()));
    result.insert(result.size() - 1, fraction);
    return result;
}

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x",
                              unsigned(static_cast<unsigned char>(c)));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void appendJsonNumber(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the end of the text comes from its result.
    out.append(text, result.ptr);
}

void appendJsonInstant(std::string& out, const std::optional<Instant>& instant) {
    // A catalog of the user's own can hold elements that give no finite time at all.
    if (instant && std::isfinite(secondsSince1970(*instant)))
        appendJsonString(out, isoUtc(*instant));
    else
        out += "null";
}

void appendXmlText(std::string& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            // As in the JSON escaping, the cast keeps UTF-8 bytes from 0x80 up from counting as
            // control characters and being dropped.
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                out += c;
        }
    }
}

} // namespace TextForms
