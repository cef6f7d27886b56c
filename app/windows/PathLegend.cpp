#include "app/windows/PathLegend.h"

#include <QFontMetricsF>
#include <QPolygonF>

namespace PathLegend {

namespace {

constexpr double rowHeight = 17;
constexpr double swatchWidth = 26;

QPen linePen(Symbol symbol, const PathMapStyle& style) {
    switch (symbol) {
    case Symbol::centreLine:
        return QPen(style.centre, 1.6);
    case Symbol::partialLimit:
        return QPen(style.partial, 1.6);
    case Symbol::contour:
        return QPen(style.contour, 1.0, Qt::DashLine);
    case Symbol::riseSetLimit:
        return QPen(style.riseSet, 1.3, Qt::DotLine);
    case Symbol::horizonMaximum:
        return QPen(style.horizon, 1.3, Qt::DashDotLine);
    default:
        return QPen(style.limit, 1.6);
    }
}

bool isLine(Symbol symbol) {
    switch (symbol) {
    case Symbol::centreLine:
    case Symbol::partialLimit:
    case Symbol::contour:
    case Symbol::riseSetLimit:
    case Symbol::horizonMaximum:
        return true;
    default:
        return false;
    }
}

} // namespace

double symbolRadius(Symbol symbol) {
    switch (symbol) {
    case Symbol::greatestEclipse:
    case Symbol::observer:
        return 7;
    case Symbol::nearestPoint:
        return 5.5;
    case Symbol::timeMark:
    case Symbol::placeName:
        return 3;
    default:
        return 0;
    }
}

void drawSymbol(QPainter& painter, Symbol symbol, const QPointF& at, const PathMapStyle& style) {
    painter.save();
    switch (symbol) {
    case Symbol::greatestEclipse: {
        const QPolygonF diamond{at + QPointF(0, -6), at + QPointF(6, 0), at + QPointF(0, 6),
                                at + QPointF(-6, 0)};
        painter.setPen(QPen(style.halo, 1.5));
        painter.setBrush(style.marker);
        painter.drawPolygon(diamond);
        break;
    }
    case Symbol::observer:
        painter.setPen(QPen(style.halo, 2));
        painter.setBrush(style.observer);
        painter.drawEllipse(at, 6, 6);
        painter.setBrush(style.halo);
        painter.drawEllipse(at, 2, 2);
        break;
    case Symbol::nearestPoint:
        painter.setPen(QPen(style.halo, 1.5));
        painter.setBrush(style.observer);
        painter.drawEllipse(at, 4.5, 4.5);
        break;
    case Symbol::timeMark:
        painter.setPen(QPen(style.halo, 1));
        painter.setBrush(style.centre);
        painter.drawEllipse(at, 2.8, 2.8);
        break;
    case Symbol::placeName:
        painter.setPen(QPen(style.halo, 1));
        painter.setBrush(style.place);
        painter.drawEllipse(at, 2.2, 2.2);
        break;
    case Symbol::centralPath:
        painter.setPen(QPen(style.limit, 1.2));
        painter.setBrush(style.pathFill);
        painter.drawRect(QRectF(at.x() - swatchWidth / 2, at.y() - 5, swatchWidth, 10));
        break;
    default:
        painter.setPen(linePen(symbol, style));
        painter.drawLine(at - QPointF(swatchWidth / 2, 0), at + QPointF(swatchWidth / 2, 0));
    }
    painter.restore();
}

QRectF draw(QPainter& painter, const QRectF& area, const std::vector<Item>& items,
            const PathMapStyle& style) {
    if (items.empty())
        return {};
    const QFontMetricsF metrics(painter.font());
    double textWidth = 0;
    for (const Item& item : items)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(item.text));
    const QRectF panel(area.left() + 8, area.bottom() - 8 - 8 - rowHeight * double(items.size()),
                       16 + swatchWidth + 8 + textWidth, 8 + rowHeight * double(items.size()));
    QColor background = style.halo;
    background.setAlpha(215);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawRoundedRect(panel, 4, 4);
    double y = panel.top() + 4 + rowHeight / 2;
    for (const Item& item : items) {
        const QPointF swatch(panel.left() + 8 + swatchWidth / 2, y);
        drawSymbol(painter, item.symbol, swatch, style);
        if (isLine(item.symbol) && item.symbol == Symbol::centreLine)
            drawSymbol(painter, Symbol::timeMark, swatch, style);
        painter.setPen(style.text);
        painter.drawText(QPointF(swatch.x() + swatchWidth / 2 + 8, y + metrics.ascent() / 2 - 1),
                         item.text);
        y += rowHeight;
    }
    return panel;
}

} // namespace PathLegend
