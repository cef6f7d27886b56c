#include "app/eclipse/solver/EclipseElements.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <string_view>

namespace {

// A piece of the date is an integer when it is all digits after an optional "+"; anything else
// (or a number too large to hold) is skipped, the way the date's pieces are read everywhere.
std::optional<std::int64_t> integerPiece(std::string_view piece) {
    if (!piece.empty() && piece.front() == '+')
        piece.remove_prefix(1);
    if (piece.empty())
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc() || end != piece.data() + piece.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<Instant> EclipseElements::t0Instant() const {
    std::vector<std::int64_t> numbers;
    std::string_view rest = date;
    while (true) {
        const auto hyphen = rest.find('-');
        const std::string_view piece = rest.substr(0, hyphen);
        if (!piece.empty()) {
            if (auto number = integerPiece(piece))
                numbers.push_back(*number);
        }
        if (hyphen == std::string_view::npos)
            break;
        rest.remove_prefix(hyphen + 1);
    }
    if (numbers.size() != 3)
        return std::nullopt;

    using namespace std::chrono;
    // std::chrono::year holds −32767…32767; anything outside is no calendar day of ours.
    if (numbers[0] < -32767 || numbers[0] > 32767 || numbers[1] < 1 || numbers[1] > 12 ||
        numbers[2] < 1 || numbers[2] > 31)
        return std::nullopt;
    const year_month_day day{year(int(numbers[0])), month(unsigned(numbers[1])),
                             std::chrono::day(unsigned(numbers[2]))};
    // February 30 is not rolled over into March: a date that is no day gives no instant.
    if (!day.ok())
        return std::nullopt;
    const double midnight = double(sys_days(day).time_since_epoch().count()) * 86400.0;
    return instantFromSecondsSince1970(midnight + t0.hour * 3600.0);
}
