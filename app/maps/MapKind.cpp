#include "app/maps/MapKind.h"

#include "app/state/text/Localized.h"

namespace MapKinds {

QString rawValue(MapKind kind) {
    switch (kind) {
    case MapKind::orthographic:
        return QStringLiteral("orthographic");
    case MapKind::animated:
        return QStringLiteral("animated");
    }
    return {};
}

std::optional<MapKind> fromRawValue(const QString& raw) {
    for (MapKind kind : allMapKinds) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

const std::string& address(MapKind kind, const EclipseElements& eclipse) {
    return kind == MapKind::orthographic ? eclipse.orthographicMapURL : eclipse.animatedMapURL;
}

QString titleKey(MapKind kind) {
    return kind == MapKind::orthographic ? QStringLiteral("Orthographic Map")
                                         : QStringLiteral("Animated Map");
}

QString title(MapKind kind, const QString& eclipseDate, const QString& locale) {
    return localized(titleKey(kind), locale) + QStringLiteral(" \u2014 ") + eclipseDate;
}

QSizeF baseSize(MapKind kind) {
    return kind == MapKind::orthographic ? QSizeF(1121, 1452) : QSizeF(250, 270);
}

} // namespace MapKinds
