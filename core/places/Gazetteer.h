#pragma once

#include "core/places/GazetteerFormat.h"
#include "core/places/PlaceLookup.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// One locality of the gazetteer, as searches hand it out.
struct GazetteerEntry {
    QString name;
    QString admin1;       // first-level division ("Minnesota"); empty when unknown
    QString admin1Code;   // GeoNames' code inside the country ("MN"); empty when unknown
    QString countryCode;  // ISO 3166 alpha-2
    QString countryName;  // in English
    double latitude = 0;  // degrees, north positive, to 1e-5
    double longitude = 0; // degrees, east positive, to 1e-5
    std::optional<int> elevationMeters; // GeoNames' elevation, else its terrain model value
    std::uint32_t population = 0;
    QString timeZone; // IANA name ("America/Chicago")

    // "Valladolid, Castile and León, Spain": the name, its division (unless the same) and its
    // country, as searches show and name a place; at most PlaceName::maximumLength characters.
    QString qualifiedName() const;
};

// The offline list of the world's localities with 1000 or more inhabitants (GeoNames), read
// from the file that tools/gazetteer writes (see GazetteerFormat.h). Immutable once read, so
// one instance serves every thread.
//
// Distances are great-circle distances on a sphere of radius 6371.0088 km (the mean Earth
// radius); at the 50 km and 500 km limits that differs from the ellipsoid by well under 1 %.
class Gazetteer {
  public:
    // The file as shipped (qCompress'd). None when it is damaged in any way.
    static std::optional<Gazetteer> fromCompressed(const QByteArray& compressed);
    // The uncompressed file. None when it is damaged in any way.
    static std::optional<Gazetteer> fromData(QByteArray data);
    // The file embedded in the resources (":/gazetteer/places.dat").
    static std::optional<Gazetteer> loadEmbedded();

    std::size_t size() const { return placeCount_; }
    GazetteerEntry entry(std::size_t index) const;

    // The locality a search text names, the most populous when several do (then the first in
    // the file). "Moorhead, Minnesota": the text before the first comma is the name, each part
    // after a comma must be the place's first-level division (name or code) or its country
    // (code, or name in English or Spanish). Case, accents and punctuation are ignored, and
    // every Latin-script alternate name counts ("Nueva York").
    std::optional<std::size_t> search(QStringView text) const;

    // The places a search text may mean while it is being typed, at most `limit`, best first:
    // those of exactly that name, then those whose name begins with it, each group larger
    // places first (then file order). The parts after commas narrow as in search(), except that
    // the last may be the beginning of a division or country ("Valladolid, Sp"). Each place at
    // most once. Empty for a text without a name.
    std::vector<std::size_t> matches(QStringView text, std::size_t limit) const;
    // How many matches a search offers to choose from.
    static constexpr std::size_t suggestionCount = 8;

    struct Nearest {
        std::size_t index = 0;
        double distanceKm = 0;
    };
    // The locality nearest to a position (degrees), when one lies within maxKm. None for a
    // position that is not finite or outside ±90° latitude.
    std::optional<Nearest> nearest(double latitude, double longitude, double maxKm) const;

    // The localities of at least `minimumPopulation` inhabitants, the most populous first (then
    // in the file's order): for maps that name the larger places. Reads no names.
    std::vector<std::size_t> largestPlaces(std::uint32_t minimumPopulation) const;
    // Where a locality lies, without reading anything else of it.
    GeoCoordinate position(std::size_t index) const;

    // Within this distance a locality names the place.
    static constexpr double nameRadiusKm = 50;
    // Within this distance a locality gives its time zone (so a ship off a coast still gets one).
    static constexpr double zoneRadiusKm = 500;
    // Name and time zone of a position by those two radii; none beyond both. A zone unknown to
    // this system's time-zone database is left out.
    std::optional<PlaceLookup::Place> placeAt(GeoCoordinate position) const;

    static double distanceKm(double latitude1, double longitude1, double latitude2,
                             double longitude2);

  private:
    Gazetteer() = default;
    // Which countries and first-level divisions one part after a comma names.
    struct Qualifier {
        std::vector<bool> countries;
        std::vector<bool> admin1;
    };
    // A search text: the folded name, and what each part after a comma admits.
    struct Query {
        QByteArray name;
        std::vector<Qualifier> qualifiers;
        bool admits(const GazetteerFormat::GazetteerPlace& place) const;
    };

    bool readSections();
    void buildGrid();
    void foldQualifierNames();
    QString text(GazetteerFormat::StringRef ref) const;
    std::optional<Query> query(QStringView text, bool lastQualifierIsPrefix) const;
    // The index keys equal to a folded name, or beginning with it.
    std::pair<const GazetteerFormat::GazetteerKey*, const GazetteerFormat::GazetteerKey*>
    keysFrom(const QByteArray& name, bool prefix) const;

    // The whole uncompressed file, 4-byte aligned so that its records can be read in place.
    // Only ever read, so copies share one buffer and the pointers below stay valid in each.
    QByteArray data_;
    const char* strings_ = nullptr;
    std::uint32_t stringBytes_ = 0;
    const GazetteerFormat::StringRef* zones_ = nullptr;
    std::uint32_t zoneCount_ = 0;
    const GazetteerFormat::GazetteerCountry* countries_ = nullptr;
    std::uint32_t countryCount_ = 0;
    const GazetteerFormat::GazetteerAdmin1* admin1_ = nullptr;
    std::uint32_t admin1Count_ = 0;
    const GazetteerFormat::GazetteerPlace* places_ = nullptr;
    std::uint32_t placeCount_ = 0;
    const char* keyText_ = nullptr;
    std::uint32_t keyBytes_ = 0;
    const GazetteerFormat::GazetteerKey* keys_ = nullptr;
    std::uint32_t keyCount_ = 0;

    // One-degree cells, row = latitude + 90, column = longitude + 180; the places of cell c are
    // cellPlaces_[cellStart_[c] .. cellStart_[c + 1]).
    static constexpr int gridRows = 180;
    static constexpr int gridColumns = 360;
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellPlaces_;

    // The folded names a qualifier is compared with: each country's two codes and its English
    // and Spanish names, each division's name and code.
    std::vector<std::array<QByteArray, 4>> countryFolds_;
    std::vector<std::array<QByteArray, 2>> admin1Folds_;
};
