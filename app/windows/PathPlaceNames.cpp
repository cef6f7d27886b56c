#include "app/windows/PathPlaceNames.h"

#include "core/places/SharedGazetteer.h"

#include <cstdint>
#include <memory>

namespace PathPlaceNames {

namespace {

struct Indexed {
    std::size_t index = 0;
    float latitude = 0;
    float longitude = 0;
};

// Every locality of the gazetteer, the most populous first; names are read only for the few
// that are drawn.
struct Index {
    SharedGazetteer::Handle gazetteer;
    std::vector<Indexed> places;
};

const Index* index() {
    static std::unique_ptr<Index> built;
    if (built)
        return built.get();
    const auto read = SharedGazetteer::ifRead();
    if (!read || !*read)
        return nullptr;
    built = std::make_unique<Index>();
    built->gazetteer = *read;
    for (const std::size_t i : built->gazetteer->largestPlaces(0)) {
        const GeoCoordinate at = built->gazetteer->position(i);
        built->places.push_back({i, float(at.latitude), float(at.longitude)});
    }
    return built.get();
}

} // namespace

std::vector<Place> visible(const MercatorView& view, int count, double margin,
                           const QObject* context, std::function<void()> ready) {
    std::vector<Place> result;
    const Index* places = index();
    if (!places) {
        SharedGazetteer::whenReady(context, [ready = std::move(ready)](const auto&) { ready(); });
        return result;
    }
    for (const Indexed& p : places->places) {
        if (int(result.size()) >= count)
            break;
        if (std::fabs(p.latitude) > MercatorView::latitudeLimit)
            continue;
        double x = view.x(p.longitude);
        x += view.nearestTurn(x);
        const double y = view.y(p.latitude);
        if (x < margin || y < margin || x > view.width - margin || y > view.height - margin)
            continue;
        const double turns = (x - view.x(p.longitude)) / view.worldWidth();
        result.push_back(
            {places->gazetteer->entry(p.index).name, p.latitude, p.longitude + 360.0 * turns});
    }
    return result;
}

} // namespace PathPlaceNames
