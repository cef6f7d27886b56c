#include "app/location/LocationStore.h"
#include "FakePlaceLookup.h"
#include "platform/settings/ValueSettingsStore.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

ManualLocation at(const QString& name, double latitude, double longitude = 0, double elevation = 0) {
    return {name, latitude, longitude, elevation};
}

QStringList names(const QList<ManualLocation>& list) {
    QStringList result;
    for (const auto& l : list)
        result.append(l.name);
    return result;
}

int offsetHours(const QTimeZone& zone) {
    return zone.offsetFromUtc(QDateTime::currentDateTimeUtc()) / 3600;
}

class LocationStoreTest : public ::testing::Test {
protected:
    void storeList(const QString& key, const QList<ManualLocation>& list) {
        settings.setData(key, *ManualLocation::listToJson(list));
    }
    std::optional<QList<ManualLocation>> storedRecents() const {
        const auto data = settings.data("recentLocations");
        return data ? ManualLocation::listFromJson(*data) : std::nullopt;
    }
    std::optional<ManualLocation> storedLocation() const {
        const auto data = settings.data("manualLocation");
        return data ? ManualLocation::fromJson(*data) : std::nullopt;
    }
    // Lets the pending place answers arrive.
    static void settle() { QTest::qWait(0); QCoreApplication::processEvents(); }

    MemorySettingsStore settings;
    FakePlaceLookup places;
};

} // namespace

TEST_F(LocationStoreTest, FirstLaunchUsesMoorheadAndWritesNothing) {
    LocationStore store(settings);
    EXPECT_EQ(store.location(), (ManualLocation{"Moorhead, Minnesota", 46.8739, -96.7678, 274}));
    EXPECT_EQ(store.location().id(), "46.87390,-96.76780,274");
    EXPECT_TRUE(store.recentLocations().isEmpty());
    EXPECT_FALSE(store.defaultChoice());
    EXPECT_TRUE(settings.keys().isEmpty());
    EXPECT_EQ(offsetHours(store.timeZone()), -6);
    EXPECT_EQ(store.observerCoordinates().elevationMeters, 274);
}

TEST_F(LocationStoreTest, AssigningPutsTheLocationFirstWithAUniqueName) {
    LocationStore store(settings);
    QSignalSpy locationSpy(&store, &LocationStore::locationChanged);
    QSignalSpy recentsSpy(&store, &LocationStore::recentLocationsChanged);

    store.setLocation(at("backyard", 10));
    store.setLocation(at("Cabin", 20));
    store.setLocation(at(" Backyard ", 30));
    EXPECT_EQ(store.location().name, "Backyard-2");
    EXPECT_EQ(names(store.recentLocations()), (QStringList{"Backyard-2", "Cabin", "backyard"}));
    EXPECT_EQ(storedLocation(), store.location());
    EXPECT_EQ(storedRecents(), store.recentLocations());
    EXPECT_GE(locationSpy.count(), 4);
    EXPECT_GE(recentsSpy.count(), 3);

    // The same location again: moved to the front, nothing renamed.
    store.setLocation(at("Cabin", 20));
    EXPECT_EQ(names(store.recentLocations()), (QStringList{"Cabin", "Backyard-2", "backyard"}));

    // Another entry's place under a new name replaces it, judged against the others only.
    store.setLocation(at("Backyard-2 ", 10));
    EXPECT_EQ(names(store.recentLocations()), (QStringList{"Backyard-2-2", "Cabin", "Backyard-2"}));
    store.setLocation(at("Lake", 20, 0, 0.4)); // same id as Cabin
    EXPECT_EQ(names(store.recentLocations()), (QStringList{"Lake", "Backyard-2-2", "Backyard-2"}));
    EXPECT_EQ(store.recentLocations().size(), 3);
}

TEST_F(LocationStoreTest, LongNamesStayUniqueWhenReadBack) {
    const QString longName(200, 'L');
    {
        LocationStore store(settings);
        store.setLocation(at(longName, 10));
        store.setLocation(at(longName, 20));
        EXPECT_EQ(store.location().name, longName.left(198) + "-2");
    }
    const QStringList stored = names(*storedRecents());
    EXPECT_EQ(stored, (QStringList{longName.left(198) + "-2", longName}));
    EXPECT_EQ(names(LocationStore(settings).recentLocations()), stored);
}

TEST_F(LocationStoreTest, TheTwentySixthPlaceDropsTheOldestNonDefault) {
    LocationStore store(settings);
    for (int i = 0; i < 25; ++i)
        store.setLocation(at(QString("P%1").arg(i), i));
    store.makeRecentDefault(0, 0, 0);
    EXPECT_TRUE(store.defaultLocation().isDefault(at("", 0).id()));
    store.setLocation(at("New", 50));
    ASSERT_EQ(store.recentLocations().size(), 25);
    EXPECT_EQ(store.recentLocations().last().name, "P0");
    EXPECT_EQ(store.recentLocations()[23].name, "P2");

    store.clearDefault();
    store.setLocation(at("Newer", 51));
    EXPECT_EQ(store.recentLocations().last().name, "P2");
}

TEST_F(LocationStoreTest, DefaultFollowsTheRecentsItNames) {
    LocationStore store(settings);
    QSignalSpy defaultSpy(&store, &LocationStore::defaultChoiceChanged);
    store.setLocation(at("A", 1));
    store.setLocation(at("B", 2));

    store.makeRecentDefault(9, 9, 9);
    EXPECT_FALSE(store.defaultChoice());
    EXPECT_FALSE(settings.hasValue("defaultLocation"));

    store.makeRecentDefault(1, 0, 0.3);
    EXPECT_EQ(store.defaultChoice(), LocationStore::Choice::recent(at("", 1).id()));
    EXPECT_EQ(defaultSpy.count(), 1);

    // Edited to new coordinates, it stays the default under its new id.
    store.updateRecent(at("A", 1), at("A moved", 1.5));
    EXPECT_EQ(store.defaultChoice(), LocationStore::Choice::recent(at("", 1.5).id()));
    EXPECT_EQ(store.location().name, "B"); // the in-use location is left alone
    EXPECT_EQ(names(store.recentLocations()), (QStringList{"B", "A moved"}));

    // Refining carries it along as well.
    EXPECT_EQ(store.refine(at("A moved", 1.5), at("found", 1.5001)), at("A moved", 1.5001));
    EXPECT_EQ(store.defaultChoice(), LocationStore::Choice::recent(at("", 1.5001).id()));
    EXPECT_EQ(names(store.recentLocations()), (QStringList{"A moved", "B"}));

    store.removeRecent(1.5001, 0, 0);
    EXPECT_FALSE(store.defaultChoice());
    EXPECT_FALSE(settings.hasValue("defaultLocation"));
    EXPECT_EQ(names(*storedRecents()), QStringList{"B"});

    store.makeCurrentLocationDefault();
    EXPECT_EQ(store.defaultChoice(), LocationStore::Choice::currentLocation());
    store.clearRecents();
    EXPECT_TRUE(store.recentLocations().isEmpty());
    EXPECT_EQ(storedRecents(), QList<ManualLocation>{});
    EXPECT_EQ(store.defaultChoice(), LocationStore::Choice::currentLocation());
}

TEST_F(LocationStoreTest, NearbyPlacesAreOfferedForRefining) {
    LocationStore store(settings);
    store.setLocation(at("Camp", 46.8739, -96.7678, 274));
    store.setLocation(at("Town", 47, -96));
    const ManualLocation fix = at("fix", 46.8743, -96.7678, 280); // about 44 m north
    const auto offer = store.refineRequest(fix);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->existing.name, "Camp");
    EXPECT_NEAR(offer->distance, 44.5, 1);
    EXPECT_EQ(store.matchKnownLocation(fix), store.recentLocations()[1]);
    EXPECT_EQ(store.matchKnownLocation(at("same", 47, -96, 0.2)).name, "Town");
    EXPECT_EQ(store.matchKnownLocation(at("far", 10)), at("far", 10));
    EXPECT_FALSE(store.refineRequest(at("far", 10)));
}

TEST_F(LocationStoreTest, AddRecentLeavesTheLocationInUse) {
    LocationStore store(settings);
    store.addRecent(at(" Ridge ", 5));
    EXPECT_EQ(store.location().name, "Moorhead, Minnesota");
    EXPECT_EQ(names(*storedRecents()), QStringList{"Ridge"});
    EXPECT_FALSE(settings.hasValue("manualLocation"));
}

TEST_F(LocationStoreTest, RestoresTheStoredDefaultAtLaunch) {
    settings.setData("manualLocation", *at("Last used", 3).toJson());
    storeList("recentLocations", {at("A", 1), at("B", 2)});
    settings.setData("defaultLocation", LocationStore::Choice::recent(at("", 2).id()).toJson());
    LocationStore store(settings);
    EXPECT_EQ(store.location(), at("B", 2));
    EXPECT_EQ(names(store.recentLocations()), (QStringList{"A", "B"})); // not reordered
    EXPECT_EQ(storedLocation(), at("B", 2));
}

TEST_F(LocationStoreTest, AStaleDefaultIsClearedAndTheStoredLocationStays) {
    settings.setData("manualLocation", *at("Last used", 3).toJson());
    storeList("recentLocations", {at("A", 1)});
    settings.setData("defaultLocation", LocationStore::Choice::recent(at("", 2).id()).toJson());
    LocationStore store(settings);
    EXPECT_EQ(store.location(), at("Last used", 3));
    EXPECT_FALSE(store.defaultChoice());
    EXPECT_FALSE(settings.hasValue("defaultLocation"));
}

TEST_F(LocationStoreTest, DamagedValuesFallBackSilently) {
    settings.setData("manualLocation", R"({"name":"x","latitude":1})");
    settings.setData("recentLocations", "[{");
    settings.setData("defaultLocation", R"({"recent":{"_0":"a"},"currentLocation":{}})");
    LocationStore store(settings);
    EXPECT_EQ(store.location(), LocationStore::builtInDefault());
    EXPECT_TRUE(store.recentLocations().isEmpty());
    EXPECT_FALSE(store.defaultChoice());
    EXPECT_EQ(settings.data("recentLocations"), QByteArray("[{")); // until the next save
    EXPECT_EQ(settings.data("manualLocation"), QByteArray(R"({"name":"x","latitude":1})"));
}

TEST_F(LocationStoreTest, LegacyFavoritesAreMergedOnce) {
    storeList("recentLocations", {at("A", 1), at("B", 2)});
    storeList("favoriteLocations", {at("New", 3), at("Better B", 2, 0, 0.2)});
    {
        LocationStore store(settings);
        EXPECT_EQ(names(store.recentLocations()), (QStringList{"A", "Better B", "New"}));
        EXPECT_EQ(names(*storedRecents()), (QStringList{"A", "Better B", "New"}));
        EXPECT_FALSE(settings.hasValue("favoriteLocations"));
    }
    settings.setData("favoriteLocations", "not a list");
    LocationStore again(settings);
    EXPECT_EQ(again.recentLocations().size(), 3);
    EXPECT_FALSE(settings.hasValue("favoriteLocations"));
}

// Favourites merge as they always did (a place already listed takes the favourite in its
// position, later copies of a place replace earlier ones, new places go to the end), then the
// list is trimmed like any recents list: the oldest go first and the default entry stays.
TEST_F(LocationStoreTest, LegacyFavoritesAreTrimmedLikeRecentsKeepingTheDefault) {
    storeList("recentLocations", {at("A", 1), at("B", 2)});
    QList<ManualLocation> favorites;
    for (int i = 0; i < 30; ++i)
        favorites.append(at(QString("F%1").arg(i), 10 + i));
    favorites.insert(5, at("Better B", 2));
    favorites.append(at("F3 again", 13));
    storeList("favoriteLocations", favorites);
    DefaultLocationStore<QString>(settings, "defaultLocation").setRecent(at("", 39).id());

    LocationStore store(settings);
    QStringList expected{"A", "Better B", "F0", "F1", "F2", "F3 again"};
    for (int i = 4; i <= 21; ++i)
        expected.append(QString("F%1").arg(i));
    expected.append("F29");
    EXPECT_EQ(names(store.recentLocations()), expected);
    EXPECT_EQ(names(*storedRecents()), expected);
    EXPECT_EQ(store.defaultChoice(), LocationStore::Choice::recent(at("", 39).id()));
    EXPECT_EQ(store.location(), at("F29", 39));
}

TEST_F(LocationStoreTest, TimeZoneFromTheLongitudeThenFromThePlace) {
    places.holdAnswers = true;
    LocationStore store(settings);
    QSignalSpy zoneSpy(&store, &LocationStore::timeZoneChanged);

    store.setLocation(at("East", 10, 7.5));
    EXPECT_EQ(offsetHours(store.timeZone()), 1);
    EXPECT_EQ(store.timeZone().offsetFromUtc(QDateTime::currentDateTimeUtc()), 3600);

    // An answer for a location no longer in use changes nothing.
    places.answer = PlaceLookup::Place{"Somewhere", QTimeZone("Europe/Berlin")};
    store.setLocation(at("West", 10, -7.4));
    EXPECT_EQ(offsetHours(store.timeZone()), 0);
    places.held.takeFirst()(); // the launch lookup
    places.held.takeFirst()(); // for "East"
    EXPECT_EQ(offsetHours(store.timeZone()), 0);

    // A rename alone keeps the answer of the lookup started before it.
    places.answer = PlaceLookup::Place{"Sea", std::nullopt};
    store.setLocation(at("West renamed", 10, -7.4));
    places.held.takeFirst()();
    EXPECT_EQ(store.timeZone().id(), "Europe/Berlin");
    // An answer without a zone leaves the zone as it is.
    places.held.takeFirst()();
    EXPECT_EQ(store.timeZone().id(), "Europe/Berlin");
    EXPECT_GE(zoneSpy.count(), 3);
}

TEST_F(LocationStoreTest, AZoneThatCanBeToldAtOnceIsInForceFromTheStart) {
    settings.setData("manualLocation", *at("Luxor", 25.6872, 32.6396).toJson());
    places.answer = PlaceLookup::Place{"Luxor", QTimeZone("Africa/Cairo")};
    places.answersAtOnce = true;
    LocationStore store(settings);
    EXPECT_EQ(store.timeZone().id(), "Africa/Cairo");
    store.setLocation(at("Luxor again", 25.7, 32.6));
    EXPECT_EQ(store.timeZone().id(), "Africa/Cairo");
    EXPECT_TRUE(places.asked.isEmpty()); // nothing left to wait for

    // Where nothing can be told at once (mid-ocean), the longitude's offset stands in while the
    // lookup runs.
    places.answer.reset();
    store.setLocation(at("Ocean", 0, -30));
    EXPECT_EQ(offsetHours(store.timeZone()), -2);
    EXPECT_EQ(places.asked.size(), 1);
}

// A restart used to show the longitude's offset (GMT+2 for Luxor in August, an hour off) until
// the place list was read, or to wait for it: the zone is stored with the place in use.
TEST_F(LocationStoreTest, ThePlacesZoneIsStoredWithItAndInForceAtTheNextStart) {
    const ManualLocation luxor = at("Luxor", 25.6872, 32.6396, 89);
    settings.setData("manualLocation", *luxor.toJson());
    places.answer = PlaceLookup::Place{"Luxor", QTimeZone("Africa/Cairo")};
    {
        LocationStore store(settings);
        EXPECT_FALSE(store.isTimeZoneKnown());
        EXPECT_FALSE(ManualLocation::timeZoneIdFromJson(*settings.data("manualLocation")));
        settle();
        EXPECT_EQ(store.timeZone().id(), "Africa/Cairo");
        EXPECT_TRUE(store.isTimeZoneKnown());
    }
    // What an earlier version reads: the same place, with one member more.
    const QByteArray stored = *settings.data("manualLocation");
    EXPECT_EQ(ManualLocation::fromJson(stored), luxor);
    EXPECT_EQ(ManualLocation::timeZoneIdFromJson(stored), "Africa/Cairo");

    // The place list still has the last word once it answers (say its data were mended).
    places.holdAnswers = true;
    places.answer = PlaceLookup::Place{"Luxor", QTimeZone("Africa/Khartoum")};
    LocationStore restarted(settings);
    EXPECT_EQ(restarted.timeZone().id(), "Africa/Cairo");
    EXPECT_TRUE(restarted.isTimeZoneKnown());
    places.held.takeFirst()();
    EXPECT_EQ(restarted.timeZone().id(), "Africa/Khartoum");
    EXPECT_EQ(ManualLocation::timeZoneIdFromJson(*settings.data("manualLocation")),
              "Africa/Khartoum");

    // Another place in use is stored without the old zone, and gets its own when it is named.
    places.answer = PlaceLookup::Place{"Moorhead", QTimeZone("America/Chicago")};
    restarted.setLocation(at("Moorhead", 46.8739, -96.7678, 274));
    EXPECT_FALSE(restarted.isTimeZoneKnown());
    EXPECT_FALSE(ManualLocation::timeZoneIdFromJson(*settings.data("manualLocation")));
    places.held.takeLast()();
    EXPECT_EQ(ManualLocation::timeZoneIdFromJson(*settings.data("manualLocation")),
              "America/Chicago");
}

TEST_F(LocationStoreTest, AStoredZoneIsUsedOnlyForItsOwnPlaceAndOnlyWhenItIsAZone) {
    places.holdAnswers = true;
    const struct {
        QByteArray stored;
        bool known;
    } cases[] = {
        {*at("Luxor", 25.6872, 32.6396, 89).toJson("Africa/Cairo"), true},
        {*at("Luxor", 25.6872, 32.6396, 89).toJson("Mars/Olympus_Mons"), false},
        {*at("Luxor", 25.6872, 32.6396, 89).toJson("../../etc/passwd"), false},
        {R"({"name":"L","latitude":25.6872,"longitude":32.6396,"elevationMeters":89,"timeZone":7})",
         false},
    };
    for (const auto& c : cases) {
        settings.setData("manualLocation", c.stored);
        LocationStore store(settings);
        EXPECT_EQ(store.isTimeZoneKnown(), c.known) << c.stored.toStdString();
        EXPECT_EQ(store.location().name.left(1), "L");
    }
    // A default brought back from the recents is another place than the one stored.
    storeList("recentLocations", {at("Aswan", 24.0889, 32.8998, 194)});
    settings.setData("defaultLocation",
                     LocationStore::Choice::recent(at("", 24.0889, 32.8998, 194).id()).toJson());
    settings.setData("manualLocation", *at("Luxor", 25.6872, 32.6396, 89).toJson("Africa/Cairo"));
    LocationStore restored(settings);
    EXPECT_EQ(restored.location().name, "Aswan");
    EXPECT_FALSE(restored.isTimeZoneKnown());
}

// Nothing is written for the zone where nothing of the place was stored (a first start) or where
// the stored value does not decode (it stays until the place changes).
TEST_F(LocationStoreTest, NamingTheZoneWritesNothingWhereThePlaceIsNotStored) {
    places.answer = PlaceLookup::Place{"Moorhead", QTimeZone("America/Chicago")};
    {
        LocationStore store(settings);
        settle();
        EXPECT_TRUE(store.isTimeZoneKnown());
        EXPECT_TRUE(settings.keys().isEmpty());
    }
    settings.setData("manualLocation", R"({"name":"x","latitude":1})");
    LocationStore store(settings);
    settle();
    EXPECT_EQ(settings.data("manualLocation"), QByteArray(R"({"name":"x","latitude":1})"));
}
