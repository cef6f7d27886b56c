/*
 * Answers place searches from the offline gazetteer and turns its entries into the results callers
 * expect. The asynchronous methods all go through withGazetteer(), which delivers the handle
 * later, so completions run after the call has returned. That handle may be null when the list
 * could not be read, and each method decides what this means for its caller. Only coordinate()
 * goes on to the online search; placeAtOnce() skips the wait and answers from what is already in
 * memory.
 */
#include "core/places/GazetteerPlaceLookup.h"

#include "platform/settings/SettingsStore.h"

#include <QPointer>
#include <QTimer>

GazetteerPlaceLookup::GazetteerPlaceLookup() : online_(new NominatimSearch()) {
    // The parent owns the online search from here on and deletes it together with this lookup.
    online_->setParent(this);
}

// The online search takes the given clock and schedule only when both are present; with just one
// of them it runs on real time.
GazetteerPlaceLookup::GazetteerPlaceLookup(SharedGazetteer::Handle gazetteer,
                                           SettingsStore& settings, NominatimSearch::Clock clock,
                                           NominatimSearch::Schedule schedule)
    : fixed_(true), gazetteer_(std::move(gazetteer)), settings_(&settings),
      online_(clock && schedule ? new NominatimSearch(std::move(clock), std::move(schedule))
                                : new NominatimSearch()) {
    online_->setParent(this);
}

// Looked up anew for each search, so a changed online address applies to the next search without
// rebuilding this object.
SettingsStore& GazetteerPlaceLookup::settings() const {
    return settings_ ? *settings_ : SettingsStore::standard();
}

// Runs `then` later, never before returning. The handle it receives can be null, so each caller
// has to test it.
void GazetteerPlaceLookup::withGazetteer(const QObject* context,
                                         std::function<void(const SharedGazetteer::Handle&)> then) {
    if (!fixed_) {
        // The file may still be read after this lookup is gone.
        QPointer<GazetteerPlaceLookup> self(this);
        // `then` may hold a plain pointer to this lookup, as the one from coordinate() does, so it
        // must not run once `self` has become null.
        SharedGazetteer::whenReady(
            context, [self, then = std::move(then)](const SharedGazetteer::Handle& gazetteer) {
                if (self)
                    then(gazetteer);
            });
        return;
    }
    QPointer<QObject> guard(const_cast<QObject*>(context));
    // The zero timer defers the answer to the event loop, and with `this` as its context it is
    // dropped if the lookup is destroyed first.
    QTimer::singleShot(0, this,
                       [this, guard, hasContext = context != nullptr, then = std::move(then)] {
                           // A null guard alone is ambiguous: either no context was given, and the
                           // answer is still wanted, or the context has died. `hasContext` tells
                           // the two apart.
                           if (!hasContext || guard)
                               then(gazetteer_);
                       });
}

namespace {
PlaceLookup::FoundPlace found(const GazetteerEntry& entry) {
    PlaceLookup::FoundPlace place{{entry.latitude, entry.longitude}, entry.qualifiedName(), {}};
    // Tests for presence, not for the value, so a place at 0 m keeps its elevation.
    if (entry.elevationMeters)
        place.elevationMeters = *entry.elevationMeters;
    return place;
}
} // namespace

// Tries the gazetteer first and asks online only when that has no match or could not be read. The
// completion gets a place, an empty optional when nothing was found, or a failure.
void GazetteerPlaceLookup::coordinate(const QString& text, const QObject* context,
                                      PlaceLookup::SearchCompletion completion) {
    QPointer<QObject> guard(const_cast<QObject*>(context));
    withGazetteer(
        context, [this, text, guard, hasContext = context != nullptr,
                  completion = std::move(completion)](const SharedGazetteer::Handle& gazetteer) {
            if (gazetteer) {
                if (const std::optional<std::size_t> index = gazetteer->search(text)) {
                    completion(std::optional(found(gazetteer->entry(*index))));
                    return;
                }
            }
            if (const std::optional<QUrl> base = NominatimSearch::baseAddress(settings())) {
                // Without this check a dead context would reach the online search as null, which
                // there means that no context was given, and the completion would run for a caller
                // that is gone.
                if (hasContext && !guard)
                    return;
                // Online: the position only; its name and elevation are for others to find.
                online_->search(
                    *base, text, hasContext ? guard.data() : nullptr,
                    [completion](const PlaceLookup::CoordinateResult& answer) {
                        if (const auto* failure =
                                std::get_if<PlaceLookup::SearchFailure>(&answer)) {
                            completion(*failure);
                            return;
                        }
                        // An empty position is a valid answer: the service knows no such place. It
                        // is passed on as not found, not as a failure.
                        const auto& position = std::get<std::optional<GeoCoordinate>>(answer);
                        completion(position
                                       ? std::optional(PlaceLookup::FoundPlace{*position, {}, {}})
                                       : std::nullopt);
                    });
                return;
            }
            // With no online search set up, a list that was read proves the name is absent from
            // it, while a missing list proves nothing and is reported as a failure.
            if (gazetteer)
                completion(std::optional<PlaceLookup::FoundPlace>());
            else
                completion(
                    PlaceLookup::SearchFailure{QStringLiteral("the place list could not be read")});
        });
}

// Never asks online. An unreadable gazetteer gives an empty list, which the caller cannot tell
// from a text without matches.
void GazetteerPlaceLookup::matches(const QString& text, const QObject* context,
                                   PlaceLookup::MatchesCompletion completion) {
    withGazetteer(context, [text, completion = std::move(completion)](
                               const SharedGazetteer::Handle& gazetteer) {
        std::vector<PlaceLookup::FoundPlace> places;
        if (gazetteer) {
            for (const std::size_t index : gazetteer->matches(text, Gazetteer::suggestionCount))
                places.push_back(found(gazetteer->entry(index)));
        }
        completion(places);
    });
}

void GazetteerPlaceLookup::place(GeoCoordinate position, const QObject* context,
                                 PlaceLookup::PlaceCompletion completion) {
    withGazetteer(context, [position, completion = std::move(completion)](
                               const SharedGazetteer::Handle& gazetteer) {
        completion(gazetteer ? gazetteer->placeAt(position) : std::nullopt);
    });
}

std::optional<PlaceLookup::Place> GazetteerPlaceLookup::placeAtOnce(GeoCoordinate position) {
    // Two levels of absence: the optional is empty while the shared list has not been read, and
    // the handle inside is null when reading failed. Both give no place.
    const std::optional<SharedGazetteer::Handle> gazetteer =
        fixed_ ? std::optional(gazetteer_) : SharedGazetteer::ifRead();
    if (!gazetteer || !*gazetteer)
        return std::nullopt;
    return (*gazetteer)->placeAt(position);
}
