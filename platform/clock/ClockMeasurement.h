#pragma once

#include <QString>
#include <optional>

// Why a measurement of the system clock gave no offset to use.
enum class ClockProblem {
    none,
    failed,          // no measurement could be made (bad server name, no such host, a socket)
    noAnswer,        // nothing usable came back in time
    notSynchronized, // a time server answered that its own clock is not synchronized
    implausible,     // an answer came, but no working clock could give it
};

// One comparison of the system clock with a time server or a GPS receiver.
struct ClockMeasurement {
    ClockProblem problem = ClockProblem::failed;
    // Seconds to add to the system clock to read the other clock's time: the one to use when
    // `problem` is none, the one refused when it is implausible.
    double offsetSeconds = 0;
    std::optional<double> roundTripSeconds; // a time server's, as measured
    QString error; // one line in English saying what went wrong; empty when nothing did

    // A measurement to use, unless its figures are beyond what a working clock and network
    // give (then implausible, and `error` names the figure refused).
    static ClockMeasurement judged(double offsetSeconds, std::optional<double> roundTripSeconds,
                                   const QString& from);
    static ClockMeasurement failure(ClockProblem problem, const QString& error) {
        return {problem, 0, std::nullopt, error};
    }
};

namespace ClockPlausibility {
// A system clock a day or more off is not one a countdown should trust a correction for: it is
// a misreading, a forged answer or a receiver of the wrong era.
inline constexpr double maximumOffsetSeconds = 86400;
// A round trip over the network takes well under a second; over ten seconds (or a negative one,
// which only a lying server or a clock stepped mid-query gives) the answer tells nothing.
inline constexpr double maximumRoundTripSeconds = 10;

// Whether a figure lies within those bounds (NaN does not).
inline bool believableOffset(double seconds) {
    return seconds >= -maximumOffsetSeconds && seconds <= maximumOffsetSeconds;
}
inline bool believableRoundTrip(double seconds) {
    return seconds >= 0 && seconds <= maximumRoundTripSeconds;
}
} // namespace ClockPlausibility
