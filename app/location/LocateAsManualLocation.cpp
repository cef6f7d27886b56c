/*
 * Chains up to three asynchronous steps: the device's fix, a place name for it, and a height from
 * the elevation service if the fix has none. Each step starts in the callback of the one before,
 * and an error from the finder ends the chain at once.
 */
#include "app/location/LocateAsManualLocation.h"

#include "app/location/ElevationLookup.h"
#include "core/places/PlaceLookup.h"

#include <QPointer>
#include <cmath>
#include <memory>

void locateAsManualLocation(CurrentLocationFinder& finder, const QString& fallbackName,
                            const QObject* context,
                            std::function<void(const LocateResult&)> completion) {
    // The pointer turns null when the context is destroyed, so callbacks can test it between
    // steps.
    QPointer<const QObject> guard(context);
    finder.currentLocation([guard, fallbackName, completion](
                               const CurrentLocationFinder::Result& result) {
        if (!guard)
            return;
        if (const auto* error = std::get_if<CurrentLocationFinder::LocationError>(&result)) {
            completion(*error);
            return;
        }
        if (const auto* error = std::get_if<LocationServiceError>(&result)) {
            completion(*error);
            return;
        }
        // The fix is copied because the later callbacks use it after this result reference has
        // ended.
        const LocationFix fix = std::get<LocationFix>(result);
        PlaceLookup::place(
            {fix.latitude, fix.longitude}, guard,
            [guard, fix, fallbackName, completion](const std::optional<PlaceLookup::Place>& place) {
                // A place can be found and still have no name, so both are tested.
                const QString name =
                    place && place->name ? *place->name : fallbackName;
                // A negative vertical accuracy marks the altitude as unusable; zero still counts
                // as valid.
                if (fix.verticalAccuracy >= 0) {
                    completion(ManualLocation{name, fix.latitude, fix.longitude,
                                              std::round(fix.altitude)});
                    return;
                }
                if (!guard)
                    return;
                lookupElevation(fix.latitude, fix.longitude, guard,
                                [fix, name, completion](std::optional<double> elevation) {
                                    completion(ManualLocation{name, fix.latitude, fix.longitude,
                                                              std::round(elevation.value_or(0))});
                                });
            });
    });
}
