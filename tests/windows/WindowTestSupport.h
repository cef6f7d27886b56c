#pragma once

#include "app/state/CorvexaViewModel.h"
#include "app/timing/FakeClock.h"
#include "core/places/PlaceLookup.h"
#include "platform/settings/ValueSettingsStore.h"

#include <QPointer>
#include <QTimer>

// A place search that answers from a table, later on the main thread like the real one.
class ScriptedPlaceLookup final : public PlaceLookup::Service {
  public:
    PlaceLookup::SearchResult nextFound = std::optional<PlaceLookup::FoundPlace>();
    std::vector<PlaceLookup::FoundPlace> nextMatches;
    std::optional<PlaceLookup::Place> nextPlace;
    QStringList searched;
    QStringList matched;

    void coordinate(const QString& text, const QObject* context,
                    PlaceLookup::SearchCompletion completion) override {
        searched << text;
        QTimer::singleShot(0, context, [result = nextFound, completion] { completion(result); });
    }
    void matches(const QString& text, const QObject* context,
                 PlaceLookup::MatchesCompletion completion) override {
        matched << text;
        QTimer::singleShot(0, context, [result = nextMatches, completion] { completion(result); });
    }
    void place(GeoCoordinate, const QObject* context,
               PlaceLookup::PlaceCompletion completion) override {
        QTimer::singleShot(0, context, [result = nextPlace, completion] { completion(result); });
    }
    // Like the offline place list once read, when the test asks for it.
    bool answersAtOnce = false;
    std::optional<PlaceLookup::Place> placeAtOnce(GeoCoordinate) override {
        return answersAtOnce ? nextPlace : std::nullopt;
    }
};

// Every window test runs over its own settings: a fixed device position, and an elevation
// service address on loopback that refuses at once, so nothing leaves the machine.
struct WindowTestEnvironment {
    MemorySettingsStore settings;
    ScriptedPlaceLookup places;

    WindowTestEnvironment() {
        settings.setString(QStringLiteral("positionSource"),
                           QStringLiteral("fixed:46.874,-96.768,300"));
        settings.setString(QStringLiteral("elevationLookupBaseAddress"),
                           QStringLiteral("http://127.0.0.1:9"));
        SettingsStore::setStandard(&settings);
        PlaceLookup::setShared(&places);
    }
    ~WindowTestEnvironment() {
        PlaceLookup::setShared(nullptr);
        SettingsStore::setStandard(nullptr);
    }
};

// 2026-12-16, before the 2027 eclipses: the picker selects the next one by default.
inline const Instant windowTestStart = instantFromSecondsSince1970(1797422400);

// The view model over a test's settings and clock, as the application would create it.
inline std::unique_ptr<CorvexaViewModel> makeTestViewModel(SettingsStore& settings, Clock& clock) {
    CorvexaViewModel::Environment environment;
    environment.settings = &settings;
    environment.clock = &clock;
    return std::make_unique<CorvexaViewModel>(std::move(environment));
}
