#include "core/places/PlaceLookup.h"

#include "core/places/GazetteerPlaceLookup.h"

namespace PlaceLookup {

namespace {
Service* replacement = nullptr;
}

Service& shared() {
    if (replacement)
        return *replacement;
    // Lives until the process ends, like the event loop it answers through.
    static auto* standard = new GazetteerPlaceLookup();
    return *standard;
}

void setShared(Service* service) {
    replacement = service;
}

} // namespace PlaceLookup
