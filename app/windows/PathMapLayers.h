#pragma once

#include "app/eclipse/path/EclipsePath.h"
#include "app/pathmap/MercatorView.h"
#include "app/windows/PathMapStyle.h"

#include <QList>
#include <QPainter>
#include <vector>

// The drawn layers of the path map under its labels: the base map (land, coasts, borders) and
// the eclipse's curves with the shaded central path. `shifts` are the whole turns of the world
// (in pixels) that reach into the view.
namespace PathMapLayers {

QList<double> worldShifts(const MercatorView& view);

void drawBaseMap(QPainter& painter, const MercatorView& view, const QList<double>& shifts,
                 const PathMapStyle& style);

// Every curve but the greatest eclipse's point; `outline` is centralPathOutline(path).
void drawCurves(QPainter& painter, const MercatorView& view, const QList<double>& shifts,
                const EclipsePath& path, const std::vector<PathLine>& outline,
                const PathMapStyle& style);

} // namespace PathMapLayers
