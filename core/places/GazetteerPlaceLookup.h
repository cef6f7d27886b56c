#pragma once

#include "core/places/NominatimSearch.h"
#include "core/places/PlaceLookup.h"
#include "core/places/SharedGazetteer.h"

#include <QObject>

class SettingsStore;

// Place search over the offline gazetteer; names it lacks go to the online search when one is
// set up in the settings. Answers on the main thread, never inside the call.
class GazetteerPlaceLookup final : public QObject, public PlaceLookup::Service {
  public:
    // Over the shared gazetteer from the resources and SettingsStore::standard().
    GazetteerPlaceLookup();
    // Over a given gazetteer (null: one that could not be read) and settings store; for tests.
    GazetteerPlaceLookup(SharedGazetteer::Handle gazetteer, SettingsStore& settings,
                         NominatimSearch::Clock clock = {},
                         NominatimSearch::Schedule schedule = {});

    void coordinate(const QString& text, const QObject* context,
                    PlaceLookup::SearchCompletion completion) override;
    void matches(const QString& text, const QObject* context,
                 PlaceLookup::MatchesCompletion completion) override;
    void place(GeoCoordinate position, const QObject* context,
               PlaceLookup::PlaceCompletion completion) override;
    // Answers once the gazetteer has been read.
    std::optional<PlaceLookup::Place> placeAtOnce(GeoCoordinate position) override;

  private:
    void withGazetteer(const QObject* context,
                       std::function<void(const SharedGazetteer::Handle&)> then);
    SettingsStore& settings() const;

    bool fixed_ = false;
    SharedGazetteer::Handle gazetteer_;
    SettingsStore* settings_ = nullptr;
    NominatimSearch* online_;
};
