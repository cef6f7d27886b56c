#pragma once

#include <QString>
#include <optional>

// Coordinates for display with the localized hemisphere word: "46.8739° N" in English.
namespace CoordinateFormatting {
QString formatLatitude(double latitude, const std::optional<QString>& locale = std::nullopt);
QString formatLongitude(double longitude, const std::optional<QString>& locale = std::nullopt);
} // namespace CoordinateFormatting
