/*
 * Reads and writes coordinate numbers the same way under every locale. parseNumber() checks the
 * whole text against a small grammar before strtod_l converts it, because strtod_l alone would
 * skip leading blanks and accept a valid start of a longer text. parseWholeNumber() runs its own
 * digit loop to catch overflow exactly.
 */
#include "core/location/CoordinateText.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Digits with at most one period, at least one digit; advances `at`.
bool readMantissa(const std::string& s, size_t& at, bool (*digit)(char)) {
    bool anyDigit = false;
    bool period = false;
    for (; at < s.size(); ++at) {
        if (digit(s[at]))
            anyDigit = true;
        else if (s[at] == '.' && !period)
            period = true;
        else
            break;
    }
    // The period alone is not enough: "5." and ".5" pass, "." does not.
    return anyDigit;
}

// A marker letter, an optional sign and at least one decimal digit; absent is fine.
bool readExponent(const std::string& s, size_t& at, char lower) {
    if (at == s.size() || (s[at] != lower && s[at] != lower - ('a' - 'A')))
        return true;
    ++at;
    if (at < s.size() && (s[at] == '+' || s[at] == '-'))
        ++at;
    const size_t digits = at;
    while (at < s.size() && isDigit(s[at]))
        ++at;
    // A marker without digits fails the whole number, so "1e" and "1e+" are refused.
    return at > digits;
}

bool isCNumber(const std::string& s) {
    size_t at = 0;
    if (at < s.size() && (s[at] == '+' || s[at] == '-'))
        ++at;
    const std::string rest = s.substr(at);
    std::string lower;
    for (char c : rest)
        lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "inf" || lower == "infinity" || lower == "nan")
        return true;
    if (lower.size() > 2 && lower[0] == '0' && lower[1] == 'x') {
        // `at` indexes the signed text and already stands past the sign, so two more steps skip
        // the "0x" in "-0x1p3" as well.
        at += 2;
        return readMantissa(s, at, isHexDigit) && readExponent(s, at, 'p') && at == s.size();
    }
    return readMantissa(s, at, isDigit) && readExponent(s, at, 'e') && at == s.size();
}

// strtod follows the process locale, which Qt sets from the environment; numbers here never do.
locale_t cLocale() {
    // Created on first use and kept for the life of the process, so callers must not free it.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

} // namespace

namespace CoordinateText {

std::optional<double> parseNumber(const QString& text) {
    // Refuses digits of other scripts and typographic minus signs, and leaves one byte per
    // character for the checks below.
    for (QChar c : text)
        if (c.unicode() > 0x7f)
            return std::nullopt;
    const std::string s = text.toStdString();
    if (s.empty() || !isCNumber(s))
        return std::nullopt;
    char* end = nullptr;
    const double value = strtod_l(s.c_str(), &end, cLocale());
    if (end != s.c_str() + s.size())
        return std::nullopt;
    return value;
}

std::optional<qint64> parseWholeNumber(const QString& text) {
    qsizetype at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        negative = text[at] == u'-';
        ++at;
    }
    if (at == text.size())
        return std::nullopt;
    // Accumulated as a negative number, whose range is one larger.
    qint64 value = 0;
    for (; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        // Tests before multiplying, as signed overflow is undefined. At -922337203685477580 a
        // further 8 just reaches the minimum, while a 9 is refused.
        if (value < (std::numeric_limits<qint64>::min() + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // The minimum has no positive counterpart, so 9223372036854775808 reads only with a minus
        // sign.
        if (value == std::numeric_limits<qint64>::min())
            return std::nullopt;
        value = -value;
    }
    return value;
}

QString editable(double degrees) { return QString::asprintf("%.6f", degrees); }

QString format(double latitude, double longitude) {
    return QString::asprintf("%.4f°%s / %.4f°%s", std::fabs(latitude), latitude >= 0 ? "N" : "S",
                             std::fabs(longitude), longitude >= 0 ? "E" : "W");
}

} // namespace CoordinateText
