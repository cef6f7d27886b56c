#include "app/windows/PathMapLayers.h"

#include "app/eclipse/path/PathOutline.h"
#include "app/maps/BaseMap.h"

#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace PathMapLayers {

namespace {

constexpr double pi = MercatorView::pi;
constexpr double degree = MercatorView::degree;

// The base map in Mercator world coordinates (x longitude, y as MercatorView, radians), with
// every line unwrapped across the antimeridian. A land ring that goes round a pole is closed
// over it for the fill; its coast is stroked without that closure.
struct WorldLines {
    QList<QPolygonF> land;
    QList<QPolygonF> coasts;
    QList<QRectF> landBoxes;
    QList<QPolygonF> borders;
    QList<QRectF> borderBoxes;
};

const WorldLines& worldLines() {
    static const WorldLines lines = [] {
        WorldLines result;
        const auto unwrapped = [](const QList<QPointF>& line) {
            QPolygonF out;
            out.reserve(line.size() + 2);
            double previous = 0;
            for (const QPointF& p : line) {
                double lon = p.x();
                if (!out.isEmpty())
                    lon = previous + std::remainder(lon - previous, 360.0);
                previous = lon;
                out.append(QPointF(lon * degree, MercatorView::mercatorY(p.y())));
            }
            return out;
        };
        if (const BaseMap* map = BaseMap::builtIn()) {
            for (const auto& ring : map->landRings) {
                QPolygonF coast = unwrapped(ring);
                QPolygonF fill = coast;
                if (!fill.isEmpty() && std::fabs(fill.back().x() - fill.front().x()) > pi) {
                    const double pole = ring.front().y() < 0 ? -2 * pi : 2 * pi;
                    fill.append(QPointF(fill.back().x(), pole));
                    fill.append(QPointF(fill.front().x(), pole));
                }
                result.landBoxes.append(fill.boundingRect());
                result.land.append(fill);
                result.coasts.append(coast);
            }
            for (const auto& border : map->borders) {
                result.borders.append(unwrapped(border));
                result.borderBoxes.append(result.borders.back().boundingRect());
            }
        }
        return result;
    }();
    return lines;
}

// A path line on the screen, cut where it leaves the map's ±85° of latitude (never drawn
// along the edge), shifted by whole turns of longitude.
QList<QPolygonF> screenLines(const std::vector<PathPoint>& line, const MercatorView& view,
                             double shift) {
    QList<QPolygonF> pieces(1);
    const double limit = MercatorView::latitudeLimit;
    const auto point = [&](double lon, double lat) {
        return QPointF(view.x(lon) + shift, view.y(lat));
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const PathPoint& p = line[i];
        const bool inside = std::fabs(p.latitude) <= limit;
        if (i > 0) {
            const PathPoint& q = line[i - 1];
            const bool was = std::fabs(q.latitude) <= limit;
            if (inside != was) {
                const double edge = std::copysign(limit, inside ? q.latitude : p.latitude);
                const double share = (edge - q.latitude) / (p.latitude - q.latitude);
                const QPointF cut = point(q.longitude + share * (p.longitude - q.longitude), edge);
                pieces.back().append(cut);
                if (!inside)
                    pieces.append(QPolygonF());
            }
        }
        if (inside)
            pieces.back().append(point(p.longitude, p.latitude));
    }
    pieces.removeIf([](const QPolygonF& piece) { return piece.size() < 2; });
    return pieces;
}

} // namespace

QList<double> worldShifts(const MercatorView& view) {
    // Lines unwrapped up to a turn beyond ±180° need the neighbouring turns too, but no place
    // shows twice: the world is at least as wide as the view.
    QList<double> shifts;
    for (int k = -2; k <= 2; ++k) {
        const double left = view.x(-360) + k * view.worldWidth();
        if (left < view.width && left + 2 * view.worldWidth() > 0)
            shifts.append(k * view.worldWidth());
    }
    return shifts;
}

void drawBaseMap(QPainter& painter, const MercatorView& view, const QList<double>& shifts,
                 const PathMapStyle& style) {
    const WorldLines& world = worldLines();
    const QRectF visible(-2, -2, view.width + 4, view.height + 4);
    const double ox = view.width / 2 - view.centreX * view.scale;
    const double oy = view.height / 2 + view.centreY * view.scale;
    const auto toScreen = [&](const QPolygonF& polygon, double shift) {
        QPolygonF out(polygon.size());
        for (qsizetype i = 0; i < polygon.size(); ++i)
            out[i] =
                QPointF(ox + shift + polygon[i].x() * view.scale, oy - polygon[i].y() * view.scale);
        return out;
    };
    const auto boxOnScreen = [&](const QRectF& box, double shift) {
        return QRectF(QPointF(ox + shift + box.left() * view.scale, oy - box.bottom() * view.scale),
                      QPointF(ox + shift + box.right() * view.scale, oy - box.top() * view.scale));
    };
    for (const double shift : shifts) {
        QPainterPath land;
        land.setFillRule(Qt::OddEvenFill);
        QList<qsizetype> shown;
        for (qsizetype i = 0; i < world.land.size(); ++i) {
            const QRectF box = boxOnScreen(world.landBoxes[i], shift);
            if (!box.intersects(visible) || (box.width() < 0.8 && box.height() < 0.8))
                continue;
            land.addPolygon(toScreen(world.land[i], shift));
            land.closeSubpath();
            shown.append(i);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(style.land);
        painter.drawPath(land);
        painter.setPen(QPen(style.coast, 0.8));
        painter.setBrush(Qt::NoBrush);
        for (const qsizetype i : shown)
            painter.drawPolyline(toScreen(world.coasts[i], shift));
        painter.setPen(QPen(style.border, 0.7));
        for (qsizetype i = 0; i < world.borders.size(); ++i) {
            if (boxOnScreen(world.borderBoxes[i], shift).intersects(visible))
                painter.drawPolyline(toScreen(world.borders[i], shift));
        }
    }
}

void drawCurves(QPainter& painter, const MercatorView& view, const QList<double>& shifts,
                const EclipsePath& path, const std::vector<PathLine>& outline,
                const PathMapStyle& style) {
    const auto drawLines = [&](const std::vector<PathLine>& lines, const QPen& pen) {
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        for (const auto& line : lines)
            for (const double shift : shifts)
                for (const QPolygonF& piece : screenLines(line, view, shift))
                    painter.drawPolyline(piece);
    };
    const auto drawCurve = [&](PathCurveKind kind, const QPen& pen) {
        drawLines(joinedAcrossAntimeridian(path.curve(kind)), pen);
    };
    drawCurve(PathCurveKind::riseSetLimit, QPen(style.riseSet, 1.2, Qt::DotLine));
    drawCurve(PathCurveKind::maximumAtHorizon, QPen(style.horizon, 1.2, Qt::DashDotLine));
    drawCurve(PathCurveKind::partialNorthLimit, QPen(style.partial, 1.6));
    drawCurve(PathCurveKind::partialSouthLimit, QPen(style.partial, 1.6));
    // The central path, closed at sunrise and sunset.
    painter.setPen(Qt::NoPen);
    painter.setBrush(style.pathFill);
    for (const PathLine& ring : outline) {
        for (const double shift : shifts) {
            QPolygonF area;
            area.reserve(qsizetype(ring.size()));
            for (const PathPoint& p : ring)
                area.append(QPointF(view.x(p.longitude) + shift, view.y(p.latitude)));
            painter.drawPolygon(area);
        }
    }
    drawLines(outline, QPen(style.limit, 1.6));
    drawCurve(PathCurveKind::centralLine, QPen(style.centre, 1.4));
}

} // namespace PathMapLayers
