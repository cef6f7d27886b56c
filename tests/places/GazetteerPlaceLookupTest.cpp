#include "GazetteerFixture.h"

#include "core/places/GazetteerPlaceLookup.h"
#include "core/places/PlaceNaming.h"
#include "platform/settings/ValueSettingsStore.h"
#include "tests/support/TestHttpServer.h"

#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

using Result = PlaceLookup::SearchResult;

std::optional<PlaceLookup::FoundPlace> foundPlace(const Result& result) {
    const auto* place = std::get_if<std::optional<PlaceLookup::FoundPlace>>(&result);
    return place ? *place : std::nullopt;
}

std::optional<GeoCoordinate> found(const Result& result) {
    const auto place = foundPlace(result);
    return place ? std::optional(place->position) : std::nullopt;
}

bool failed(const Result& result) {
    return std::holds_alternative<PlaceLookup::SearchFailure>(result);
}

// Runs whatever the online search schedules only when the test says so, on a clock the test
// moves by hand.
struct ManualTime {
    std::chrono::milliseconds now{100'000};
    std::vector<std::pair<std::chrono::milliseconds, std::function<void()>>> scheduled;

    NominatimSearch::Clock clock() {
        return [this] { return now; };
    }
    NominatimSearch::Schedule schedule() {
        return [this](std::chrono::milliseconds delay, std::function<void()> run) {
            scheduled.emplace_back(now + delay, std::move(run));
        };
    }
    // Runs everything due by now, including what that schedules in turn.
    void runDue() {
        for (bool ran = true; ran;) {
            ran = false;
            for (std::size_t i = 0; i < scheduled.size(); ++i) {
                if (scheduled[i].first <= now) {
                    auto run = std::move(scheduled[i].second);
                    scheduled.erase(scheduled.begin() + qsizetype(i));
                    run();
                    ran = true;
                    break;
                }
            }
        }
    }
};

TestHttpServer::Route answer(int status, const QByteArray& body, bool dropMidBody = false) {
    TestHttpServer::Route route;
    route.status = status;
    route.body = body;
    route.dropMidBody = dropMidBody;
    return route;
}

class PlaceLookupTest : public ::testing::Test {
  protected:
    MemorySettingsStore settings;
    SharedGazetteer::Handle gazetteer = std::make_shared<const Gazetteer>(fixtureGazetteer());
};

} // namespace

TEST_F(PlaceLookupTest, AnswersLaterAndNeverToAContextThatIsGone) {
    GazetteerPlaceLookup lookup(gazetteer, settings);
    std::optional<Result> coordinate;
    std::optional<std::optional<PlaceLookup::Place>> place;
    QObject context;
    lookup.coordinate("Moorhead, Minnesota", &context, [&](const Result& r) { coordinate = r; });
    lookup.place({46.87, -96.77}, &context, [&](const auto& p) { place = p; });
    EXPECT_FALSE(coordinate);
    EXPECT_FALSE(place);
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinate && place; }, 5000));
    EXPECT_EQ(found(*coordinate), (GeoCoordinate{46.87386, -96.76951}));
    ASSERT_TRUE(*place);
    EXPECT_EQ((*place)->name, "Moorhead");

    bool answered = false;
    auto* doomed = new QObject;
    lookup.coordinate("Lyon", doomed, [&](const Result&) { answered = true; });
    lookup.place({45.7, 4.8}, doomed, [&](const auto&) { answered = true; });
    delete doomed;
    QTest::qWait(50);
    EXPECT_FALSE(answered);
}

TEST_F(PlaceLookupTest, FoundPlacesCarryTheGazetteersNameAndElevationAndMatchesStayOffline) {
    TestHttpServer server;
    server.setRoute("/search", answer(200, R"([{"lat":"51.4778","lon":"-0.0015"}])"));
    settings.setString(NominatimSearch::settingsKey, server.url("/").toString());
    GazetteerPlaceLookup lookup(gazetteer, settings);
    const auto search = [&lookup](const char* text) {
        std::optional<Result> result;
        lookup.coordinate(QString::fromUtf8(text), nullptr, [&](const Result& r) { result = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000)) << text;
        return result ? foundPlace(*result) : std::nullopt;
    };
    EXPECT_EQ(search("moorhead, mn"),
              (PlaceLookup::FoundPlace{{46.87386, -96.76951},
                                       QStringLiteral("Moorhead, Minnesota, United States"),
                                       276}));
    // Known, but without an elevation; and a name only the online service knows.
    const auto stEtienne = search("Saint-Etienne");
    ASSERT_TRUE(stEtienne);
    EXPECT_EQ(stEtienne->elevationMeters, std::nullopt);
    EXPECT_EQ(search("Greenwich Observatory"),
              (PlaceLookup::FoundPlace{{51.4778, -0.0015}, std::nullopt, std::nullopt}));
    EXPECT_EQ(server.requestCount("/search"), 1);

    std::optional<std::vector<PlaceLookup::FoundPlace>> matches;
    lookup.matches("Moor", nullptr, [&](const auto& places) { matches = places; });
    EXPECT_FALSE(matches); // never inside the call
    ASSERT_TRUE(QTest::qWaitFor([&] { return matches.has_value(); }, 5000));
    ASSERT_EQ(matches->size(), 2u);
    EXPECT_EQ((*matches)[0].name, "Moorhead, Mississippi, United States");
    EXPECT_EQ((*matches)[1].elevationMeters, 276);
    matches.reset();
    lookup.matches("Greenwich Observatory", nullptr, [&](const auto& places) { matches = places; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return matches.has_value(); }, 5000));
    EXPECT_TRUE(matches->empty());
    EXPECT_EQ(server.requestCount("/search"), 1);
}

TEST_F(PlaceLookupTest, TellsAPlaceAtOnceOnlyFromAGazetteerAtHand) {
    GazetteerPlaceLookup lookup(gazetteer, settings);
    const auto place = lookup.placeAtOnce({46.87, -96.77});
    ASSERT_TRUE(place);
    EXPECT_EQ(place->name, "Moorhead");
    ASSERT_TRUE(place->timeZone);
    EXPECT_EQ(place->timeZone->id(), "America/Chicago");
    EXPECT_EQ(GazetteerPlaceLookup(nullptr, settings).placeAtOnce({46.87, -96.77}), std::nullopt);
}

TEST_F(PlaceLookupTest, WithoutOnlineSearchAnUnknownNameIsNoMatch) {
    GazetteerPlaceLookup lookup(gazetteer, settings);
    for (const QString& address :
         {QString(), QString("  "), QString("file:///etc/passwd"), QString("ftp://example.org/")}) {
        settings.setString(NominatimSearch::settingsKey, address);
        std::optional<Result> result;
        lookup.coordinate("Atlantis", nullptr, [&](const Result& r) { result = r; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        EXPECT_FALSE(failed(*result)) << address.toStdString();
        EXPECT_EQ(found(*result), std::nullopt) << address.toStdString();
    }
}

TEST_F(PlaceLookupTest, AnUnreadableGazetteerFailsTheSearchAndFindsNoPlace) {
    GazetteerPlaceLookup lookup(nullptr, settings);
    std::optional<Result> coordinate;
    std::optional<std::optional<PlaceLookup::Place>> place;
    lookup.coordinate("Lyon", nullptr, [&](const Result& r) { coordinate = r; });
    lookup.place({45.7, 4.8}, nullptr, [&](const auto& p) { place = p; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return coordinate && place; }, 5000));
    EXPECT_TRUE(failed(*coordinate));
    EXPECT_EQ(*place, std::nullopt);
}

TEST_F(PlaceLookupTest, AsksTheOnlineServiceForNamesTheGazetteerLacks) {
    TestHttpServer server;
    server.setRoute(
        "/nominatim/search",
        answer(200, R"([{"place_id":1,"lat":"51.4778","lon":"-0.0015","display_name":"x"}])"));
    settings.setString(NominatimSearch::settingsKey, server.url("/nominatim/").toString());
    GazetteerPlaceLookup lookup(gazetteer, settings);

    std::optional<Result> online;
    lookup.coordinate("Royal Observatory & Greenwich?", nullptr,
                      [&](const Result& r) { online = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return online.has_value(); }, 10000));
    EXPECT_EQ(found(*online), (GeoCoordinate{51.4778, -0.0015}));

    ASSERT_EQ(server.requests().size(), 1);
    const TestHttpServer::Request& request = server.requests().front();
    const QUrl target = QUrl(QString::fromUtf8(request.target));
    EXPECT_EQ(target.path(), "/nominatim/search");
    const QUrlQuery query(target);
    EXPECT_EQ(query.queryItemValue("format"), "jsonv2");
    EXPECT_EQ(query.queryItemValue("q", QUrl::FullyDecoded), "Royal Observatory & Greenwich?");
    EXPECT_EQ(query.queryItemValue("limit"), "1");
    EXPECT_TRUE(request.headers.value("user-agent").startsWith("Corvexa/"));

    // A name the gazetteer knows never leaves the machine.
    std::optional<Result> offline;
    lookup.coordinate("Lyon", nullptr, [&](const Result& r) { offline = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return offline.has_value(); }, 5000));
    EXPECT_TRUE(found(*offline));
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(PlaceLookupTest, OnlineAnswersMapToMatchNoMatchOrFailure) {
    TestHttpServer server;
    const struct {
        TestHttpServer::Route route;
        bool fails;
        std::optional<GeoCoordinate> coordinate;
    } cases[] = {
        {answer(200, "[]"), false, std::nullopt},
        {answer(200, R"([{"lat":10.5,"lon":20}])"), false, GeoCoordinate{10.5, 20}},
        {answer(200, R"([{"lat":"91","lon":"0"}])"), true, std::nullopt},
        {answer(200, R"({"error":"Unable to geocode"})"), true, std::nullopt},
        {answer(200, "<html>"), true, std::nullopt},
        {answer(503, "[]"), true, std::nullopt},
        {answer(200, "[]", true), true, std::nullopt},
    };
    settings.setString(NominatimSearch::settingsKey, server.url("/").toString());
    ManualTime time;
    GazetteerPlaceLookup lookup(gazetteer, settings, time.clock(), time.schedule());
    for (const auto& c : cases) {
        server.setRoute("/search", c.route);
        time.now += std::chrono::seconds(1);
        std::optional<Result> result;
        lookup.coordinate("Atlantis", nullptr, [&](const Result& r) { result = r; });
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                time.runDue();
                return result.has_value();
            },
            10000));
        EXPECT_EQ(failed(*result), c.fails) << c.route.body.toStdString();
        EXPECT_EQ(found(*result), c.coordinate) << c.route.body.toStdString();
    }
}

TEST_F(PlaceLookupTest, AnOnlineAnswerThatNeverEndsIsAFailure) {
    const HttpRequest request = NominatimSearch::request(QUrl("https://n.example/search"));
    EXPECT_EQ(request.deadline, std::chrono::seconds(10));
    EXPECT_EQ(request.maximumBodySize, 64 * 1024);

    TestHttpServer server;
    server.setEndlessRoute("/search");
    settings.setString(NominatimSearch::settingsKey, server.url("/").toString());
    GazetteerPlaceLookup lookup(gazetteer, settings);
    std::optional<Result> result;
    lookup.coordinate("Atlantis", nullptr, [&](const Result& r) { result = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_TRUE(failed(*result));
}

TEST_F(PlaceLookupTest, OnlineRequestsLeaveAtLeastASecondApart) {
    TestHttpServer server;
    server.setRoute("/search", answer(200, "[]"));
    settings.setString(NominatimSearch::settingsKey, server.url("/").toString());
    ManualTime time;
    GazetteerPlaceLookup lookup(gazetteer, settings, time.clock(), time.schedule());

    int answers = 0;
    for (int i = 0; i < 3; ++i)
        lookup.coordinate(QStringLiteral("Atlantis %1").arg(i), nullptr,
                          [&](const Result&) { ++answers; });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            time.runDue();
            return answers == 1;
        },
        5000));
    QTest::qWait(50);
    time.runDue();
    EXPECT_EQ(server.requestCount("/search"), 1);

    time.now += std::chrono::milliseconds(999);
    time.runDue();
    QTest::qWait(50);
    EXPECT_EQ(server.requestCount("/search"), 1);

    time.now += std::chrono::milliseconds(1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            time.runDue();
            return answers == 2;
        },
        5000));
    time.now += std::chrono::seconds(1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            time.runDue();
            return answers == 3;
        },
        5000));
    // In the order asked.
    EXPECT_TRUE(server.requests()[0].target.contains("Atlantis%200"));
    EXPECT_TRUE(server.requests()[2].target.contains("Atlantis%202"));
}

// The process-wide service reads the shipped file off the main thread and answers through the
// event loop, for the first request as for later ones.
TEST(SharedPlaceLookup, AnswersFromTheShippedGazetteer) {
    for (int round = 0; round < 2; ++round) {
        std::optional<std::optional<QString>> name;
        std::optional<Result> coordinate;
        PlaceNaming::geocoderName({46.87, -96.77}, nullptr, [&](const auto& n) { name = n; });
        PlaceLookup::coordinate("Moorhead, Minnesota", nullptr,
                                [&](const Result& r) { coordinate = r; });
        EXPECT_FALSE(name || coordinate);
        ASSERT_TRUE(QTest::qWaitFor([&] { return name && coordinate; }, 20000));
        EXPECT_EQ(*name, "Moorhead");
        ASSERT_TRUE(found(*coordinate));
        EXPECT_NEAR(found(*coordinate)->latitude, 46.8739, 1e-3);
    }
    // Once read, the shipped list names a zone inside the call.
    const auto luxor = PlaceLookup::shared().placeAtOnce({25.6872, 32.6396});
    ASSERT_TRUE(luxor && luxor->timeZone);
    EXPECT_EQ(luxor->timeZone->id(), "Africa/Cairo");
}
