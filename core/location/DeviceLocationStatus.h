#pragma once

#include <QString>
#include <optional>

// Progress of a device fix, for display next to the location.
enum class DeviceLocationStatus { found, acquiring, noFixYet, denied };

namespace DeviceLocationStatuses {

// Seconds of waiting after which "acquiring" turns into "no fix yet".
inline constexpr double patience = 15;

// Times are seconds on any one clock; an elapsed time that is not a number counts as short.
DeviceLocationStatus evaluate(bool hasLocation, bool accessDenied, double waitingSince, double now);

// Core library texts; none for a status that shows nothing.
std::optional<QString> subtitle(DeviceLocationStatus status,
                                const std::optional<QString>& locale = std::nullopt);
std::optional<QString> notice(DeviceLocationStatus status,
                              const std::optional<QString>& locale = std::nullopt);

} // namespace DeviceLocationStatuses
