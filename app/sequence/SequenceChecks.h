#pragma once

#include "app/sequence/SequencePlan.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a planned sequence may get wrong on the day, found before the day.
enum class SequenceWarningKind {
    tooFast,              // a shot before its camera can follow; value: seconds too early
    sunBelowHorizon,      // value: the Sun's altitude, degrees
    partialWithoutFilter, // a partial-phase exposure more than 30 s after C3 with the filter off
                          // (off since a FILTERS_OFF prompt or a totality shot, no FILTERS_ON)
    beforeSecondContact,  // a totality shot before C2; value: seconds before
    afterThirdContact,    // a totality exposure still open at C3; value: seconds after
    outsideEclipse, // beyond C1 − 1 h … C4 + 1 h; value: seconds beyond (negative: before)
    promptMistimed, // a prompt spoken away from what it says; value: seconds late (+) or early
};

// "tooFast", "sunBelowHorizon", …: the kind's name in the code above.
std::string_view warningName(SequenceWarningKind kind);

struct SequenceWarning {
    SequenceWarningKind kind = SequenceWarningKind::tooFast;
    double value = 0;
    bool operator==(const SequenceWarning&) const = default;
};

// The Sun's altitude in degrees at an instant, or none where it is not known.
using SunAltitude = std::function<std::optional<double>(Instant)>;

inline constexpr double eclipseMarginSeconds = 3600;

// The warnings of each planned command, in the plan's order. A shot belongs to totality when
// its script times it from C2 onwards, from the maximum, or up to C3 (a loop from C2 or MAX to
// MAX or C3 too); shots the script places around the contacts on purpose are left alone, and so
// are the later exposures of a burst or bracket started before C3.
// `shotIntervalSeconds` is how soon after an exposure ends its camera can start the next.
std::vector<std::vector<SequenceWarning>> checkSequence(const SequenceScript& script,
                                                        const std::vector<PlannedCommand>& plan,
                                                        const SequenceContacts& contacts,
                                                        const SunAltitude& sunAltitude,
                                                        double shotIntervalSeconds);
