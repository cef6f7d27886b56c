#pragma once

#include "platform/position/OneShotLocationManaging.h"

#include <QString>
#include <memory>

class SettingsStore;

// The position providers, chosen by the setting "positionSource":
//   "system"              the desktop's location service (GeoClue2 through Qt Positioning)
//   "nmea:PATH"           a GPS receiver's serial device, or an NMEA log file replayed
//   "fixed:LAT,LON[,ELEV]" a position given by hand, in degrees and metres
// Absent or empty means "system". A value that does not read gives a provider that fails
// every request as unavailable, so a typing mistake shows up as "no location" rather than
// as some other place.
namespace PositionSources {

inline const QString settingsKey = QStringLiteral("positionSource");

std::unique_ptr<OneShotLocationManaging> fromSettings(const SettingsStore& settings);
std::unique_ptr<OneShotLocationManaging> fromDescription(const QString& description);

} // namespace PositionSources
