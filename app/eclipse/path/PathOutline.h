#pragma once

#include "app/eclipse/path/EclipsePath.h"

#include <vector>

// Curves of a path put together for drawing and export. Longitudes in the results run on past
// ±180 where a line crosses the antimeridian (179, 181, …), so consecutive vertices are never
// more than 180° apart; wrap them for output that needs −180…180.

// The curve's lines, those that only the antimeridian had cut joined again.
std::vector<PathLine> joinedAcrossAntimeridian(const PathCurve* curve);

// Points of the centre line at round instants: every `periodSeconds` of UTC (a multiple of it
// since 1970), with the duration and width there interpolated between the vertices.
struct CentreLineMark {
    double latitude = 0;
    double longitude = 0; // runs on past ±180 like the joined lines
    Instant instant;
    double durationSeconds = 0;
    double widthKm = 0;
};
std::vector<CentreLineMark> centreLineMarks(const EclipsePath& path, double periodSeconds);

// The central path as closed rings (first vertex repeated last): out along the north limit,
// across the path's end on the curve of greatest eclipse on the horizon, back along the south
// limit and across the other end. A limit that does not end on that curve is joined to the
// other limit straight. Where the axis only grazes the Earth and there is one limit, that curve
// closes it from end to end. Empty for an eclipse without a central phase.
std::vector<PathLine> centralPathOutline(const EclipsePath& path);
