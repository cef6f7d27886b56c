// The remembered locations, the default choice and the position setting come from a settings
// file the user can edit: decoding must not crash, what decodes must encode back to itself, and
// the recents rules keep their bounds on any list.
#include "app/location/ManualLocation.h"
#include "core/location/DefaultLocationChoice.h"
#include "core/location/RecentsRules.h"
#include "platform/position/FixedPositionSource.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition) {
    if (!condition)
        std::abort();
}

// A stored list (legacy favourites are trimmed like recents) keeps its default entries and at
// most RecentsRules::maxCount others; a name made unique against it fits the name cap, so it
// reads back as the same name.
void checkRecentsRules(const QList<ManualLocation>& list) {
    if (list.isEmpty())
        return;
    const QString keeping = list.last().id();
    const QList<ManualLocation> trimmed = RecentsRules::trimmed(list, std::optional(keeping));
    const auto kept = [&](const QList<ManualLocation>& entries) {
        return std::count_if(entries.begin(), entries.end(),
                             [&](const ManualLocation& entry) { return entry.id() == keeping; });
    };
    check(kept(trimmed) == kept(list));
    check(trimmed.size() <= std::max(RecentsRules::maxCount, qsizetype(kept(list))));
    const QString unique = RecentsRules::uniqueName(list.first().name, trimmed, std::nullopt);
    check(unique.size() <= PlaceName::maximumLength);
    for (const ManualLocation& entry : trimmed)
        check(entry.name.trimmed().toLower() != unique.toLower());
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
        checkRecentsRules(*list);
    }
    if (const auto choice = DefaultLocationChoice<QString>::fromJson(bytes))
        check(DefaultLocationChoice<QString>::fromJson(choice->toJson()) == choice);
    if (const auto fix = FixedPositionSource::parse(QString::fromUtf8(bytes)))
        check(std::fabs(fix->latitude) <= 90 && std::fabs(fix->longitude) <= 180 &&
              std::isfinite(fix->altitude));
    return 0;
}
