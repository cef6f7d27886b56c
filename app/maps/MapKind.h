#pragma once

#include "app/eclipse/solver/EclipseElements.h"

#include <QSizeF>
#include <QString>
#include <array>
#include <optional>

// Which of an eclipse's two map images. The raw value ("orthographic", "animated") is the form
// used in stored JSON and window identifiers.
enum class MapKind { orthographic, animated };

// In the order a prefetch downloads them.
inline constexpr std::array<MapKind, 2> allMapKinds{MapKind::orthographic, MapKind::animated};

namespace MapKinds {

QString rawValue(MapKind kind);
std::optional<MapKind> fromRawValue(const QString& raw);

// The catalog's address of this kind's image, as written there.
const std::string& address(MapKind kind, const EclipseElements& eclipse);

// "Orthographic Map" / "Animated Map": a key of the application's text tables.
QString titleKey(MapKind kind);

// "Orthographic Map — 2024-04-08" in the given interface locale.
QString title(MapKind kind, const QString& eclipseDate, const QString& locale);

// The image's own size in points, which fixes the window's aspect ratio and its largest size.
QSizeF baseSize(MapKind kind);

} // namespace MapKinds
