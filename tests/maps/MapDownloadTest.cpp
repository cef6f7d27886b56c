#include "app/maps/MapImageCache.h"
#include "app/maps/MapOpener.h"
#include "app/maps/MapPrefetch.h"
#include "app/state/text/Localized.h"
#include "MapTestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

MapImageCache::MapSource mapOf(MapKind kind, const EclipseElements& eclipse) {
    return *MapImageCache::source(kind, eclipse);
}

class MapOpenerTest : public ::testing::Test {
protected:
    void TearDown() override { MapImageCache::purge(); }

    // Opens a map and waits until the opener has settled.
    void openAndSettle(MapKind kind, const EclipseElements& eclipse) {
        opener.open(kind, eclipse, "en");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !opener.isLoading(kind); }, 5000));
    }

    TestHttpServer server;
    MapOpener opener;
    QSignalSpy windows{&opener, &MapOpener::openMapWindowRequested};
};

} // namespace

TEST_F(MapOpenerTest, CachedMapOpensAtOnceWithoutTraffic) {
    const EclipseElements eclipse = eclipseWithMapsOn(server, "/cached");
    const MapImageCache::MapSource map = mapOf(MapKind::animated, eclipse);
    ASSERT_EQ(MapImageCache::store(map, {tinyGif(), 200}), MapImageCache::StoreOutcome::stored);
    QSignalSpy loading(&opener, &MapOpener::loadingChanged);

    opener.open(MapKind::animated, eclipse, "en");

    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0][0].value<MapWindowKey>(),
              (MapWindowKey{MapKind::animated, "2024-04-08", map.address.toString()}));
    EXPECT_EQ(loading.size(), 0);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(MapOpenerTest, UncachedMapIsDownloadedIntoTheCacheThenOpened) {
    const EclipseElements eclipse = eclipseWithMapsOn(server, "/fresh");
    server.setRoute("/fresh/ortho.gif", answer(200, tinyGif()));

    opener.open(MapKind::orthographic, eclipse, "en");
    EXPECT_TRUE(opener.isLoading(MapKind::orthographic));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opener.isLoading(MapKind::orthographic); }, 5000));

    EXPECT_EQ(windows.size(), 1);
    EXPECT_EQ(opener.mapLoadError(), "");
    EXPECT_EQ(MapImageCache::cachedData(mapOf(MapKind::orthographic, eclipse)), tinyGif());
}

TEST_F(MapOpenerTest, FailuresBecomeTheErrorTextAndCacheNothing) {
    struct Case {
        QString prefix;
        std::optional<TestHttpServer::Route> route; // none: a refused connection
        QString key;
    };
    const Case cases[] = {
        {"/refused", std::nullopt, "content.error.offline"},
        {"/missing", answer(404, tinyGif()), "content.error.downloadFailed"},
        {"/html", answer(200, "<html>maintenance</html>"), "content.error.downloadFailed"},
    };
    for (const Case& c : cases) {
        EclipseElements eclipse = eclipseWithMapsOn(server, c.prefix);
        if (c.route)
            server.setRoute(c.prefix + "/ortho.gif", *c.route);
        else
            eclipse.orthographicMapURL =
                TestHttpServer::refusedUrl(c.prefix + "/ortho.gif").toString().toStdString();

        openAndSettle(MapKind::orthographic, eclipse);

        EXPECT_EQ(opener.mapLoadError(),
                  localized(c.key, "en").arg("Orthographic Map \u2014 2024-04-08"))
            << c.prefix.toStdString();
        EXPECT_FALSE(MapImageCache::isCached(mapOf(MapKind::orthographic, eclipse)));
    }
    EXPECT_EQ(windows.size(), 0);
}

TEST_F(MapOpenerTest, InvalidAddressIsReportedWithoutTraffic) {
    EclipseElements eclipse = eclipseWithMapsOn(server, "/invalid");
    eclipse.animatedMapURL = "http://exa mple.org/[bad";
    opener.open(MapKind::animated, eclipse, "en");
    EXPECT_EQ(opener.mapLoadError(), localized("That map doesn't have a valid address.", "en"));
    EXPECT_FALSE(opener.isLoading(MapKind::animated));
    EXPECT_EQ(windows.size(), 0);
    EXPECT_TRUE(server.requests().isEmpty());
}

namespace {

class MapPrefetchTest : public ::testing::Test {
protected:
    void TearDown() override { MapImageCache::purge(); }
    TestHttpServer server;
};

void waitUntilFinished(MapPrefetch& prefetch) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return prefetch.isFinished(); }, 5000));
}

} // namespace

TEST_F(MapPrefetchTest, DownloadsOnlyTheKindsNotCachedYet) {
    const EclipseElements eclipse = eclipseWithMapsOn(server, "/prefetch");
    server.setRoute("/prefetch/ortho.gif", answer(200, tinyGif()));
    server.setRoute("/prefetch/anim.gif", answer(200, tinyGif()));
    ASSERT_EQ(MapImageCache::store(mapOf(MapKind::orthographic, eclipse), {tinyGif(), 200}),
              MapImageCache::StoreOutcome::stored);

    MapPrefetch prefetch(eclipse);
    prefetch.start();
    waitUntilFinished(prefetch);

    EXPECT_EQ(server.requestCount("/prefetch/ortho.gif"), 0);
    EXPECT_EQ(server.requestCount("/prefetch/anim.gif"), 1);
    EXPECT_EQ(prefetch.downloaded(), QList{MapKind::animated});
    EXPECT_TRUE(MapImageCache::isCached(mapOf(MapKind::animated, eclipse)));
}

TEST_F(MapPrefetchTest, SkipsFailuresSilentlyAndGoesOn) {
    EclipseElements eclipse = eclipseWithMapsOn(server, "/partial");
    eclipse.orthographicMapURL = "";
    server.setRoute("/partial/anim.gif", answer(503, "busy"));

    MapPrefetch prefetch(eclipse);
    prefetch.start();
    waitUntilFinished(prefetch);

    EXPECT_EQ(server.requestCount("/partial/anim.gif"), 1);
    EXPECT_TRUE(prefetch.downloaded().isEmpty());
    EXPECT_EQ(MapImageCache::sizeInBytes(), 0);
}

TEST_F(MapPrefetchTest, CancellingStopsBeforeTheNextKind) {
    const EclipseElements eclipse = eclipseWithMapsOn(server, "/cancel");
    TestHttpServer::Route slow = answer(200, tinyGif());
    slow.delay = std::chrono::milliseconds(2000);
    server.setRoute("/cancel/ortho.gif", slow);
    server.setRoute("/cancel/anim.gif", answer(200, tinyGif()));

    MapPrefetch prefetch(eclipse);
    prefetch.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount("/cancel/ortho.gif") == 1; }, 5000));
    prefetch.cancel();
    waitUntilFinished(prefetch);

    EXPECT_EQ(server.requestCount("/cancel/anim.gif"), 0);
    EXPECT_TRUE(prefetch.downloaded().isEmpty());
    EXPECT_EQ(MapImageCache::sizeInBytes(), 0);
}

TEST_F(MapPrefetchTest, SchedulerRestartsOnlyWhenItsKeyChanges) {
    const EclipseElements eclipse = eclipseWithMapsOn(server, "/scheduled");
    TestHttpServer::Route slow = answer(200, tinyGif());
    slow.delay = std::chrono::milliseconds(2000);
    server.setRoute("/scheduled/ortho.gif", slow);

    MapPrefetchScheduler scheduler;
    scheduler.update(false, eclipse);
    EXPECT_EQ(scheduler.current(), nullptr);

    scheduler.update(true, eclipse);
    QPointer<MapPrefetch> running = scheduler.current();
    ASSERT_NE(running, nullptr);
    scheduler.update(true, eclipse);
    EXPECT_EQ(scheduler.current(), running);

    scheduler.update(false, eclipse);
    EXPECT_EQ(scheduler.current(), nullptr);
    // The cancelled run goes away once it has stopped.
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.isNull(); }, 5000));
    EXPECT_EQ(server.requestCount("/scheduled/anim.gif"), 0);
}
