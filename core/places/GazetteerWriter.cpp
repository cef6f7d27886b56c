/*
 * Serialises plain country, division and place records into the uncompressed gazetteer file. The
 * tables are built in order of dependence: divisions refer to countries by index, places to
 * countries, divisions and zones, and search keys to places. Text met on the way goes into one
 * shared string table, so the header and the output can only be produced once every record exists.
 * The sections are then appended in the order the format lays down.
 */
#include "core/places/GazetteerWriter.h"

#include "core/places/GazetteerFormat.h"
#include "core/places/SearchText.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

using namespace GazetteerFormat;

namespace {

// Collects the strings section, storing each distinct text once.
class StringTable {
  public:
    // Offsets and lengths count UTF-8 bytes, not characters. Adding "Spain" and then "España" to
    // an empty table gives {0, 5} and {5, 7}, as ñ takes two bytes; adding "Spain" again returns
    // {0, 5} and appends nothing.
    StringRef add(const QString& text) {
        const QByteArray bytes = text.toUtf8();
        if (auto found = refs_.find(bytes); found != refs_.end())
            return *found;
        const StringRef ref{std::uint32_t(bytes_.size()), std::uint32_t(bytes.size())};
        bytes_ += bytes;
        refs_.insert(bytes, ref);
        return ref;
    }
    const QByteArray& bytes() const { return bytes_; }

  private:
    QByteArray bytes_;
    QHash<QByteArray, StringRef> refs_;
};

// Copies the records byte for byte and pads with zeros to the next multiple of four, so the next
// section starts aligned. Only text sections need padding, and the header keeps their unpadded
// size: 5 bytes of text are followed by 3 zeros but counted as 5.
template <typename T> void append(QByteArray& out, const T* records, std::size_t count) {
    out.append(reinterpret_cast<const char*>(records), qsizetype(count * sizeof(T)));
    while (out.size() % 4 != 0)
        out.append('\0');
}

// At most three characters are copied over a zeroed field, so the fourth byte stays zero.
void copyCode(char (&target)[4], const QString& code) {
    std::memset(target, 0, sizeof target);
    const QByteArray latin = code.toLatin1().left(3);
    std::memcpy(target, latin.constData(), std::size_t(latin.size()));
}

} // namespace

namespace GazetteerWriter {

QByteArray write(const Source& source) {
    StringTable strings;

    std::vector<GazetteerCountry> countries;
    QHash<QString, std::uint32_t> countryIndex;
    auto addCountry = [&](const Country& country) {
        GazetteerCountry record{};
        copyCode(record.code, country.code.left(2));
        copyCode(record.code3, country.code3);
        record.nameEnglish = strings.add(country.nameEnglish);
        record.nameSpanish = strings.add(country.nameSpanish);
        // The index is the record's position, so it has to be taken before the push. If a code is
        // listed twice, divisions and places refer to the later record.
        countryIndex.insert(country.code, std::uint32_t(countries.size()));
        countries.push_back(record);
    };
    for (const Country& country : source.countries)
        addCountry(country);
    // Runs before the divisions are read, so that divisions of a country known only from its
    // places are kept too. The first place of such a country adds it, and later ones find it in
    // the index.
    for (const Place& place : source.places) {
        if (!countryIndex.contains(place.countryCode))
            addCountry({place.countryCode, {}, place.countryCode, place.countryCode});
    }

    std::vector<GazetteerAdmin1> admin1;
    QHash<QString, std::uint32_t> admin1Index; // "US.MN"
    for (const Admin1& division : source.admin1) {
        // A division must point to a country record, so one whose country is neither listed nor
        // used by a place is left out.
        if (!countryIndex.contains(division.countryCode))
            continue;
        // The country is part of the key because division codes such as "07" are unique only
        // within a country.
        admin1Index.insert(division.countryCode + '.' + division.code,
                           std::uint32_t(admin1.size()));
        admin1.push_back({strings.add(division.code), strings.add(division.name),
                          countryIndex.value(division.countryCode)});
    }

    std::vector<StringRef> zones;
    QHash<QString, std::uint16_t> zoneIndex;
    std::vector<GazetteerPlace> places;
    struct PendingKey {
        QByteArray text;
        std::uint32_t place;
    };
    std::vector<PendingKey> pendingKeys;
    for (const Place& place : source.places) {
        if (!zoneIndex.contains(place.timeZone)) {
            zoneIndex.insert(place.timeZone, std::uint16_t(zones.size()));
            zones.push_back(strings.add(place.timeZone));
        }
        GazetteerPlace record{};
        // Rounds instead of truncating, since a product such as 46.87386 * 1e5 can land just below
        // the whole number 4687386 in binary.
        record.latitude = std::int32_t(std::lround(place.latitude * unitsPerDegree));
        record.longitude = std::int32_t(std::lround(place.longitude * unitsPerDegree));
        record.name = strings.add(place.name);
        record.population = place.population;
        record.admin1 = admin1Index.value(place.countryCode + '.' + place.admin1Code, noAdmin1);
        record.zone = zoneIndex.value(place.timeZone);
        record.country = std::uint16_t(countryIndex.value(place.countryCode));
        // The limit keeps the value within 16 bits and clear of noElevation, the lowest 16-bit
        // value. Anything beyond it is stored as unknown, while 0 is kept as a real elevation.
        record.elevation = place.elevationMeters && std::abs(*place.elevationMeters) <= 20'000
                               ? std::int16_t(*place.elevationMeters)
                               : noElevation;
        const auto index = std::uint32_t(places.size());
        places.push_back(record);

        // A set, because several names of a place often fold to the same text and need only one
        // key.
        QSet<QByteArray> keys;
        keys.insert(SearchText::fold(place.name));
        for (const QString& name : place.searchNames)
            keys.insert(SearchText::fold(name));
        // A name that folds to nothing would give an empty key, which is a prefix of every search
        // text. A place left without keys can still be found by position.
        keys.remove(QByteArray());
        for (const QByteArray& key : keys)
            pendingKeys.push_back({key, index});
    }

    // string_view compares bytes as unsigned values, which is the byte order the format requires.
    // Ties go by place index, and as no text and place pair occurs twice, the result does not
    // depend on the set's iteration order.
    std::sort(pendingKeys.begin(), pendingKeys.end(), [](const PendingKey& a, const PendingKey& b) {
        const std::string_view left(a.text.constData(), std::size_t(a.text.size()));
        const std::string_view right(b.text.constData(), std::size_t(b.text.size()));
        return left != right ? left < right : a.place < b.place;
    });
    QByteArray keyText;
    std::vector<GazetteerKey> keys;
    keys.reserve(pendingKeys.size());
    // Sorting has put equal texts side by side, so comparing with the previous one is enough.
    // "leon" for places 2 and 5 and "lima" for 7 give the key text "leonlima" and the keys {0, 4,
    // 2}, {0, 4, 5} and {4, 4, 7}.
    for (std::size_t i = 0; i < pendingKeys.size(); ++i) {
        // Equal texts share one copy in the key text.
        if (i == 0 || pendingKeys[i].text != pendingKeys[i - 1].text) {
            keys.push_back({std::uint32_t(keyText.size()),
                            std::uint32_t(pendingKeys[i].text.size()), pendingKeys[i].place});
            keyText += pendingKeys[i].text;
        } else {
            GazetteerKey key = keys.back();
            key.place = pendingKeys[i].place;
            keys.push_back(key);
        }
    }

    Header header{};
    std::memcpy(header.magic, magic, sizeof magic);
    header.stringBytes = std::uint32_t(strings.bytes().size());
    header.zoneCount = std::uint32_t(zones.size());
    header.countryCount = std::uint32_t(countries.size());
    header.admin1Count = std::uint32_t(admin1.size());
    header.placeCount = std::uint32_t(places.size());
    header.keyBytes = std::uint32_t(keyText.size());
    header.keyCount = std::uint32_t(keys.size());

    // The header holds counts but no section offsets, so a reader can locate a section only by
    // adding up the padded sizes before it. Changing this order changes the format.
    QByteArray out;
    append(out, &header, 1);
    append(out, strings.bytes().constData(), std::size_t(strings.bytes().size()));
    append(out, zones.data(), zones.size());
    append(out, countries.data(), countries.size());
    append(out, admin1.data(), admin1.size());
    append(out, places.data(), places.size());
    append(out, keyText.constData(), std::size_t(keyText.size()));
    append(out, keys.data(), keys.size());
    return out;
}

} // namespace GazetteerWriter
