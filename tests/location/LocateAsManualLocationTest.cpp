#include "app/location/LocateAsManualLocation.h"
#include "FakePlaceLookup.h"
#include "platform/settings/ValueSettingsStore.h"
#include "tests/locationcore/FakeLocationManager.h"
#include "tests/location/ElevationRoute.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class LocateTest : public ::testing::Test {
protected:
    LocateTest() {
        settings.setString("elevationLookupBaseAddress", server.url("").toString());
        SettingsStore::setStandard(&settings);
    }
    ~LocateTest() override { SettingsStore::setStandard(nullptr); }

    // Starts the request, lets the fake service answer with the fix, and waits for the result.
    LocateResult locate(const std::function<void()>& answer) {
        std::optional<LocateResult> result;
        locateAsManualLocation(finder, "Current Location", &context,
                               [&](const LocateResult& r) { result = r; });
        answer();
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000));
        return result.value_or(LocateResult(CurrentLocationFinder::LocationError::unavailable));
    }

    MemorySettingsStore settings;
    TestHttpServer server;
    FakePlaceLookup places;
    FakeManager* manager = new FakeManager;
    CurrentLocationFinder finder{std::unique_ptr<OneShotLocationManaging>(manager)};
    QObject context;
};

} // namespace

TEST_F(LocateTest, NoValidAltitudeAsksTheElevationService) {
    server.setRoute("/api/v1/lookup", elevationRoute(200, R"({"results":[{"elevation":273.6}]})"));
    places.answer = PlaceLookup::Place{"Moorhead", std::nullopt};
    const auto result = locate([&] { manager->deliver({{46.8739, -96.7678, 900, -1}}); });
    EXPECT_EQ(std::get<ManualLocation>(result), (ManualLocation{"Moorhead", 46.8739, -96.7678, 274}));
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(LocateTest, NoElevationAnywhereGivesZeroAndTheFallbackName) {
    server.setRoute("/api/v1/lookup", elevationRoute(200, R"({"results":[]})"));
    places.answer = PlaceLookup::Place{std::nullopt, QTimeZone("America/Chicago")};
    const auto result = locate([&] { manager->deliver({{10, 20, 900, -1}}); });
    EXPECT_EQ(std::get<ManualLocation>(result), (ManualLocation{"Current Location", 10, 20, 0}));
}

TEST_F(LocateTest, AValidAltitudeIsUsedWithoutAnyRequest) {
    const auto result = locate([&] { manager->deliver({{10, 20, -2.5, 10}}); });
    EXPECT_EQ(std::get<ManualLocation>(result), (ManualLocation{"Current Location", 10, 20, -3}));
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(places.asked, (QList<GeoCoordinate>{{10, 20}}));
}

TEST_F(LocateTest, FailuresPassThrough) {
    manager->status = LocationAuthorizationStatus::denied;
    EXPECT_EQ(std::get<CurrentLocationFinder::LocationError>(locate([] {})),
              CurrentLocationFinder::LocationError::permissionDenied);
    manager->status = LocationAuthorizationStatus::authorizedAlways;
    const auto result = locate([&] { manager->fail(LocationServiceError::Code::network); });
    EXPECT_EQ(std::get<LocationServiceError>(result).code, LocationServiceError::Code::network);
}
