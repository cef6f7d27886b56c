#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QString>

// The colours of the path map in light and dark, and its labels: text with a halo of the
// background's colour, so that it stays legible over lines and land (4.5:1 and more against
// the halo in both appearances).
struct PathMapStyle {
    QColor sea, land, coast, border, graticule, text, halo, partial, riseSet, horizon, contour,
        pathFill, limit, centre, marker, observer, place;

    static PathMapStyle of(bool dark, bool annular);
};

// Text whose baseline starts at `at`, with its halo.
void drawHaloText(QPainter& painter, const QPointF& at, const QString& text,
                  const PathMapStyle& style, bool bold = false);
