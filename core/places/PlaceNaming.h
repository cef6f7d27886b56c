#pragma once

#include "core/places/PlaceLookup.h"

#include <QString>
#include <functional>
#include <optional>

namespace PlaceNaming {

// The locality name PlaceLookup gives a position; none when there is no place or it has no
// name. Never fails; answers later on the main thread, and not at all once context is gone.
void geocoderName(GeoCoordinate position, const QObject* context,
                  std::function<void(const std::optional<QString>&)> completion);

} // namespace PlaceNaming
