#include "core/location/CurrentLocationFinder.h"
#include "core/location/DeviceLocationStatus.h"
#include "tests/locationcore/FakeLocationManager.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A clock of the test's own for the retry pauses.
struct FakePause {
    std::chrono::milliseconds elapsed{0};
    QList<std::function<void()>> waiting;
    void runAll() {
        while (!waiting.isEmpty())
            waiting.takeFirst()();
    }
};

struct Harness {
    FakeManager* manager = new FakeManager;
    FakePause pause;
    CurrentLocationFinder finder{std::unique_ptr<OneShotLocationManaging>(manager),
                                 [this](std::chrono::milliseconds delay, std::function<void()> action) {
                                     pause.elapsed += delay;
                                     pause.waiting.append(std::move(action));
                                 }};
    QList<CurrentLocationFinder::Result> results;

    void start() {
        finder.currentLocation([this](const CurrentLocationFinder::Result& r) { results.append(r); });
    }
    // Lets the callbacks hop over to the main thread.
    void settle() { QCoreApplication::processEvents(); QCoreApplication::processEvents(); }
};

const LocationFix moorhead{46.8739, -96.7678, 274, 5};
const LocationFix elsewhere{10, 20, 0, -1};

} // namespace

TEST(CurrentLocationFinder, AuthorizedAsksOnceAndTakesTheFirstFix) {
    Harness h;
    h.start();
    EXPECT_EQ(h.manager->locationRequests, 1);
    EXPECT_EQ(h.manager->accuracy, 1000);
    EXPECT_EQ(h.finder.retriesLeft(), 6);
    h.manager->deliver({});
    h.settle();
    EXPECT_TRUE(h.results.isEmpty());
    h.manager->deliver({moorhead, elsewhere});
    h.manager->deliver({elsewhere});
    h.manager->fail(LocationServiceError::Code::network);
    h.settle();
    ASSERT_EQ(h.results.size(), 1);
    EXPECT_EQ(std::get<LocationFix>(h.results[0]), moorhead);
    EXPECT_FALSE(h.finder.isPending());
}

TEST(CurrentLocationFinder, WaitsForPermission) {
    Harness granted;
    granted.manager->status = LocationAuthorizationStatus::notDetermined;
    granted.start();
    EXPECT_EQ(granted.manager->authorizationRequests, 1);
    EXPECT_EQ(granted.manager->locationRequests, 0);
    granted.manager->changeAuthorization(LocationAuthorizationStatus::authorizedWhenInUse);
    granted.settle();
    EXPECT_EQ(granted.manager->locationRequests, 1);
    granted.manager->deliver({moorhead});
    granted.manager->changeAuthorization(LocationAuthorizationStatus::authorizedAlways);
    granted.settle();
    granted.manager->deliver({elsewhere}); // caused by the extra request: ignored
    granted.settle();
    ASSERT_EQ(granted.results.size(), 1);
    EXPECT_EQ(std::get<LocationFix>(granted.results[0]), moorhead);

    Harness refused;
    refused.manager->status = LocationAuthorizationStatus::notDetermined;
    refused.start();
    refused.manager->changeAuthorization(LocationAuthorizationStatus::notDetermined);
    refused.settle();
    EXPECT_TRUE(refused.results.isEmpty());
    refused.manager->changeAuthorization(LocationAuthorizationStatus::denied);
    refused.settle();
    ASSERT_EQ(refused.results.size(), 1);
    EXPECT_EQ(std::get<CurrentLocationFinder::LocationError>(refused.results[0]),
              CurrentLocationFinder::LocationError::permissionDenied);
}

TEST(CurrentLocationFinder, RefusedBeforeAskingFailsWithoutARequest) {
    for (auto status : {LocationAuthorizationStatus::denied, LocationAuthorizationStatus::restricted}) {
        Harness h;
        h.manager->status = status;
        h.start();
        h.settle();
        EXPECT_EQ(h.manager->locationRequests, 0);
        ASSERT_EQ(h.results.size(), 1);
        EXPECT_EQ(std::get<CurrentLocationFinder::LocationError>(h.results[0]),
                  CurrentLocationFinder::LocationError::permissionDenied);
    }
}

TEST(CurrentLocationFinder, ADenialReportedWhileStartingEndsTheRequestOnce) {
    // Qt's desktop source reports its access error from inside the call that configures it.
    Harness h;
    h.manager->onAccuracySet = [&] {
        h.manager->changeAuthorization(LocationAuthorizationStatus::denied);
    };
    h.start();
    h.settle();
    ASSERT_EQ(h.results.size(), 1);
    EXPECT_EQ(std::get<CurrentLocationFinder::LocationError>(h.results[0]),
              CurrentLocationFinder::LocationError::permissionDenied);
}

TEST(CurrentLocationFinder, RetriesWhileTheLocationIsUnknown) {
    Harness h;
    h.start();
    for (int i = 0; i < 3; ++i) {
        h.manager->fail(LocationServiceError::Code::locationUnknown);
        h.settle();
        EXPECT_TRUE(h.results.isEmpty());
        h.pause.runAll();
    }
    EXPECT_EQ(h.manager->locationRequests, 4);
    h.manager->deliver({moorhead});
    h.settle();
    ASSERT_EQ(h.results.size(), 1);
    EXPECT_EQ(std::get<LocationFix>(h.results[0]), moorhead);
    EXPECT_EQ(h.finder.retriesLeft(), 3);
    EXPECT_EQ(h.pause.elapsed, std::chrono::seconds(6));
}

TEST(CurrentLocationFinder, GivesUpAfterSixRetries) {
    Harness h;
    h.start();
    for (int i = 0; i < 7; ++i) {
        h.manager->fail(LocationServiceError::Code::locationUnknown);
        h.settle();
        h.pause.runAll();
    }
    EXPECT_EQ(h.manager->locationRequests, 7);
    ASSERT_EQ(h.results.size(), 1);
    EXPECT_EQ(std::get<LocationServiceError>(h.results[0]).code,
              LocationServiceError::Code::locationUnknown);
    EXPECT_EQ(h.pause.elapsed, std::chrono::seconds(12));
}

TEST(CurrentLocationFinder, OtherErrorsEndTheRequestAtOnce) {
    Harness h;
    h.start();
    h.manager->fail(LocationServiceError::Code::unavailable);
    h.settle();
    ASSERT_EQ(h.results.size(), 1);
    EXPECT_EQ(std::get<LocationServiceError>(h.results[0]).code,
              LocationServiceError::Code::unavailable);
}

TEST(CurrentLocationFinder, PauseEndingAfterTheRequestAsksNothing) {
    Harness h;
    h.start();
    h.manager->fail(LocationServiceError::Code::locationUnknown);
    h.settle();
    h.manager->deliver({moorhead}); // a fix arrives during the pause
    h.settle();
    h.pause.runAll();
    EXPECT_EQ(h.manager->locationRequests, 1);
    EXPECT_EQ(h.results.size(), 1);
}

TEST(CurrentLocationFinder, CallbacksFromAnotherThreadAreHandledOnTheMainThread) {
    Harness h;
    Qt::HANDLE completedOn = nullptr;
    h.finder.currentLocation([&](const CurrentLocationFinder::Result&) {
        completedOn = QThread::currentThreadId();
    });
    std::thread service([&] { h.manager->deliver({moorhead}); });
    service.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return completedOn != nullptr; }, 2000));
    EXPECT_EQ(completedOn, QThread::currentThreadId());
}

TEST(DeviceLocationStatus, Evaluate) {
    using namespace DeviceLocationStatuses;
    struct Case {
        bool hasLocation, accessDenied;
        double since, now;
        DeviceLocationStatus expected;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {false, false, 100, 114.9, DeviceLocationStatus::acquiring},
        {false, false, 100, 115, DeviceLocationStatus::noFixYet},
        {false, true, 100, 100, DeviceLocationStatus::denied},
        {true, true, 100, 200, DeviceLocationStatus::found},
        {false, false, nan, 200, DeviceLocationStatus::acquiring},
    };
    for (const Case& c : cases)
        EXPECT_EQ(evaluate(c.hasLocation, c.accessDenied, c.since, c.now), c.expected);
    EXPECT_FALSE(subtitle(DeviceLocationStatus::found));
    EXPECT_FALSE(notice(DeviceLocationStatus::acquiring));
    EXPECT_TRUE(notice(DeviceLocationStatus::denied));
}
