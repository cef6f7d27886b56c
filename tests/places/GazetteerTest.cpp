/*
 * Checks a place list built from a small fixture: text search, ranked matches, entry fields,
 * lookup by coordinates, great-circle distance and the refusal of altered binary data. Searches
 * give back indices, which entry() turns into readable fields, so expectations do not depend on
 * positions in the list. The last test loads the embedded list instead and asks for well-known
 * places. No state is shared: each test that needs a list builds or loads its own.
 */
#include "GazetteerFixture.h"

#include "core/places/GazetteerFormat.h"

#include <QFile>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Joins the name and the division code so that places of one name can be told apart, as in
// "Moorhead, MN" and "Moorhead, MS". Without a division code the result ends in a comma and a
// space, hence the expected "Labasa, ". A miss becomes "(none)", so one table can hold hits and
// misses.
QString searchName(const Gazetteer& gazetteer, const QString& text) {
    const std::optional<std::size_t> found = gazetteer.search(text);
    if (!found)
        return QStringLiteral("(none)");
    const GazetteerEntry entry = gazetteer.entry(*found);
    return entry.name + QStringLiteral(", ") + entry.admin1Code;
}

} // namespace

TEST(Gazetteer, SearchNarrowsByDivisionAndCountryAndIgnoresCaseAndAccents) {
    const Gazetteer gazetteer = fixtureGazetteer();
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Moorhead", "Moorhead, MS"}, // the larger one without a qualifier
        {"Moorhead, Minnesota", "Moorhead, MN"},
        {"moorhead,mn", "Moorhead, MN"},
        {"Moorhead, Minnesota, US", "Moorhead, MN"},
        {"Moorhead, Mississippi, Estados Unidos", "Moorhead, MS"},
        {"City of Moorhead", "Moorhead, MN"},
        {"Moorhead, Texas", "(none)"},
        {"Moorhead, France", "(none)"},
        {"Moorhead, MN, France", "(none)"},
        {"Nueva York", "New York City, NY"},
        {"new york, usa", "New York City, NY"},
        {"SAINT ETIENNE, auvergne rhone alpes", "Saint-Étienne, 84"},
        {"Saint-Étienne, Francia", "Saint-Étienne, 84"},
        {"Labasa, Fiyi", "Labasa, "},
        {"Labasa, ", "Labasa, "},
        {"", "(none)"},
        {" , Minnesota", "(none)"},
        {"Springfield", "(none)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(searchName(gazetteer, QString::fromUtf8(c.text)), QString::fromUtf8(c.expected))
            << c.text;

    // Equal populations: the first listed.
    const GazetteerEntry lyon = gazetteer.entry(*gazetteer.search(u"Lyon"));
    // Name, division and country are the same for both places called Lyon, so the elevation is
    // what shows which one was chosen.
    EXPECT_EQ(lyon.elevationMeters, 175);
}

TEST(Gazetteer, MatchesOfferExactNamesThenBeginningsLargerPlacesFirstEachOnce) {
    const Gazetteer gazetteer = fixtureGazetteer();
    // Joins the matches in the order given, so a single comparison covers order, count and
    // repeats. The default limit of 8 is above the longest result expected here, two places, so
    // cutting off is tested only where a limit is passed.
    const auto names = [&gazetteer](const char* text, std::size_t limit = 8) {
        QStringList found;
        for (const std::size_t index : gazetteer.matches(QString::fromUtf8(text), limit))
            found << gazetteer.entry(index).qualifiedName();
        return found.join(QStringLiteral(" | ")).toStdString();
    };
    // Both Moorheads, the larger first; the first match is the one search() gives.
    EXPECT_EQ(names("Moorhead"),
              "Moorhead, Mississippi, United States | Moorhead, Minnesota, United States");
    // The limit applies after ranking: the larger Moorhead has to be the one that stays.
    EXPECT_EQ(names("Moorhead", 1), "Moorhead, Mississippi, United States");
    // The start of a name, and of a division or country after the comma.
    EXPECT_EQ(names("moor, min"), "Moorhead, Minnesota, United States");
    // "Estados" begins a Spanish name of the country, yet the results show its English name: other
    // names serve for finding, not for display.
    EXPECT_EQ(names("Moorhead, Estados"),
              "Moorhead, Mississippi, United States | Moorhead, Minnesota, United States");
    // Every qualifier has to fit. Minnesota does, but "Fr" does not begin a name of its country,
    // so nothing is left.
    EXPECT_EQ(names("Moorhead, Minnesota, Fr"), "");
    // A place's own name before its other names; New York City once, though two names begin so.
    EXPECT_EQ(names("New"), "New York City, New York, United States");
    // "Once" is counted by place and not by text: these are two places whose qualified names
    // happen to be equal.
    EXPECT_EQ(names("ly"), "Lyon, Auvergne-Rhône-Alpes, France | Lyon, Auvergne-Rhône-Alpes, "
                           "France");
    // Found through its other name "City of Moorhead". New York City is not offered, because only
    // the beginning of a name counts, not a later word.
    EXPECT_EQ(names("City"), "Moorhead, Minnesota, United States");
    EXPECT_EQ(names(""), "");
    EXPECT_EQ(names("Springfield"), "");
}

TEST(Gazetteer, EntryCarriesEveryField) {
    const Gazetteer gazetteer = fixtureGazetteer();
    const GazetteerEntry moorhead = gazetteer.entry(*gazetteer.search(u"Moorhead, MN"));
    EXPECT_EQ(moorhead.name, "Moorhead");
    EXPECT_EQ(moorhead.admin1, "Minnesota");
    EXPECT_EQ(moorhead.countryCode, "US");
    EXPECT_EQ(moorhead.countryName, "United States");
    // Compared without a tolerance, so the stored form has to give back exactly the double that
    // the literal stands for.
    EXPECT_EQ(moorhead.latitude, 46.87386);
    EXPECT_EQ(moorhead.longitude, -96.76951);
    EXPECT_EQ(moorhead.elevationMeters, 276);
    EXPECT_EQ(moorhead.population, 43864u);
    EXPECT_EQ(moorhead.timeZone, "America/Chicago");

    const GazetteerEntry etienne = gazetteer.entry(*gazetteer.search(u"Saint-Étienne"));
    // A place without an elevation gives nullopt and not 0, which would be a real height.
    EXPECT_EQ(etienne.elevationMeters, std::nullopt);
    EXPECT_EQ(gazetteer.entry(*gazetteer.search(u"Labasa")).admin1, QString());
}

TEST(Gazetteer, PlaceAtNamesWithin50KmAndGivesTheZoneWithin500Km) {
    const Gazetteer gazetteer = fixtureGazetteer();
    const QTimeZone newYork("America/New_York");
    const QTimeZone fiji("Pacific/Fiji");
    // At latitude -16.4, from -179.9 to 179.38333 is 0.717° across the date line, about 76 km: too
    // far for the name, near enough for the zone. 179.38333 - 360 is the same meridian one turn
    // further west, so longitudes below -180 are accepted too. NaN compares false with everything,
    // so a test for "below -90 or above 90" alone would let it through.
    const struct {
        double latitude, longitude;
        std::optional<PlaceLookup::Place> expected;
    } cases[] = {
        {40.71427, -74.00597, PlaceLookup::Place{"New York City", newYork}},
        {40.9, -73.7, PlaceLookup::Place{"New York City", newYork}}, // about 30 km away
        {39.5, -71.0, PlaceLookup::Place{std::nullopt, newYork}},    // at sea, 290 km out
        {35.0, -65.0, std::nullopt},                                 // 950 km out
        {-16.4, -179.9, PlaceLookup::Place{std::nullopt, fiji}},     // across the date line
        {-16.41667, 179.38333 - 360, PlaceLookup::Place{"Labasa", fiji}},
        {90.0, 0.0, std::nullopt},
        {-90.0, 0.0, std::nullopt},
        {91.0, 0.0, std::nullopt},
        {std::nan(""), 0.0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gazetteer.placeAt({c.latitude, c.longitude}), c.expected)
            << c.latitude << ", " << c.longitude;
}

TEST(Gazetteer, NearestFindsTheTrueNearestAtAnyDistance) {
    const Gazetteer gazetteer = fixtureGazetteer();
    // Between Lyon and Saint-Étienne, nearer to Saint-Étienne.
    const auto nearest = gazetteer.nearest(45.5, 4.45, 1000);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(gazetteer.entry(nearest->index).name, "Saint-Étienne");
    // The reported distance must agree with distanceKm() to a millionth of a metre, so the search
    // may not return an approximation that it used for ranking.
    EXPECT_NEAR(nearest->distanceKm, Gazetteer::distanceKm(45.5, 4.45, 45.43389, 4.39), 1e-9);

    // From the North Pole the nearest of the fixture is Moorhead, Minnesota (43.1° away).
    const auto fromPole = gazetteer.nearest(90, 0, std::numeric_limits<double>::infinity());
    ASSERT_TRUE(fromPole);
    EXPECT_EQ(gazetteer.entry(fromPole->index).admin1Code, "MN");
    // One degree of a great circle is 111.195 km, so 43.126° make about 4795 km. That is also why
    // the limit of 4000 km below finds nothing.
    EXPECT_NEAR(fromPole->distanceKm, (90 - 46.87386) * 111.195, 1);
    EXPECT_FALSE(gazetteer.nearest(90, 0, 4000));
}

TEST(Gazetteer, DistanceIsTheGreatCircleAcrossTheDateLine) {
    EXPECT_NEAR(Gazetteer::distanceKm(10, 20, 11, 20), 111.195, 1e-3);
    // The two points are 0.2° apart and not 359.8°, so the result must equal that of the same gap
    // around longitude 0.
    EXPECT_NEAR(Gazetteer::distanceKm(10, 179.9, 10, -179.9),
                Gazetteer::distanceKm(10, -0.1, 10, 0.1), 1e-9);
    // Opposite points: 180 × 111.195 km. Here rounding can push the argument of an arc function
    // just past 1, and the resulting NaN would fail the comparison.
    EXPECT_NEAR(Gazetteer::distanceKm(0, 0, 0, 180), 20015.1, 0.1);
}

TEST(Gazetteer, RefusesDamagedFiles) {
    using namespace GazetteerFormat;
    const QByteArray good = GazetteerWriter::write(fixtureSource());
    // The untouched bytes must load first. Otherwise a reader that refused everything would pass
    // the cases below.
    ASSERT_TRUE(Gazetteer::fromData(good));

    Header header;
    std::memcpy(&header, good.constData(), sizeof header);
    // Adds up the sections before the places: header, strings padded to a multiple of 4 (13 bytes
    // take 16, 12 stay 12), zones, countries and divisions. If the layout changes, this sum must
    // follow, or the damage below lands in other fields.
    const qsizetype placesAt = qsizetype(sizeof(Header) + (header.stringBytes + 3) / 4 * 4 +
                                         header.zoneCount * sizeof(StringRef) +
                                         header.countryCount * sizeof(GazetteerCountry) +
                                         header.admin1Count * sizeof(GazetteerAdmin1));
    // The keys are the last section, so their start is counted back from the end.
    const qsizetype keysAt = qsizetype(good.size() - header.keyCount * sizeof(GazetteerKey));

    // Each case changes its own copy of the good bytes, so it holds one kind of damage and a
    // refusal can be traced to it.
    auto damaged = [&](auto change) {
        QByteArray bytes = good;
        change(bytes);
        return bytes;
    };
    auto putWord = [](QByteArray& bytes, qsizetype at, std::uint32_t value) {
        std::memcpy(bytes.data() + at, &value, sizeof value);
    };
    const QByteArray cases[] = {
        QByteArray(),
        good.left(good.size() - 4),
        good + QByteArray(4, '\0'),
        damaged([](QByteArray& b) { b[0] = 'X'; }),
        // Place count far beyond the file.
        damaged([&](QByteArray& b) { putWord(b, offsetof(Header, placeCount), 0xFFFFFFF0u); }),
        // First place: name beyond the strings, then a time zone that does not exist.
        damaged([&](QByteArray& b) {
            putWord(b, placesAt + offsetof(GazetteerPlace, name), header.stringBytes);
        }),
        damaged(
            [&](QByteArray& b) { putWord(b, placesAt + offsetof(GazetteerPlace, zone), 0xFFFFu); }),
        damaged([&](QByteArray& b) { putWord(b, placesAt, 9'100'000); }),
        // First key: a place that does not exist, then an index out of order.
        damaged([&](QByteArray& b) {
            // Valid indices end at placeCount - 1, so this is the smallest one that must be
            // refused.
            putWord(b, keysAt + offsetof(GazetteerKey, place), header.placeCount);
        }),
        damaged([&](QByteArray& b) {
            // Swaps the first and last keys. The file size and the set of keys stay the same, so
            // only a check of their order can notice. The first key is copied out before it is
            // overwritten.
            const qsizetype lastKeyAt = b.size() - qsizetype(sizeof(GazetteerKey));
            const QByteArray first = b.mid(keysAt, sizeof(GazetteerKey));
            b.replace(keysAt, sizeof(GazetteerKey), b.mid(lastKeyAt));
            b.replace(lastKeyAt, sizeof(GazetteerKey), first);
        }),
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_FALSE(Gazetteer::fromData(cases[i])) << "case " << i;
    EXPECT_FALSE(Gazetteer::fromCompressed("not compressed"));
}

// The shipped file, end to end: the names users type first.
TEST(Gazetteer, EmbeddedFileFindsWellKnownPlaces) {
    const std::optional<Gazetteer> gazetteer = Gazetteer::loadEmbedded();
    ASSERT_TRUE(gazetteer);
    EXPECT_GT(gazetteer->size(), 100'000u);

    const GazetteerEntry moorhead = gazetteer->entry(*gazetteer->search(u"Moorhead, Minnesota"));
    EXPECT_EQ(moorhead.admin1Code, "MN");
    // A looser check than for the fixture: 1e-3° of latitude is about 111 m.
    EXPECT_NEAR(moorhead.latitude, 46.8739, 1e-3);
    EXPECT_NEAR(moorhead.longitude, -96.7678, 2e-3);

    const struct {
        const char* text;
        const char* name;
        const char* zone;
    } cases[] = {
        {"Nueva York", "New York City", "America/New_York"},
        {"Londres", "London", "Europe/London"},
        {"mazatlan, sinaloa", "Mazatlán", "America/Mazatlan"},
        {"Dallas, Texas", "Dallas", "America/Chicago"},
        {"Torreón", "Torreón", "America/Monterrey"},
    };
    for (const auto& c : cases) {
        const std::optional<std::size_t> found = gazetteer->search(QString::fromUtf8(c.text));
        // Stops the test on a miss, since the lines below dereference the result.
        ASSERT_TRUE(found) << c.text;
        EXPECT_EQ(gazetteer->entry(*found).name, QString::fromUtf8(c.name)) << c.text;
        EXPECT_EQ(gazetteer->entry(*found).timeZone, QString::fromUtf8(c.zone)) << c.text;
    }

    // Off Long Island: no locality within 50 km, still New York's zone.
    const auto atSea = gazetteer->placeAt({40.0, -72.0});
    ASSERT_TRUE(atSea);
    EXPECT_EQ(atSea->name, std::nullopt);
    EXPECT_EQ(atSea->timeZone, QTimeZone("America/New_York"));
    // The middle of the Pacific: nothing.
    EXPECT_EQ(gazetteer->placeAt({-40.0, -130.0}), std::nullopt);
}
