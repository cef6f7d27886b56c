#include "core/location/CurrentLocationFinder.h"
#include "platform/position/FixedPositionSource.h"
#include "platform/position/PositionSources.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace {

CurrentLocationFinder::Result locateWith(const QString& description) {
    CurrentLocationFinder finder(PositionSources::fromDescription(description));
    std::optional<CurrentLocationFinder::Result> result;
    finder.currentLocation([&](const CurrentLocationFinder::Result& r) { result = r; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 15000)) << description.toStdString();
    return result.value_or(CurrentLocationFinder::Result(CurrentLocationFinder::LocationError::unavailable));
}

} // namespace

TEST(PositionSources, ReplaysAnNmeaLogWithAltitude) {
    // CTest sets it; run by hand, export CORVEXA_SOURCE_DIR=<checkout>.
    const QString log =
        qEnvironmentVariable("CORVEXA_SOURCE_DIR") + QStringLiteral("/tests/location/data/fix.nmea");
    const CurrentLocationFinder::Result result = locateWith("nmea:" + log);
    ASSERT_TRUE(std::holds_alternative<LocationFix>(result)) << log.toStdString();
    const auto& fix = std::get<LocationFix>(result);
    EXPECT_NEAR(fix.latitude, 46.8739, 1e-6);
    EXPECT_NEAR(fix.longitude, -96.7678, 1e-6);
    EXPECT_NEAR(fix.altitude, 274.3, 1e-6);
    EXPECT_GE(fix.verticalAccuracy, 0);
}

TEST(PositionSources, FixedPositionFromTheSetting) {
    EXPECT_EQ(std::get<LocationFix>(locateWith("fixed:46.5,-96.25,300")),
              (LocationFix{46.5, -96.25, 300, 0}));
    EXPECT_EQ(std::get<LocationFix>(locateWith(" fixed:-33.9, 18.4 ")).verticalAccuracy, -1);
    for (const char* bad : {"fixed:", "fixed:91,0", "fixed:1,2,3,4", "fixed:1;2", "fixed:nan,0",
                            "nmea:/no/such/file", "somewhere"})
        EXPECT_EQ(std::get<LocationServiceError>(locateWith(bad)).code,
                  LocationServiceError::Code::unavailable)
            << bad;
}
