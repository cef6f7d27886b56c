#pragma once

#include "app/windows/PathMapStyle.h"

#include <QRectF>
#include <vector>

// The path map's symbols, drawn the same on the map and in its legend, and the legend itself.
namespace PathLegend {

enum class Symbol {
    centralPath,
    centreLine,
    timeMark,
    greatestEclipse,
    partialLimit,
    contour,
    riseSetLimit,
    horizonMaximum,
    observer,
    nearestPoint,
    placeName,
};

// A point symbol (greatest eclipse, observer, nearest point, time mark, place) centred on `at`;
// line symbols are drawn as a short stretch of their line.
void drawSymbol(QPainter& painter, Symbol symbol, const QPointF& at, const PathMapStyle& style);

// How far a point symbol reaches from its centre, for keeping labels off it.
double symbolRadius(Symbol symbol);

struct Item {
    Symbol symbol;
    QString text;
};

// The items one under the other in the bottom-left corner of `area`, on a panel of the halo
// colour; the panel's rectangle.
QRectF draw(QPainter& painter, const QRectF& area, const std::vector<Item>& items,
            const PathMapStyle& style);

} // namespace PathLegend
