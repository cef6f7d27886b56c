#pragma once

#include "app/pathmap/MercatorView.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

// Names of places from the offline gazetteer for the path map, larger places first: the
// caller asks for as many as the view has room for, so more appear as the map zooms in.
namespace PathPlaceNames {

struct Place {
    QString name;
    double latitude = 0;
    double longitude = 0; // unwrapped to the view's nearest turn
};

// The largest places inside the view (less `margin` pixels at its edges), at most `count`.
// Empty until the gazetteer has been read: then `ready` runs once on `context`'s thread.
std::vector<Place> visible(const MercatorView& view, int count, double margin,
                           const QObject* context, std::function<void()> ready);

} // namespace PathPlaceNames
