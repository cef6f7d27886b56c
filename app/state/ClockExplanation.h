#pragma once

#include "app/state/ClockCheck.h"

#include <QString>
#include <QStringList>

// What the clock panel says about the system clock, in the interface locale ("en", "es"): what
// was measured, what it means for the countdowns, and how to set it right on Debian.
struct ClockExplanation {
    QStringList measured; // one line per source: the kernel, then the last measurement
    QString meaning;
    QString fix;          // empty while nothing needs fixing
    QStringList commands; // the commands `fix` refers to, to be copied into a terminal

    bool operator==(const ClockExplanation&) const = default;
};

// `server` is the configured time server, if any; `corrected` whether the countdowns follow a
// measured offset.
ClockExplanation explainClock(const ClockReport& report, const std::optional<QString>& server,
                              bool corrected, const QString& locale);
