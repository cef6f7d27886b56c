#pragma once

#include "platform/clock/ClockMeasurement.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The UTC time a GPS receiver reports in its RMC and ZDA sentences, to compare the system clock
// with. Receivers send these a fraction of a second after the second they describe, so an
// offset taken from them is good to a few tenths of a second, not better.
namespace NmeaTime {

// Seconds since 1970 (UTC) of an RMC sentence with a valid fix ("$GPRMC,hhmmss.ss,A,...,ddmmyy,
// ...") or of a ZDA sentence ("$GPZDA,hhmmss.ss,dd,mm,yyyy,..."), from any talker. A checksum,
// when present, must match. None for every other sentence or any malformed field.
std::optional<double> parse(const QByteArray& sentence);

// The years a receiver of this era reports; a time outside them is a misreading.
inline constexpr int firstYear = 2000;
inline constexpr int lastYear = 2099;

// What one line says of the system clock when it arrived at `arrivedAt` (seconds since 1970):
// none when it holds no time; otherwise the offset to add to the system clock, implausible for
// a time outside firstYear…lastYear or more than a day from the system clock. `from` names the
// receiver in the error text.
std::optional<ClockMeasurement> offsetFrom(const QByteArray& sentence, double arrivedAt,
                                           const QString& from);

// The first line with a time read from `path` (a serial device) within
// `timeoutMilliseconds`, compared with the system clock when it arrived; noAnswer when none
// comes in time. Blocks.
ClockMeasurement measureOffset(const QString& path, int timeoutMilliseconds);

} // namespace NmeaTime
