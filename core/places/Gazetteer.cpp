/*
 * Loads a packed table of places and answers name searches, suggestions while typing and
 * nearest-place lookups from it. Loading goes through fromData, where readSections checks the
 * offsets and indices before buildGrid and foldQualifierNames derive their tables. Later lookups
 * follow those indices without checking again, so that order must hold. The sections are pointers
 * into data_, which therefore must not be changed or reallocated once they are set. Name lookups
 * use the sorted keys, and position lookups use the grid of one-degree cells.
 */
#include "core/places/Gazetteer.h"

#include "core/places/SearchText.h"
#include "core/text/PlaceName.h"

#include <QFile>
#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

using namespace GazetteerFormat;

namespace {

constexpr double earthRadiusKm = 6371.0088;
// About 111.195 km, so a radius of 25 km spans about 0.225 degrees of latitude.
constexpr double kmPerDegree = earthRadiusKm * std::numbers::pi / 180;

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

// Subtracts instead of adding, since offset plus length could wrap round in 32 bits and look
// small. The offset is tested first so that the subtraction cannot wrap either. With a size of 10,
// offset 8 and length 2 fit, but length 3 does not.
bool fits(StringRef ref, std::uint32_t size) {
    return ref.offset <= size && ref.length <= size - ref.offset;
}

// The view points into the key text and needs no terminator. Its comparisons go by unsigned byte
// value, which is the order the index must be sorted in.
std::string_view keyAt(const char* text, const GazetteerKey& key) {
    return {text + key.offset, key.length};
}

// Reads sections one after another out of the file, each starting on a 4-byte boundary.
class SectionReader {
  public:
    SectionReader(const char* data, std::size_t size) : data_(data), size_(size) {}

    // Returns a pointer into the buffer, not a copy. A failure is remembered and makes later calls
    // fail too, so a caller can take several sections and check once at the end.
    template <typename T> const T* take(std::uint64_t count) {
        const std::uint64_t bytes = count * sizeof(T);
        // The count is held against the size as well, so a product that wrapped round cannot pass
        // for a small one. position_ stays at or below size_, which keeps the subtraction from
        // wrapping.
        if (failed_ || count > size_ || bytes > size_ - position_) {
            failed_ = true;
            return nullptr;
        }
        const T* result = reinterpret_cast<const T*>(data_ + position_);
        position_ += bytes;
        // Rounds up to the next multiple of four: 13 becomes 16 and 16 stays. The cap keeps the
        // position inside the buffer when the data ends without padding.
        position_ = std::min<std::uint64_t>(size_, (position_ + 3) / 4 * 4);
        return result;
    }
    // Left-over bytes count as an error too, not just a section that ran past the end.
    bool atEndWithoutError() const { return !failed_ && position_ == size_; }

  private:
    const char* data_;
    std::uint64_t size_;
    std::uint64_t position_ = 0;
    bool failed_ = false;
};

} // namespace

std::optional<Gazetteer> Gazetteer::fromCompressed(const QByteArray& compressed) {
    // qUncompress gives an empty array for data it cannot unpack, so bad input ends here as none.
    QByteArray data = qUncompress(compressed);
    if (data.isEmpty())
        return std::nullopt;
    return fromData(std::move(data));
}

std::optional<Gazetteer> Gazetteer::loadEmbedded() {
    QFile file(QStringLiteral(":/gazetteer/places.dat"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return fromCompressed(file.readAll());
}

std::optional<Gazetteer> Gazetteer::fromData(QByteArray data) {
    // Qt's buffers start on an 8-byte boundary; a slice of one might not, and a fresh copy does.
    if (reinterpret_cast<std::uintptr_t>(data.constData()) % alignof(GazetteerPlace) != 0)
        data = QByteArray(data.constData(), data.size());
    // The copy is checked again, so a buffer that is still misaligned is refused and never read
    // through the struct pointers.
    if (reinterpret_cast<std::uintptr_t>(data.constData()) % alignof(GazetteerPlace) != 0)
        return std::nullopt;
    Gazetteer gazetteer;
    gazetteer.data_ = std::move(data);
    if (!gazetteer.readSections())
        return std::nullopt;
    // Both steps use the pointers and counts set by readSections and index with values it has
    // checked, so they must come after it.
    gazetteer.buildGrid();
    gazetteer.foldQualifierNames();
    return gazetteer;
}

// The take calls must follow the order of the sections in the file, because the reader just moves
// forward. False means that the object must be discarded, since its fields may be partly set.
bool Gazetteer::readSections() {
    // Every section is padded to whole words, so the sections of a sound file fill it exactly.
    const char* base = data_.constData();
    const std::size_t size = std::size_t(data_.size());
    SectionReader reader(base, size);
    const Header* header = reader.take<Header>(1);
    if (!header || std::memcmp(header->magic, magic, sizeof magic) != 0)
        return false;
    strings_ = reader.take<char>(header->stringBytes);
    stringBytes_ = header->stringBytes;
    zones_ = reader.take<StringRef>(header->zoneCount);
    zoneCount_ = header->zoneCount;
    countries_ = reader.take<GazetteerCountry>(header->countryCount);
    countryCount_ = header->countryCount;
    admin1_ = reader.take<GazetteerAdmin1>(header->admin1Count);
    admin1Count_ = header->admin1Count;
    places_ = reader.take<GazetteerPlace>(header->placeCount);
    placeCount_ = header->placeCount;
    keyText_ = reader.take<char>(header->keyBytes);
    keyBytes_ = header->keyBytes;
    keys_ = reader.take<GazetteerKey>(header->keyCount);
    keyCount_ = header->keyCount;
    // Has to come before the loops below: a failed take leaves a null pointer beside a count that
    // may not be zero.
    if (!reader.atEndWithoutError())
        return false;

    for (std::uint32_t i = 0; i < zoneCount_; ++i) {
        if (!fits(zones_[i], stringBytes_))
            return false;
    }
    for (std::uint32_t i = 0; i < countryCount_; ++i) {
        const GazetteerCountry& country = countries_[i];
        // The codes are later read as zero-terminated strings, so the zero at index 3 is what ends
        // the reading.
        if (!fits(country.nameEnglish, stringBytes_) || !fits(country.nameSpanish, stringBytes_) ||
            country.code[3] != 0 || country.code3[3] != 0)
            return false;
    }
    for (std::uint32_t i = 0; i < admin1Count_; ++i) {
        const GazetteerAdmin1& admin1 = admin1_[i];
        if (!fits(admin1.code, stringBytes_) || !fits(admin1.name, stringBytes_) ||
            admin1.country >= countryCount_)
            return false;
    }
    // Checks the indices that entry, placeAt and Query::admits follow later. A place without a
    // first-level division holds noAdmin1 instead of an index, so that value is let through here
    // and must be tested before each use.
    for (std::uint32_t i = 0; i < placeCount_; ++i) {
        const GazetteerPlace& place = places_[i];
        if (!fits(place.name, stringBytes_) || std::abs(place.latitude) > 9'000'000 ||
            std::abs(place.longitude) > 18'000'000 || place.zone >= zoneCount_ ||
            place.country >= countryCount_ ||
            (place.admin1 != noAdmin1 && place.admin1 >= admin1Count_))
            return false;
    }
    for (std::uint32_t i = 0; i < keyCount_; ++i) {
        const GazetteerKey& key = keys_[i];
        if (!fits({key.offset, key.length}, keyBytes_) || key.place >= placeCount_)
            return false;
        // Searches halve the range, so an unsorted index would silently miss names.
        if (i > 0 && keyAt(keyText_, keys_[i - 1]) > keyAt(keyText_, key))
            return false;
    }
    return true;
}

// Groups the place indices by cell with a counting sort. Afterwards the places of cell c are in
// cellPlaces_ from cellStart_[c] up to, but not including, cellStart_[c + 1]. Cells holding 2, 0
// and 1 places give the starts 0, 2, 2, 3.
void Gazetteer::buildGrid() {
    auto cellOf = [](const GazetteerPlace& place) {
        // Rounds down and not towards zero: latitude -0.5 belongs in row 89 and 0.5 in row 90,
        // while truncation would put both in row 90. The clamp keeps values on the outer edge
        // inside the table.
        const int row =
            std::clamp(int(std::floor(place.latitude / unitsPerDegree)) + 90, 0, gridRows - 1);
        const int column =
            std::clamp(int(std::floor(place.longitude / unitsPerDegree)) + 180, 0, gridColumns - 1);
        return row * gridColumns + column;
    };
    // One slot more than there are cells, so that the last cell has an end too. Counts go in one
    // slot late, which lets the running sum turn them into starts.
    cellStart_.assign(gridRows * gridColumns + 1, 0);
    for (std::uint32_t i = 0; i < placeCount_; ++i)
        ++cellStart_[cellOf(places_[i]) + 1];
    for (std::size_t c = 1; c < cellStart_.size(); ++c)
        cellStart_[c] += cellStart_[c - 1];
    cellPlaces_.assign(placeCount_, 0);
    // A separate write position for each cell, so that cellStart_ keeps the starts while the cells
    // are filled.
    std::vector<std::uint32_t> next(cellStart_.begin(), cellStart_.end() - 1);
    for (std::uint32_t i = 0; i < placeCount_; ++i)
        cellPlaces_[next[cellOf(places_[i])]++] = i;
}

// The length counts UTF-8 bytes, not characters. The reference must be one that readSections has
// checked.
QString Gazetteer::text(StringRef ref) const {
    return QString::fromUtf8(strings_ + ref.offset, qsizetype(ref.length));
}

// The division is left out when it repeats the name: New York in New York gives "New York, United
// States". The cap applies to the joined text, so a long one can lose part of its end.
QString GazetteerEntry::qualifiedName() const {
    QStringList parts{name};
    if (!admin1.isEmpty() && admin1 != name)
        parts.append(admin1);
    parts.append(countryName);
    return PlaceName::capped(parts.join(QStringLiteral(", ")));
}

GazetteerEntry Gazetteer::entry(std::size_t index) const {
    GazetteerEntry result;
    // An index past the end gives a default entry instead of reading outside the table.
    if (index >= placeCount_)
        return result;
    const GazetteerPlace& place = places_[index];
    const GazetteerCountry& country = countries_[place.country];
    result.name = PlaceName::capped(text(place.name));
    if (place.admin1 != noAdmin1) {
        result.admin1 = text(admin1_[place.admin1].name);
        result.admin1Code = text(admin1_[place.admin1].code);
    }
    result.countryCode = QString::fromLatin1(country.code);
    result.countryName = text(country.nameEnglish);
    result.latitude = place.latitude / unitsPerDegree;
    result.longitude = place.longitude / unitsPerDegree;
    // Without a known elevation the field keeps its default, so the marker value does not reach
    // callers as a height.
    if (place.elevation != noElevation)
        result.elevationMeters = place.elevation;
    result.population = place.population;
    result.timeZone = text(zones_[place.zone]);
    return result;
}

// Gives indices into the place table, largest population first. The minimum itself is included,
// and the stable sort leaves places of equal population in file order.
std::vector<std::size_t> Gazetteer::largestPlaces(std::uint32_t minimumPopulation) const {
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < placeCount_; ++i) {
        if (places_[i].population >= minimumPopulation)
            indices.push_back(i);
    }
    std::stable_sort(indices.begin(), indices.end(), [this](std::size_t a, std::size_t b) {
        return places_[a].population > places_[b].population;
    });
    return indices;
}

GeoCoordinate Gazetteer::position(std::size_t index) const {
    if (index >= placeCount_)
        return {};
    return {places_[index].latitude / unitsPerDegree, places_[index].longitude / unitsPerDegree};
}

// Folds the names once at load time, because query compares a qualifier with the whole of both
// lists. The entries share their index with countries_ and admin1_. A country can be named by
// either code or by its English or Spanish name.
void Gazetteer::foldQualifierNames() {
    countryFolds_.resize(countryCount_);
    for (std::uint32_t i = 0; i < countryCount_; ++i) {
        const GazetteerCountry& country = countries_[i];
        countryFolds_[i] = {SearchText::fold(QString::fromLatin1(country.code)),
                            SearchText::fold(QString::fromLatin1(country.code3)),
                            SearchText::fold(text(country.nameEnglish)),
                            SearchText::fold(text(country.nameSpanish))};
    }
    admin1Folds_.resize(admin1Count_);
    for (std::uint32_t i = 0; i < admin1Count_; ++i)
        admin1Folds_[i] = {SearchText::fold(text(admin1_[i].name)),
                           SearchText::fold(text(admin1_[i].code))};
}

// Takes the text before the first comma as the name and each later part as a qualifier, so "Paris,
// TX" is the name Paris with one qualifier. A name that folds to nothing gives none.
std::optional<Gazetteer::Query> Gazetteer::query(QStringView text,
                                                 bool lastQualifierIsPrefix) const {
    const QList<QStringView> parts = text.split(QLatin1Char(','));
    Query result;
    result.name = SearchText::fold(parts.front());
    if (result.name.isEmpty())
        return std::nullopt;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray folded = SearchText::fold(parts[i]);
        // An empty part is skipped, so "Paris," finds the same as "Paris".
        if (folded.isEmpty())
            continue;
        // The last part may still be being typed, so it can match by its beginning. In "Paris,
        // Tex," the last part is the empty one, and "Tex" then has to match in full.
        const bool prefix = lastQualifierIsPrefix && i == parts.size() - 1;
        const auto names = [&folded, prefix](const auto& candidates) {
            return std::any_of(candidates.begin(), candidates.end(), [&](const QByteArray& name) {
                return prefix ? name.startsWith(folded) : name == folded;
            });
        };
        // Holds one flag per country and per division, so testing a place takes two lookups and no
        // string comparison. A qualifier that matches nothing leaves them all false and thereby
        // rules out every place.
        Qualifier qualifier;
        qualifier.countries.resize(countryCount_);
        for (std::uint32_t c = 0; c < countryCount_; ++c)
            qualifier.countries[c] = names(countryFolds_[c]);
        qualifier.admin1.resize(admin1Count_);
        for (std::uint32_t a = 0; a < admin1Count_; ++a)
            qualifier.admin1[a] = names(admin1Folds_[a]);
        result.qualifiers.push_back(std::move(qualifier));
    }
    return result;
}

// Each qualifier must match the country or the division of the place. Without qualifiers the test
// is true for any place.
bool Gazetteer::Query::admits(const GazetteerPlace& place) const {
    return std::all_of(qualifiers.begin(), qualifiers.end(), [&place](const Qualifier& q) {
        return q.countries[place.country] || (place.admin1 != noAdmin1 && q.admin1[place.admin1]);
    });
}

// Returns a half-open range of keys, empty when nothing matches. A text sorts directly before its
// own extensions, so the matches lie together. Among "san", "san jose", "santa" and "sao", the
// prefix "san" covers the first three and the exact name just the first.
std::pair<const GazetteerKey*, const GazetteerKey*> Gazetteer::keysFrom(const QByteArray& name,
                                                                        bool prefix) const {
    const std::string_view wanted(name.constData(), std::size_t(name.size()));
    const GazetteerKey* first =
        std::lower_bound(keys_, keys_ + keyCount_, wanted, [this](const GazetteerKey& key, auto v) {
            return keyAt(keyText_, key) < v;
        });
    const GazetteerKey* last = first;
    while (last != keys_ + keyCount_ &&
           (prefix ? keyAt(keyText_, *last).starts_with(wanted) : keyAt(keyText_, *last) == wanted))
        ++last;
    return {first, last};
}

std::optional<std::size_t> Gazetteer::search(QStringView text) const {
    const std::optional<Query> wanted = query(text, false);
    if (!wanted)
        return std::nullopt;
    const auto [first, last] = keysFrom(wanted->name, false);
    std::optional<std::size_t> best;
    for (const GazetteerKey* key = first; key != last; ++key) {
        const GazetteerPlace& place = places_[key->place];
        // Skips places that cannot beat the best so far before testing qualifiers. The larger
        // population wins, and on equal population the lower index.
        if (best && (place.population < places_[*best].population ||
                     (place.population == places_[*best].population && key->place > *best)))
            continue;
        if (wanted->admits(place))
            best = key->place;
    }
    return best;
}

std::vector<std::size_t> Gazetteer::matches(QStringView text, std::size_t limit) const {
    const std::optional<Query> wanted = query(text, true);
    // A limit of zero must end here, because entersAt would otherwise call back() on an empty
    // list.
    if (!wanted || limit == 0)
        return {};
    // Smaller is better: the name itself, then names beginning with it (the place's own name
    // before its other names, so that "vall" offers Vallejo before a city once called
    // "Valle de México"); in each, the larger place, then file order.
    enum class Fit : std::uint8_t { exact, ownNameBegins, otherNameBegins };
    struct Ranked {
        Fit fit;
        std::uint32_t population;
        std::uint32_t place;
        bool operator<(const Ranked& other) const {
            // The kind of match outranks size: an exact match with 100 inhabitants comes before a
            // mere beginning with a million.
            if (fit != other.fit)
                return fit < other.fit;
            if (population != other.population)
                return population > other.population;
            return place < other.place;
        }
    };
    // Tells whether a candidate would change the list. It does not when the list is full and the
    // candidate is no better than the last, or when the same place is already there with an equal
    // or better rank.
    const auto entersAt = [&](const std::vector<Ranked>& best, const Ranked& candidate) {
        if (best.size() == limit && !(candidate < best.back()))
            return false;
        const auto same = std::find_if(best.begin(), best.end(),
                                       [&](const Ranked& r) { return r.place == candidate.place; });
        return same == best.end() || candidate < *same;
    };
    std::vector<Ranked> best; // at most `limit`, each place once, in order
    const auto [first, last] = keysFrom(wanted->name, true);
    for (const GazetteerKey* key = first; key != last; ++key) {
        const GazetteerPlace& place = places_[key->place];
        // Keys in this range all begin with the wanted name, so equal length means equal text.
        const bool exact = key->length == std::uint32_t(wanted->name.size());
        // Assumes the better of the two kinds of beginning at first. A candidate that fails even
        // so can be dropped without folding its name.
        Ranked candidate{exact ? Fit::exact : Fit::ownNameBegins, place.population, key->place};
        if (!entersAt(best, candidate) || !wanted->admits(place))
            continue;
        if (!exact && !SearchText::fold(this->text(place.name)).startsWith(wanted->name)) {
            // The lower rank may no longer be good enough, hence the second test.
            candidate.fit = Fit::otherNameBegins;
            if (!entersAt(best, candidate))
                continue;
        }
        // A place can have several keys, so its earlier and worse entry goes before the better one
        // is inserted.
        std::erase_if(best, [&](const Ranked& r) { return r.place == candidate.place; });
        best.insert(std::upper_bound(best.begin(), best.end(), candidate), candidate);
        if (best.size() > limit)
            best.pop_back();
    }
    std::vector<std::size_t> result;
    for (const Ranked& r : best)
        result.push_back(r.place);
    return result;
}

// Haversine distance on a sphere, from degrees to kilometres. Longitudes need no wrapping, because
// the squared sine repeats every 360 degrees: 179 and -179 count as 2 degrees apart.
double Gazetteer::distanceKm(double latitude1, double longitude1, double latitude2,
                             double longitude2) {
    const double dLatitude = radians(latitude2 - latitude1);
    const double dLongitude = radians(longitude2 - longitude1);
    const double a = std::pow(std::sin(dLatitude / 2), 2) +
                     std::cos(radians(latitude1)) * std::cos(radians(latitude2)) *
                         std::pow(std::sin(dLongitude / 2), 2);
    // Rounding can lift the root just above 1 for opposite points, and asin would then give NaN.
    return 2 * earthRadiusKm * std::asin(std::min(1.0, std::sqrt(a)));
}

std::optional<Gazetteer::Nearest> Gazetteer::nearest(double latitude, double longitude,
                                                     double maxKm) const {
    // Written as a negation so that a NaN radius is refused along with negative ones. An infinite
    // radius passes and is capped below.
    if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::abs(latitude) > 90 ||
        !(maxKm >= 0) || placeCount_ == 0)
        return std::nullopt;
    // Brings any finite longitude into -180 to 180, so 190 becomes -170.
    longitude = std::remainder(longitude, 360.0);
    constexpr double halfCircumferenceKm = earthRadiusKm * std::numbers::pi;
    // No two points are farther apart than about 20015 km, and a finite maximum guarantees that
    // the doubling ends.
    maxKm = std::min(maxKm, halfCircumferenceKm);

    // Scan ever larger boxes around the position. Once the best locality found lies within the
    // radius of the box, no locality outside the box can be nearer.
    std::optional<Nearest> best;
    // With a maximum of 60 km the radii are 25, 50 and 60.
    for (double radiusKm = std::min(25.0, maxKm);; radiusKm = std::min(radiusKm * 2, maxKm)) {
        const double radiusDegrees = radiusKm / kmPerDegree;
        const int firstRow = std::max(0, int(std::floor(latitude - radiusDegrees)) + 90);
        const int lastRow = std::min(gridRows - 1, int(std::floor(latitude + radiusDegrees)) + 90);
        // The widest longitude span of a circle of that radius; the whole row near a pole.
        const double sinRadius = std::sin(radians(radiusDegrees));
        const double cosLatitude = std::cos(radians(latitude));
        // Near a pole the circle reaches all longitudes, and the quotient below could leave the
        // range of asin.
        const bool wholeRows = latitude + radiusDegrees >= 90 || latitude - radiusDegrees <= -90 ||
                               sinRadius >= cosLatitude;
        // Degrees of longitude shrink towards the poles: at latitude 60 a radius of 25 km needs
        // about 0.45 degrees to either side, twice the span in latitude.
        const double spanDegrees =
            wholeRows ? 180 : std::asin(sinRadius / cosLatitude) * 180 / std::numbers::pi;
        // Can be negative or run past the last column when the box crosses the 180th meridian. The
        // loop wraps it, so column -1 becomes the last one.
        int firstColumn = int(std::floor(longitude - spanDegrees)) + 180;
        int columnCount = int(std::floor(longitude + spanDegrees)) + 180 - firstColumn + 1;
        // Caps the span at one full turn, so that no cell is visited twice.
        if (columnCount >= gridColumns) {
            firstColumn = 0;
            columnCount = gridColumns;
        }
        best.reset();
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int step = 0; step < columnCount; ++step) {
                const int column = ((firstColumn + step) % gridColumns + gridColumns) % gridColumns;
                const int cell = row * gridColumns + column;
                for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
                    const GazetteerPlace& place = places_[cellPlaces_[i]];
                    const double distance =
                        distanceKm(latitude, longitude, place.latitude / unitsPerDegree,
                                   place.longitude / unitsPerDegree);
                    if (!best || distance < best->distanceKm ||
                        (distance == best->distanceKm && cellPlaces_[i] < best->index))
                        best = Nearest{cellPlaces_[i], distance};
                }
            }
        }
        // A place in a corner of the box can be farther away than the radius. With a best of 30 km
        // at radius 25, one at 26 km may still lie outside the box, so the search widens first.
        if (best && best->distanceKm <= radiusKm)
            return best->distanceKm <= maxKm ? best : std::nullopt;
        // The largest allowed radius has been scanned and nothing lies within it.
        if (radiusKm >= maxKm)
            return std::nullopt;
    }
}

// Searches within zoneRadiusKm and adds the name when the place is also within nameRadiusKm. A
// position farther out can thus get a time zone without a name.
std::optional<PlaceLookup::Place> Gazetteer::placeAt(GeoCoordinate position) const {
    const std::optional<Nearest> found =
        nearest(position.latitude, position.longitude, zoneRadiusKm);
    if (!found)
        return std::nullopt;
    const GazetteerPlace& place = places_[found->index];
    PlaceLookup::Place result;
    if (found->distanceKm <= nameRadiusKm)
        result.name = PlaceName::capped(text(place.name));
    const QByteArray zone = text(zones_[place.zone]).toUtf8();
    // The zone is left unset when the system does not know its identifier. If there is no name
    // either, the answer is none.
    if (QTimeZone::isTimeZoneIdAvailable(zone))
        result.timeZone = QTimeZone(zone);
    if (!result.name && !result.timeZone)
        return std::nullopt;
    return result;
}
