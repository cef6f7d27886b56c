#pragma once

#include "app/eclipse/path/ShadowGeometry.h"

#include <vector>

// A limit of the penumbra followed along its length on the ground instead of instant by
// instant. Near the Earth's limb the place whose greatest eclipse falls at a given instant is not
// unique: as the penumbra's edge comes over the limb the limit runs back and forth in time, and
// a curve sampled by instants jumps between its branches or loses pieces of them. Followed by
// arc length (latitude, longitude and instant solved together, pseudo-arclength continuation)
// the curve is one line whatever its instants do.
namespace ShadowGeometry {

// The day-side pieces of the penumbra's north (side +1) or south (−1) limit: every piece of the
// limit that passes through one of `seeds` (places on it, as limit() gives them), each piece
// from limb to limb (or to the end of [from, to], hours) and written in time order from its
// first to its last vertex. Vertices are close enough that a straight segment in longitude and
// latitude strays less than 0.4 km from the curve.
std::vector<std::vector<GroundPoint>> followLimit(const EclipseElements& elements, double side,
                                                  const std::vector<GroundPoint>& seeds,
                                                  double from, double to);

} // namespace ShadowGeometry
