/*
 * Checks the elevation lookup from both ends: how numbers and addresses are written, and what
 * comes back from a local HTTP server that plays the service. The fixture stores that server's
 * address in the standard settings, so the lookup under test goes there. Each test sets a route
 * first and then calls the fixture's blocking helper, which turns the asynchronous answer into a
 * return value.
 */
#include "app/location/ElevationLookup.h"
#include "platform/settings/ValueSettingsStore.h"
#include "tests/location/ElevationRoute.h"

#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Points the standard settings at a server of the test's own while it lives.
class ElevationLookupTest : public ::testing::Test {
protected:
    // The members are already constructed here, so the server has its address. It is stored before
    // the settings become the standard ones.
    ElevationLookupTest() {
        settings.setString("elevationLookupBaseAddress", server.url("").toString());
        SettingsStore::setStandard(&settings);
    }
    ~ElevationLookupTest() override { SettingsStore::setStandard(nullptr); }

    // Runs the event loop until the callback comes or 10 seconds pass. The separate flag tells an
    // answer of nothing, which is valid, from no answer at all, which fails the test.
    std::optional<double> lookup(double latitude, double longitude) {
        bool done = false;
        std::optional<double> result;
        lookupElevation(latitude, longitude, &context, [&](std::optional<double> metres) {
            result = metres;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        return result;
    }

    MemorySettingsStore settings;
    TestHttpServer server;
    QObject context;
};

} // namespace

TEST(ElevationLookupText, NumbersInShortestRoundTripForm) {
    // Whole numbers keep a ".0", and the sign of negative zero survives. The exponent form starts
    // below 0.0001 and at 1e16. 0.1 + 0.2 needs all 17 digits to read back as the same double.
    const std::pair<double, const char*> cases[] = {
        {46.8739, "46.8739"}, {-96.7678, "-96.7678"}, {100, "100.0"}, {0, "0.0"},
        {-0.0, "-0.0"}, {0.0001, "0.0001"}, {0.00001, "1e-05"}, {-1.5e-7, "-1.5e-07"},
        {5e-324, "5e-324"}, {0.1 + 0.2, "0.30000000000000004"}, {1e16, "1e+16"},
        {123456789012345.0, "123456789012345.0"}, {180, "180.0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ElevationLookup::roundTripText(value), text) << text;
}

TEST(ElevationLookupText, AddressOverTheBase) {
    EXPECT_EQ(ElevationLookup::lookupUrl("https://api.open-elevation.com", 46.8739, -96.7678).toString(),
              "https://api.open-elevation.com/api/v1/lookup?locations=46.8739,-96.7678");
    // A slash at the end of the base is not doubled, and a path in the base is kept.
    EXPECT_EQ(ElevationLookup::lookupUrl("http://example.org/mirror/", 1, 2).toString(),
              "http://example.org/mirror/api/v1/lookup?locations=1.0,2.0");
    // In turn: empty, no scheme, two schemes other than http and https, and no host.
    for (const char* bad : {"", "not an address", "ftp://example.org", "file:///etc", "http://"})
        EXPECT_FALSE(ElevationLookup::lookupUrl(bad, 1, 2).isValid()) << bad;
}

TEST_F(ElevationLookupTest, TakesTheFirstResultUnrounded) {
    // The second result, 5, is there to show that it is ignored.
    server.setRoute("/api/v1/lookup", elevationRoute(200, R"({"results":[{"elevation":273.6,"latitude":1},{"elevation":5}]})"));
    EXPECT_EQ(lookup(46.8739, -96.7678), 273.6);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].target, "/api/v1/lookup?locations=46.8739,-96.7678");
}

TEST_F(ElevationLookupTest, AnythingElseGivesNothing) {
    struct Case {
        TestHttpServer::Route route;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {elevationRoute(500, R"({"results":[{"elevation":12}]})"), 12.0}, // the status is not looked at
        {elevationRoute(200, R"({"results":[]})"), std::nullopt},
        {elevationRoute(200, R"({"results":[{"height":3}]})"), std::nullopt},
        {elevationRoute(200, R"({"results":[{"elevation":"3"}]})"), std::nullopt},
        {elevationRoute(200, R"({"elevation":3})"), std::nullopt},
        {elevationRoute(200, "<html>busy</html>"), std::nullopt},
        {elevationRoute(200, R"({"results":[{"elevation":1},{"elevation":2}]})", true), std::nullopt},
        {elevationRoute(200, "", false, true), std::nullopt},
    };
    // The eight cases ask for latitudes 2 to 9, which leaves latitude 1 unused for the lookups
    // after the loop.
    double latitude = 1;
    for (const Case& c : cases) {
        server.setRoute("/api/v1/lookup", c.route);
        latitude += 1; // a new address each time, so no cached answer is reused
        EXPECT_EQ(lookup(latitude, 2), c.expected) << c.route.body.toStdString();
    }
    settings.setString("elevationLookupBaseAddress", TestHttpServer::refusedUrl("").toString());
    EXPECT_EQ(lookup(1, 2), std::nullopt);
    settings.setString("elevationLookupBaseAddress", "no address at all");
    EXPECT_EQ(lookup(1, 2), std::nullopt);
}

// A service that never stops sending, or sends a byte now and then, is given up on: after
// 64 KB at once, after 10 s at the latest.
TEST_F(ElevationLookupTest, AnAnswerThatNeverEndsGivesNothing) {
    // This request is only built, not sent, so its time limits can be checked without waiting for
    // them.
    const HttpRequest request = ElevationLookup::request(QUrl("https://e.example/api/v1/lookup"));
    EXPECT_EQ(request.timeout, std::chrono::seconds(5));
    EXPECT_EQ(request.deadline, std::chrono::seconds(10));
    EXPECT_EQ(request.maximumBodySize, 64 * 1024);

    server.setEndlessRoute("/api/v1/lookup");
    EXPECT_EQ(lookup(3, 4), std::nullopt);
}
