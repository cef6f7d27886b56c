#pragma once

#include "app/location/ManualLocation.h"
#include "core/location/CurrentLocationFinder.h"

#include <functional>
#include <variant>

// The device's position as a complete location: named after the locality the place lookup finds
// there (else the fallback name) and with the fix's altitude when it is valid, else the
// elevation service's answer, else 0, in whole metres.
using LocateResult =
    std::variant<ManualLocation, CurrentLocationFinder::LocationError, LocationServiceError>;

// The finder must stay idle meanwhile and outlive the request; the completion runs once on the
// main thread, and not at all once the context object is gone.
void locateAsManualLocation(CurrentLocationFinder& finder, const QString& fallbackName,
                            const QObject* context,
                            std::function<void(const LocateResult&)> completion);
