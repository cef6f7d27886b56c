/*
 * Turns the text fields of a sequence into numbers and writes exposure times and apertures back as
 * text. The readers share two strict parsers, one for whole numbers and one for decimals; each
 * strips its own prefix, suffix or sign, passes on the rest and then checks the range. A failure
 * anywhere comes back as an empty optional, so callers must test the result before using it.
 */
#include "app/sequence/ScriptText.h"

#include <charconv>
#include <cmath>

namespace ScriptText {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// A whole number of exactly `digits` digits, or any number of digits when digits is 0.
std::optional<int> digitsValue(std::string_view text, std::size_t digits = 0) {
    // Nine digits at most keep the sum below within a 32-bit int: 999999999 fits, while ten digits
    // might not.
    if (text.empty() || (digits != 0 && text.size() != digits) || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "N/D", "W N/D" or a decimal: the steps of a bracket.
std::optional<double> mixedNumber(std::string_view text) {
    // For "1 2/3" the whole is 1 and the rest is read by a second call as 2/3, giving 1.667.
    const std::size_t space = text.find(' ');
    if (space != std::string_view::npos) {
        const std::optional<double> whole = decimal(text.substr(0, space));
        const std::optional<double> fraction = mixedNumber(trimmed(text.substr(space + 1)));
        // A fraction of 1 or more is refused ("1 5/3"), and so is a second space, which also stops
        // longer chains such as "1 2 1/3".
        if (!whole || !fraction || *fraction >= 1 ||
            text.substr(space + 1).find(' ') != std::string_view::npos)
            return std::nullopt;
        return *whole + *fraction;
    }
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos)
        return decimal(text);
    const std::optional<double> numerator = decimal(text.substr(0, slash));
    const std::optional<double> denominator = decimal(text.substr(slash + 1));
    if (!numerator || !denominator || *denominator == 0)
        return std::nullopt;
    return *numerator / *denominator;
}

// A number with `decimals` digits after the period, whatever the process's locale.
std::string fixed(double value, int decimals) {
    // to_chars ignores the locale. A value too long for the buffer gives an empty string.
    char text[64];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return error == std::errc() ? std::string(text, end) : std::string();
}

} // namespace

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Folds A to Z only; other bytes, such as those of accented letters, must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(text[i]) != lower(word[i]))
            return false;
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<double> decimal(std::string_view text) {
    if (text.empty() || text.size() > 32)
        return std::nullopt;
    // The characters are checked before from_chars sees them, because it would also take a minus
    // sign, an exponent, "inf" or "nan". A lone period has no digit and is refused.
    int periods = 0;
    int digits = 0;
    for (const char c : text) {
        if (c == '.')
            ++periods;
        else if (isDigit(c))
            ++digits;
        else
            return std::nullopt;
    }
    if (periods > 1 || digits == 0)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> clockOffset(std::string_view text) {
    const std::size_t first = text.find(':');
    // Without a first colon the search must not go on: npos + 1 wraps to 0 and would start again
    // at the beginning.
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> hours = digitsValue(text.substr(0, first));
    const std::optional<int> minutes = digitsValue(text.substr(first + 1, second - first - 1), 2);
    std::string_view secondsText = text.substr(second + 1);
    double fraction = 0;
    // digitsValue only checks that one to nine digits follow the period. The value is read with
    // the period kept, ".5" as 0.5, so leading zeros count and decimal cannot come back empty
    // here.
    if (const std::size_t period = secondsText.find('.'); period != std::string_view::npos) {
        const std::string_view decimals = secondsText.substr(period + 1);
        if (decimals.empty() || !digitsValue(decimals))
            return std::nullopt;
        fraction = *decimal(secondsText.substr(period));
        secondsText = secondsText.substr(0, period);
    }
    const std::optional<int> seconds = digitsValue(secondsText, 2);
    // A third colon ends up in the seconds and fails there as a non-digit. "1:02:03.5" passes and
    // gives 3600 + 120 + 3.5 = 3723.5.
    if (!hours || !minutes || !seconds || *hours > 99 || *minutes > 59 || *seconds > 59)
        return std::nullopt;
    return *hours * 3600.0 + *minutes * 60.0 + *seconds + fraction;
}

std::optional<double> signedOffset(std::string_view text) {
    double sign = 1;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        // Spaces may follow the sign. A second sign fails, since neither reader below accepts one.
        sign = text.front() == '-' ? -1 : 1;
        text = trimmed(text.substr(1));
    }
    std::optional<double> magnitude =
        text.find(':') != std::string_view::npos ? clockOffset(text) : decimal(text);
    // The limit is exactly 99 hours, tighter than the clock form alone: "99:00:01" is read by
    // clockOffset but refused here.
    if (!magnitude || *magnitude > 99 * 3600.0)
        return std::nullopt;
    return sign * *magnitude;
}

std::optional<double> shutterSeconds(std::string_view text) {
    // Only one trailing mark is removed, so "2ss" fails.
    if (!text.empty() && (text.back() == 's' || text.back() == '"'))
        text.remove_suffix(1);
    std::optional<double> seconds;
    if (const std::size_t slash = text.find('/'); slash != std::string_view::npos) {
        const std::optional<double> numerator = decimal(text.substr(0, slash));
        const std::optional<double> denominator = decimal(text.substr(slash + 1));
        // A bad part or a zero denominator leaves seconds empty, which the range check below turns
        // into a failure.
        if (numerator && denominator && *denominator > 0)
            seconds = *numerator / *denominator;
    } else {
        seconds = decimal(text);
    }
    if (!seconds || *seconds < 1e-5 || *seconds > 3600)
        return std::nullopt;
    return seconds;
}

std::optional<double> fNumber(std::string_view text) {
    // The longer prefix has to be tried first: removing just "f" from "f/8" would leave "/8",
    // which is no decimal.
    if (startsWith(text, "f/"))
        text.remove_prefix(2);
    else if (startsWith(text, "f"))
        text.remove_prefix(1);
    const std::optional<double> value = decimal(text);
    if (!value || *value < 0.5 || *value > 256)
        return std::nullopt;
    return value;
}

std::optional<int> iso(std::string_view text) {
    const std::optional<int> value = digitsValue(text);
    // Below 25 is no film speed: most likely a decimal comma ("5,6") split the aperture.
    if (!value || *value < 25 || *value > 10'000'000)
        return std::nullopt;
    return value;
}

std::optional<double> bracketSteps(std::string_view text) {
    // The length of the ± prefix is measured from the literal because the sign can take more than
    // one byte.
    if (startsWith(text, "+/-"))
        text.remove_prefix(3);
    else if (startsWith(text, "\u00b1"))
        text.remove_prefix(std::string_view("\u00b1").size());
    const std::optional<double> steps = mixedNumber(trimmed(text));
    if (!steps || *steps <= 0 || *steps > 5)
        return std::nullopt;
    return steps;
}

// 0.0008 becomes "1/1250" and 0.3333 becomes "1/3", the denominator rounded to a whole number.
// From 0.35 up, 0.6 stays "0.6" and 2 loses its decimal.
std::string shutterText(double seconds) {
    // Fractions of a second are written as 1/N; the rest as seconds with at most one decimal.
    if (seconds < 0.35)
        return "1/" + fixed(1.0 / seconds, 0);
    return fixed(seconds, std::abs(seconds - std::round(seconds)) < 1e-6 ? 0 : 1);
}

std::string fNumberText(double value) {
    // Anything that would round to a zero decimal is written whole: 7.96 gives "8", not "8.0",
    // while 5.6 keeps its digit.
    return fixed(value, std::abs(value - std::round(value)) < 0.05 ? 0 : 1);
}

} // namespace ScriptText
