#pragma once

#include "core/places/PlaceLookup.h"

#include <QTimer>

// A place service that answers every position with the place the test set, one event-loop turn
// later, and remembers what it was asked. Installed as the shared service while it lives.
class FakePlaceLookup final : public PlaceLookup::Service {
public:
    FakePlaceLookup() { PlaceLookup::setShared(this); }
    ~FakePlaceLookup() override { PlaceLookup::setShared(nullptr); }

    void coordinate(const QString&, const QObject* context,
                    PlaceLookup::SearchCompletion completion) override {
        QTimer::singleShot(0, context, [completion] {
            completion(PlaceLookup::SearchResult(std::optional<PlaceLookup::FoundPlace>()));
        });
    }
    void place(GeoCoordinate position, const QObject* context,
               PlaceLookup::PlaceCompletion completion) override {
        asked.append(position);
        const auto answer = this->answer;
        // Held back answers are released by the test, in any order.
        if (holdAnswers) {
            held.append([completion, answer] { completion(answer); });
            return;
        }
        QTimer::singleShot(0, context, [completion, answer] { completion(answer); });
    }

    std::optional<PlaceLookup::Place> placeAtOnce(GeoCoordinate) override {
        return answersAtOnce ? answer : std::nullopt;
    }

    std::optional<PlaceLookup::Place> answer;
    // Like the offline place list once it is read: the answer comes inside the call.
    bool answersAtOnce = false;
    bool holdAnswers = false;
    QList<std::function<void()>> held;
    QList<GeoCoordinate> asked;
};
