// The remembered locations, the default choice and the position setting come from a settings
// file the user can edit: decoding must not crash, and what decodes must encode back to itself.
#include "app/location/ManualLocation.h"
#include "core/location/DefaultLocationChoice.h"
#include "platform/position/FixedPositionSource.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition) {
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    if (const auto location = ManualLocation::fromJson(bytes)) {
        const auto json = location->toJson();
        check(json && ManualLocation::fromJson(*json) == location);
        location->id();
        // The in-use place stored with its zone reads back as the same place and zone.
        if (const auto zone = ManualLocation::timeZoneIdFromJson(bytes)) {
            const auto withZone = location->toJson(*zone);
            check(withZone && ManualLocation::fromJson(*withZone) == location &&
                  ManualLocation::timeZoneIdFromJson(*withZone) == zone);
        }
    }
    if (const auto zone = ManualLocation::timeZoneIdFromJson(bytes))
        check(!zone->isEmpty() && zone->size() <= 64);
    if (const auto list = ManualLocation::listFromJson(bytes)) {
        const auto json = ManualLocation::listToJson(*list);
        check(json && ManualLocation::listFromJson(*json) == list);
    }
    if (const auto choice = DefaultLocationChoice<QString>::fromJson(bytes))
        check(DefaultLocationChoice<QString>::fromJson(choice->toJson()) == choice);
    if (const auto fix = FixedPositionSource::parse(QString::fromUtf8(bytes)))
        check(std::fabs(fix->latitude) <= 90 && std::fabs(fix->longitude) <= 180 &&
              std::isfinite(fix->altitude));
    return 0;
}
