#include "core/places/PlaceLookup.h"

#include "core/places/GazetteerPlaceLookup.h"

#include <QTimer>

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

void Service::matches(const QString&, const QObject* context, MatchesCompletion completion) {
    QTimer::singleShot(0, context, [completion = std::move(completion)] { completion({}); });
}

void setShared(Service* service) {
    replacement = service;
}

} // namespace PlaceLookup
