#pragma once

#include "app/eclipse/solver/LocalCircumstances.h"

#include <QString>
#include <QTimeZone>

// What the eclipse is doing at the place right now, for the line above the countdown rows and
// for the field display: "Totality — ends in 5m 58s", "Partial eclipse — totality in 12m 04s",
// "This eclipse is over — Monday, August 2, 2027". Nothing before first contact, nor when the
// Sun stays below the horizon for the whole eclipse.
struct PhaseStatus {
    enum class Kind {
        none,                 // before first contact, or nothing to see here
        partialBeforeCentral, // C1 to C2: counts to the central phase
        central,              // C2 to C3: counts to its end
        partialAfterCentral,  // C3 to C4: counts to the end of the eclipse
        partialBeforeMaximum, // a partial eclipse, C1 to maximum
        partialAfterMaximum,  // a partial eclipse, maximum to C4
        over,                 // C4 has passed
    };
    Kind kind = Kind::none;
    double remainingSeconds = 0; // to the instant the phase's text counts to

    bool operator==(const PhaseStatus&) const = default;
};

PhaseStatus phaseStatus(const LocalCircumstances& circumstances, Instant now);

// The status in the interface locale ("en", "es"); empty for Kind::none. The date of an eclipse
// that is over is the day of its last contact in `zone`.
QString phaseStatusText(const LocalCircumstances& circumstances, Instant now, const QTimeZone& zone,
                        const QString& locale);

// A short whole-second duration: "42s", "5m 58s", "1h 02m 04s", "3d 04h 05m". Truncated like the
// countdowns, so it turns to the next second together with the rows.
QString shortDurationText(double seconds);
