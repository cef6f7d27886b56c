#pragma once

#include "app/eclipse/solver/Instant.h"

#include <QString>
#include <QTimeZone>

// Texts of instants and countdowns for the countdown rows and the summary. Month names and the
// AM/PM mark are English in every interface language, so a time reads the same for everyone.

// The zone's abbreviation at that instant from the system tz database ("CDT", "CEST", "IST").
// Zones that have no lettered abbreviation (tzdata writes "+03"), fixed-offset zones and UTC are
// written as an offset from GMT: "GMT+3", "GMT+5:30", "GMT-6", "GMT".
QString zoneAbbreviation(Instant instant, const QTimeZone& zone);

// "08-Apr-2024 1:27:15.3 PM CDT": the tenths digit is truncated, never rounded, so the whole
// second shown is always the one that has begun.
QString timeText(Instant instant, const QTimeZone& zone);

// "1:27 PM CDT".
QString shortTimeText(Instant instant, const QTimeZone& zone);

// A signed countdown: "T-1d 02h 03m 04.5s" while the target is ahead (seconds >= 0),
// "T+00h 12m 07.0s" after it. The magnitude is truncated to tenths, so the text changes exactly
// when another tenth has elapsed. Not-a-number reads as zero.
QString durationText(double seconds);

// The text with every digit a zero: what a countdown of the same length measures in a font
// whose digits share one width, so that its box is sized once and ticking never moves it.
QString widestForm(QString text);
