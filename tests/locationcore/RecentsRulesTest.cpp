#include "core/location/RecentsRules.h"

#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

namespace {

// A minimal entry: identity from the position only, like the application's own record.
struct Spot {
    using ID = QString;
    QString name;
    double latitude = 0;
    double longitude = 0;
    int tookOverFrom = 0; // set by keepIdentity
    int serial = 0;

    QString id() const { return QString::asprintf("%.5f,%.5f", latitude, longitude); }
    bool sameCoordinates(const Spot& other) const { return id() == other.id(); }
    Spot withCoordinates(const Spot& other) const {
        return {name, other.latitude, other.longitude, 0, serial};
    }
    void keepIdentity(const Spot& existing) { tookOverFrom = existing.serial; }
};
static_assert(CoordinateRecent<Spot>);

Spot spot(const QString& name, double latitude, double longitude, int serial = 0) {
    return {name, latitude, longitude, 0, serial};
}

QStringList names(const QList<Spot>& list) {
    QStringList result;
    for (const Spot& s : list)
        result.append(s.name);
    return result;
}

// A point at the given distance due north of (latitude, longitude), on the same ellipsoid.
Spot north(const QString& name, double latitude, double longitude, double metres) {
    double lat2 = 0, lon2 = 0;
    GeographicLib::Geodesic::WGS84().Direct(latitude, longitude, 0, metres, lat2, lon2);
    return spot(name, lat2, lon2);
}

const std::optional<QString> noDefault;

} // namespace

TEST(RecentsRules, UniqueNameIgnoresCaseAndSurroundingBlanks) {
    const QList<Spot> list{spot("Backyard", 1, 1), spot(" backyard-2\n", 2, 2), spot("Cabin", 3, 3)};
    struct Case {
        QString name;
        std::optional<QString> excluding;
        QString expected;
    };
    const Case cases[] = {
        {"Backyard", noDefault, "Backyard-3"},
        {"backyard ", noDefault, "backyard-3"},
        {"  BACKYARD", noDefault, "BACKYARD-3"},
        {"Garden", noDefault, "Garden"},
        {"Cabin", spot("", 3, 3).id(), "Cabin"}, // its own entry does not count
        {" Cabin\t", noDefault, "Cabin-2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecentsRules::uniqueName(c.name, list, c.excluding), c.expected) << c.name.toStdString();
}

// Stored names are cut to 200 characters when read back, so a suffix past the cap would be cut
// off and the name would clash again: the name gives way, never the suffix.
TEST(RecentsRules, UniqueNamesStayWithinTheNameCap) {
    const QString full(200, 'x');
    QList<Spot> list{spot(full, 1, 1)};
    for (int counter = 2; counter <= 9; ++counter)
        list.append(spot(full.left(198) + "-" + QString::number(counter), counter, counter));
    const QString emoji = QString::fromUtf8("\U0001F600");
    const QString endsInEmoji = QString(197, 'y') + emoji + "y"; // 200 UTF-16 units
    const QList<Spot> withEmoji{spot(endsInEmoji, 1, 1)};
    struct Case {
        QString name;
        QList<Spot> list;
        QString expected;
    };
    const Case cases[] = {
        {full, {spot(full, 1, 1)}, full.left(198) + "-2"},
        {full, list, full.left(197) + "-10"},
        // A surrogate pair is never split: the whole character goes.
        {endsInEmoji, withEmoji, QString(197, 'y') + "-2"},
        {QString(250, 'z'), {}, QString(200, 'z')},
    };
    for (const Case& c : cases) {
        const QString unique = RecentsRules::uniqueName(c.name, c.list, noDefault);
        EXPECT_EQ(unique, c.expected) << unique.toStdString();
        EXPECT_LE(unique.size(), 200);
    }
}

TEST(RecentsRules, AddingPutsTheEntryFirstWithAUniqueTrimmedName) {
    auto added = RecentsRules::adding(spot("  Backyard \n", 1, 1), QList<Spot>{}, noDefault);
    EXPECT_EQ(names(added.list), QStringList{"Backyard"});
    EXPECT_EQ(added.entry.name, "Backyard");

    added = RecentsRules::adding(spot("backyard", 2, 2), added.list, noDefault);
    EXPECT_EQ(names(added.list), (QStringList{"backyard-2", "Backyard"}));
    EXPECT_EQ(added.entry.name, "backyard-2");
}

TEST(RecentsRules, AddingAKnownPlaceMovesItAndRenamesOnlyAgainstOthers) {
    const QList<Spot> list{spot("A", 1, 1), spot("B", 2, 2), spot(" C ", 3, 3, 7), spot("D", 4, 4)};

    // Same place, same name: moved to the front, the name left exactly as it was.
    auto added = RecentsRules::adding(spot(" C ", 3, 3), list, noDefault);
    EXPECT_EQ(names(added.list), (QStringList{" C ", "A", "B", "D"}));
    EXPECT_EQ(added.entry.tookOverFrom, 7);

    // Same place, new name: replaces the entry; clashing with another entry's name only.
    added = RecentsRules::adding(spot("a", 3, 3), list, noDefault);
    EXPECT_EQ(names(added.list), (QStringList{"a-2", "A", "B", "D"}));
    added = RecentsRules::adding(spot("C", 3, 3), list, noDefault);
    EXPECT_EQ(names(added.list), (QStringList{"C", "A", "B", "D"}));
}

TEST(RecentsRules, TrimmingKeepsTheDefaultEntry) {
    QList<Spot> full;
    for (int i = 0; i < RecentsRules::maxCount; ++i)
        full.append(spot(QString("P%1").arg(i), i, 0));
    const Spot newcomer = spot("New", 50, 50);

    auto added = RecentsRules::adding(newcomer, full, noDefault);
    ASSERT_EQ(added.list.size(), 25);
    EXPECT_EQ(added.list.first().name, "New");
    EXPECT_EQ(added.list.last().name, "P23");

    added = RecentsRules::adding(newcomer, full, full.last().id());
    ASSERT_EQ(added.list.size(), 25);
    EXPECT_EQ(added.list.last().name, "P24");
    EXPECT_EQ(added.list[23].name, "P22");

    // A default that names no entry protects nothing.
    added = RecentsRules::adding(newcomer, full, QString("elsewhere"));
    EXPECT_EQ(added.list.last().name, "P23");
}

TEST(RecentsRules, NearestFindsTheClosestOtherPlaceWithin100Metres) {
    const Spot home = spot("Home", 46.8739, -96.7678);
    const QList<Spot> list{north("Far", 46.8739, -96.7678, 99.9), north("Near", 46.8739, -96.7678, 50),
                           home};
    const auto near = RecentsRules::nearest(home, list);
    ASSERT_TRUE(near);
    EXPECT_EQ(near->existing.name, "Near");
    EXPECT_NEAR(near->distance, 50, 1e-6);

    // The same place is never its own neighbour; just beyond the limit is not near.
    EXPECT_FALSE(RecentsRules::nearest(home, QList<Spot>{home}));
    EXPECT_FALSE(RecentsRules::nearest(home, QList<Spot>{north("Out", 46.8739, -96.7678, 100.01)}));

    // On equal distances the more recent entry wins.
    const QList<Spot> twins{north("Newer", 10, 20, 60), north("Older", 10, 20, 60)};
    const Spot origin = spot("x", 10, 20);
    EXPECT_EQ(RecentsRules::nearest(origin, twins)->existing.name, "Newer");
}

TEST(RecentsRules, DistanceIsTheEllipsoidalGeodesic) {
    // One degree of latitude at the equator on WGS84 (an independent textbook figure).
    EXPECT_NEAR(RecentsRules::distanceMeters(0, 0, 1, 0), 110574.389, 0.01);
    EXPECT_TRUE(std::isnan(RecentsRules::distanceMeters(std::nan(""), 0, 0, 0)));
}

TEST(RecentsRules, RefiningKeepsTheNameAndDropsBothOldPlaces) {
    const QList<Spot> list{spot("A", 1, 1), spot("Camp", 2, 2), spot("Other", 2.0005, 2)};
    const auto refined = RecentsRules::refining(list[1], spot("found", 2.0005, 2), list);
    EXPECT_EQ(refined.entry.name, "Camp");
    EXPECT_EQ(refined.entry.id(), spot("", 2.0005, 2).id());
    EXPECT_EQ(names(refined.list), (QStringList{"Camp", "A"}));
}

TEST(RecentsRules, ReplacingEditsInPlace) {
    const QList<Spot> list{spot("A", 1, 1), spot("B", 2, 2), spot("C", 3, 3)};
    EXPECT_EQ(names(RecentsRules::replacing(spot("gone", 9, 9), spot("X", 5, 5), list)),
              (QStringList{"A", "B", "C"}));

    // B moves onto C's place and takes A's name: renamed, and C is dropped.
    const auto replaced = RecentsRules::replacing(list[1], spot("a", 3, 3), list);
    EXPECT_EQ(names(replaced), (QStringList{"A", "a-2"}));
    EXPECT_EQ(replaced[1].id(), list[2].id());
}
