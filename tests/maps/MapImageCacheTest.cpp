#include "app/maps/MapImageCache.h"
#include "MapTestSupport.h"
#include "platform/http/NetworkHttpClient.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

HttpError failedGet(HttpClient& client, const HttpRequest& request) {
    std::optional<HttpResult> result;
    client.get(request, nullptr, [&](const HttpResult& r) { result = r; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    const auto* error = result ? std::get_if<HttpError>(&*result) : nullptr;
    EXPECT_NE(error, nullptr);
    return error ? *error : HttpError{};
}

} // namespace

MapImageCache::MapSource mapAt(const QString& address, MapKind kind = MapKind::animated,
                               const QString& date = "2024-04-08") {
    return {kind, date, QUrl(address)};
}

// Addresses that differ anywhere get files of their own, named so that a person can tell
// which map each is.
TEST(MapImageCache, FileNamesAreKindDateAndADigestOfTheWholeAddress) {
    const QString name = MapImageCache::fileName(mapAt("https://m.example/a/b.gif"));
    EXPECT_TRUE(name.startsWith("animated-2024-04-08-")) << name.toStdString();
    EXPECT_EQ(name.size(), QString("animated-2024-04-08-").size() + 64);
    const QStringList names{
        name,
        MapImageCache::fileName(mapAt("https://m.example/a_b.gif")),
        MapImageCache::fileName(mapAt("https://m.example/a%2Fb.gif")),
        MapImageCache::fileName(mapAt("https://m.example/a/b.gif?x")),
        MapImageCache::fileName(mapAt("https://m.example/a/b.gif", MapKind::orthographic)),
    };
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    // The date comes from the catalog: nothing in it reaches outside the file name.
    EXPECT_TRUE(MapImageCache::fileName(
                    mapAt("https://m.example/x", MapKind::orthographic, "../../etc/passwd"))
                    .startsWith("orthographic-etcpasswd-"));
    EXPECT_TRUE(MapImageCache::fileURL(mapAt("https://h.example/x.gif"))
                    .toLocalFile()
                    .startsWith(MapImageCache::directory() + "/"));
}

// Earlier versions named the file after the address alone; a map fetched before going offline
// stays usable, taken over under its new name.
TEST(MapImageCache, AFileCachedByAnEarlierVersionIsTakenOver) {
    const MapImageCache::MapSource map =
        mapAt("https://eclipse.example.org/maps/SE2024_Apr-08.gif?size=big&x=1");
    EXPECT_EQ(MapImageCache::earlierFileName(map.address),
              "https___eclipse.example.org_maps_SE2024_Apr-08.gif_size_big_x_1");
    const QString earlier =
        MapImageCache::directory() + "/" + MapImageCache::earlierFileName(map.address);
    writeFile(earlier, tinyGif());

    EXPECT_TRUE(MapImageCache::isCached(map));
    EXPECT_EQ(MapImageCache::cachedData(map), tinyGif());
    EXPECT_FALSE(QFileInfo::exists(earlier));
    EXPECT_EQ(QDir(MapImageCache::directory()).entryList(QDir::Files),
              QStringList{MapImageCache::fileName(map)});

    // A file of its own wins over an earlier one.
    writeFile(earlier, animatedGif(2));
    EXPECT_EQ(MapImageCache::cachedData(map), tinyGif());
    MapImageCache::purge();
}

TEST(MapImageCache, StoresOnlyWholeMapImagesFromSuccessfulAnswers) {
    const MapImageCache::MapSource address = mapAt("https://maps.example.org/store-test.gif");
    struct Case {
        HttpResponse response;
        MapImageCache::StoreOutcome expected;
    };
    const Case cases[] = {
        {{tinyGif(), 404}, MapImageCache::StoreOutcome::notAMap},
        {{"<html>Service unavailable</html>", 200}, MapImageCache::StoreOutcome::notAMap},
        {{tinyGif().left(20), 200}, MapImageCache::StoreOutcome::notAMap},
        {{QByteArray(), 200}, MapImageCache::StoreOutcome::notAMap},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapImageCache::store(address, c.response), c.expected);
        EXPECT_FALSE(MapImageCache::cachedData(address).has_value());
    }

    ASSERT_EQ(MapImageCache::store(address, {animatedGif(3), 200}),
              MapImageCache::StoreOutcome::stored);
    MapImageCache::purge();
    ASSERT_EQ(MapImageCache::store(address, {tinyGif(), 200}), MapImageCache::StoreOutcome::stored);
    EXPECT_EQ(MapImageCache::cachedData(address), tinyGif());
    // A later error page leaves the stored map alone, and nothing but map files is left behind.
    EXPECT_EQ(MapImageCache::store(address, {"oops", 500}), MapImageCache::StoreOutcome::notAMap);
    EXPECT_EQ(MapImageCache::cachedData(address), tinyGif());
    EXPECT_EQ(QDir(MapImageCache::directory()).entryList(QDir::Files | QDir::Hidden),
              QStringList{MapImageCache::fileName(address)});
    MapImageCache::purge();
}

TEST(MapImageCache, CutDownloadsAreNotMapsThoughTheyDecode) {
    QByteArray png, jpeg;
    {
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        QBuffer pngBuffer(&png), jpegBuffer(&jpeg);
        ASSERT_TRUE(picture.save(&pngBuffer, "PNG") && picture.save(&jpegBuffer, "JPEG"));
    }
    const QByteArray animation = animatedGif(3);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a GIF without its trailer", tinyGif().chopped(1)},
        {"an animation cut in its second frame", animation.left(animation.indexOf(",", 60) + 5)},
        {"an animation cut between frames", animation.left(animation.lastIndexOf("!"))},
        {"a PNG without its end", png.chopped(12)},
        {"half a JPEG", jpeg.left(jpeg.size() / 2)},
    };
    const MapImageCache::MapSource address = mapAt("https://maps.example.org/cut-test.gif");
    for (const Case& c : cases) {
        EXPECT_EQ(MapImageCache::store(address, {c.bytes, 200}),
                  MapImageCache::StoreOutcome::notAMap)
            << c.what;
        EXPECT_FALSE(MapImageCache::isCached(address)) << c.what;
    }
    for (const QByteArray& whole : {png, jpeg})
        EXPECT_EQ(MapImageCache::store(address, {whole, 200}), MapImageCache::StoreOutcome::stored);
    MapImageCache::purge();
}

TEST(MapImageCache, DownloadsHaveAStallRuleAndASizeLimitButNoDeadline) {
    const HttpRequest request = MapImageCache::request(QUrl("https://maps.example.org/a.gif"));
    EXPECT_EQ(request.maximumBodySize, 32 * 1024 * 1024);
    EXPECT_EQ(request.stallBytes, 1024);
    EXPECT_EQ(request.stallWindow, std::chrono::seconds(30));
    EXPECT_EQ(request.deadline.count(), 0);
    EXPECT_EQ(request.cachePolicy, HttpCachePolicy::ReloadIgnoringLocalCache);
}

// The map session with the map request, its stall window shortened so that the test need not
// wait half a minute: a slow map that keeps coming arrives whole, a trickle is offline, and a
// map shorter than announced is a failed download.
TEST(MapImageCache, SlowMapsArriveTricklesFailAndShortOnesAreNotOffline) {
    TestHttpServer server;
    const QByteArray map = animatedGif(400);
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: image/gif\r\nContent-Length: " +
                            QByteArray::number(map.size()) + "\r\nConnection: close\r\n\r\n";
    server.setRawRoute("/slow.gif", head + map, std::chrono::milliseconds(100), 1000);
    server.setRawRoute("/trickle.gif", head + map, std::chrono::milliseconds(100), 10);
    server.setRawRoute("/short.gif", head + map.left(map.size() / 2));
    const auto mapRequest = [&](const QString& path) {
        HttpRequest request = MapImageCache::request(server.url(path));
        request.stallWindow = std::chrono::milliseconds(700);
        return request;
    };

    std::optional<HttpResult> slow;
    MapImageCache::session().get(mapRequest("/slow.gif"), nullptr,
                                 [&](const HttpResult& r) { slow = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.has_value(); }, 10000));
    ASSERT_TRUE(std::holds_alternative<HttpResponse>(*slow));
    EXPECT_EQ(std::get<HttpResponse>(*slow).body, map);

    EXPECT_TRUE(
        MapImageCache::isOffline(failedGet(MapImageCache::session(), mapRequest("/trickle.gif"))));
    const HttpError shortMap = failedGet(MapImageCache::session(), mapRequest("/short.gif"));
    EXPECT_FALSE(MapImageCache::isOffline(shortMap)) << shortMap.description.toStdString();
}

TEST(MapImageCache, SizeCountsFilesAndPurgeKeepsTheDirectory) {
    const QString directory = MapImageCache::directory();
    writeFile(directory + "/a", QByteArray(100, 'a'));
    writeFile(directory + "/.hidden", QByteArray(23, 'b'));
    ASSERT_TRUE(QDir(directory).mkpath("sub"));
    writeFile(directory + "/sub/inner", QByteArray(1000, 'c'));
    EXPECT_EQ(MapImageCache::sizeInBytes(), 123);

    MapImageCache::purge();
    EXPECT_EQ(MapImageCache::sizeInBytes(), 0);
    EXPECT_TRUE(QDir(directory).exists());
    EXPECT_TRUE(QDir(directory).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(MapImageCache, MigrationMovesLegacyFilesAndDropsNameClashes) {
    QTemporaryDir root;
    const QString legacy = root.filePath("cache/EclipseMaps");
    const QString current = root.filePath("data/EclipseMaps");
    ASSERT_TRUE(QDir().mkpath(legacy));
    ASSERT_TRUE(QDir().mkpath(current));
    writeFile(legacy + "/only-legacy", "old map");
    writeFile(legacy + "/.hidden-legacy", "hidden");
    writeFile(legacy + "/both", "legacy copy");
    writeFile(current + "/both", "current copy");

    MapImageCache::setUpDirectory(current, legacy);

    EXPECT_EQ(readFile(current + "/only-legacy"), "old map");
    EXPECT_EQ(readFile(current + "/.hidden-legacy"), "hidden");
    EXPECT_EQ(readFile(current + "/both"), "current copy");
    EXPECT_FALSE(QDir(legacy).exists());

    // Without a legacy directory the set-up only creates the directory.
    const QString fresh = root.filePath("fresh/deeper/EclipseMaps");
    MapImageCache::setUpDirectory(fresh, root.filePath("no-such-dir"));
    EXPECT_TRUE(QDir(fresh).exists());
}

TEST(MapImageCache, ConnectivityFailuresCountAsOffline) {
    TestHttpServer server;
    TestHttpServer::Route slow = answer(200, tinyGif());
    slow.delay = std::chrono::milliseconds(3000);
    server.setRoute("/slow.gif", slow);

    const HttpError refused = failedGet(MapImageCache::session(),
                                        MapImageCache::request(TestHttpServer::refusedUrl("/a.gif")));
    EXPECT_TRUE(MapImageCache::isOffline(refused)) << refused.description.toStdString();

    // The map session waits the platform's minute; a short time-out shows the same class.
    NetworkHttpClient impatient;
    HttpRequest request = MapImageCache::request(server.url("/slow.gif"));
    request.timeout = std::chrono::milliseconds(200);
    EXPECT_TRUE(MapImageCache::isOffline(failedGet(impatient, request)));

    EXPECT_FALSE(MapImageCache::isOffline(HttpError{HttpErrorKind::Cancelled, {}}));
    EXPECT_FALSE(MapImageCache::isOffline(MapImageCache::notAMapError(404)));
}
