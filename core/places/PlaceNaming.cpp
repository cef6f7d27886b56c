#include "core/places/PlaceNaming.h"

namespace PlaceNaming {

void geocoderName(GeoCoordinate position, const QObject* context,
                  std::function<void(const std::optional<QString>&)> completion) {
    PlaceLookup::place(
        position, context,
        [completion = std::move(completion)](const std::optional<PlaceLookup::Place>& place) {
            completion(place ? place->name : std::nullopt);
        });
}

} // namespace PlaceNaming
