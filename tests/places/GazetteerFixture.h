#pragma once

#include "core/places/Gazetteer.h"
#include "core/places/GazetteerWriter.h"

// A handful of places chosen to trip the search and the nearest-place rules: two Moorheads
// where the wrong one is larger, accented and alternate names, a coast, the date line.
inline GazetteerWriter::Source fixtureSource() {
    GazetteerWriter::Source source;
    source.countries = {{"US", "USA", "United States", "Estados Unidos"},
                        {"FR", "FRA", "France", "Francia"},
                        {"FJ", "FJI", "Fiji", "Fiyi"}};
    source.admin1 = {{"US", "MN", "Minnesota"},
                     {"US", "MS", "Mississippi"},
                     {"US", "NY", "New York"},
                     {"FR", "84", "Auvergne-Rhône-Alpes"}};
    source.places = {
        {"Moorhead", {}, 33.45012, -90.50564, "US", "MS", 90000, 35, "America/Chicago"},
        {"Moorhead",
         {"City of Moorhead"},
         46.87386,
         -96.76951,
         "US",
         "MN",
         43864,
         276,
         "America/Chicago"},
        {"New York City",
         {"New York", "Nueva York"},
         40.71427,
         -74.00597,
         "US",
         "NY",
         8175133,
         10,
         "America/New_York"},
        {"Saint-Étienne",
         {"Saint-Etienne"},
         45.43389,
         4.39,
         "FR",
         "84",
         171483,
         std::nullopt,
         "Europe/Paris"},
        {"Lyon", {}, 45.74846, 4.84671, "FR", "84", 472317, 175, "Europe/Paris"},
        {"Labasa", {}, -16.41667, 179.38333, "FJ", "", 27949, 5, "Pacific/Fiji"},
        // Same name and population as the Lyon above: the first one listed wins.
        {"Lyon", {}, 45.0, 5.0, "FR", "84", 472317, 200, "Europe/Paris"},
    };
    return source;
}

inline Gazetteer fixtureGazetteer() {
    return *Gazetteer::fromData(GazetteerWriter::write(fixtureSource()));
}
