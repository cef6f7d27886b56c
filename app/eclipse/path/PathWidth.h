#pragma once

#include "app/eclipse/path/EclipsePath.h"

// The width of the central path measured across it, as path tables give it: from a point of
// the centre line along the line square to the centre line there, to where that line meets the
// north limit and the south limit (geodesic distances on WGS84, km).

// Sets widthKm of every centre-line vertex of `path`; NaN where the line across does not meet
// both limits on either side of the centre line.
void assignCrossPathWidths(EclipsePath& path);

// The width at an instant of the centre line, between its vertices' widths; NaN off the line.
double crossPathWidthAt(const EclipsePath& path, Instant instant);
