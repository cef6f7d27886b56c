// The real map windows, offscreen on one screen whose available area is 1440 × 875 points (see
// screens.json), with their images on a loopback server. The windows keep their bookkeeping in
// the standard settings store, which the test's throw-away home holds.
#include "app/eclipse/EclipseCatalog.h"
#include "app/maps/MapImageCache.h"
#include "app/maps/MapWindowFrames.h"
#include "app/maps/OpenMapWindows.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/text/Localized.h"
#include "app/timing/FakeClock.h"
#include "app/windows/BusyIndicator.h"
#include "app/windows/MapImageView.h"
#include "app/windows/MapImageWindow.h"
#include "app/windows/MapWindowContent.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/ValueSettingsStore.h"
#include "tests/mapwindows/TestImages.h"
#include "tests/support/TestHttpServer.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

const QSize orthographicSize(1121, 1452);

QByteArray orthographicPng() {
    static const QByteArray bytes = TestImages::png(TestImages::globe(orthographicSize));
    return bytes;
}

QByteArray animatedGif() {
    static const QByteArray bytes = TestImages::animatedMap();
    return bytes;
}

TestHttpServer::Route answer(int status, const QByteArray& body) {
    TestHttpServer::Route route;
    route.status = status;
    route.body = body;
    return route;
}

void putInCache(const MapWindowKey& key, const QByteArray& bytes) {
    const QString path = MapImageCache::fileURL(*MapImageCache::source(key)).toLocalFile();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class MapWindowTest : public ::testing::Test {
  protected:
    MapWindowTest() {
        CorvexaViewModel::Environment environment;
        environment.settings = &modelSettings;
        environment.clock = &clock;
        viewModel = std::make_unique<CorvexaViewModel>(std::move(environment));
    }

    void SetUp() override {
        SettingsStore::standard().remove(QStringLiteral("openMapWindows"));
        SettingsStore::standard().remove(QStringLiteral("mapWindowFrames"));
    }

    void TearDown() override {
        OpenMapWindows::shared().isQuitting = false;
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MapImageCache::purge();
    }

    MapWindowKey key(MapKind kind, const QString& path,
                     const QString& date = QStringLiteral("2024-04-08")) const {
        return {kind, date, server.url(path).toString()};
    }

    MapImageWindow* open(const MapWindowKey& key) {
        MapImageWindow* window = MapImageWindow::open(key, *viewModel);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }

    static bool waitForState(MapImageWindow* window, MapWindowContent::State state) {
        return QTest::qWaitFor([&] { return window->content()->state() == state; }, 5000);
    }

    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    MemorySettingsStore modelSettings;
    FakeClock clock;
    std::unique_ptr<CorvexaViewModel> viewModel;
    TestHttpServer server;
};

} // namespace

TEST_F(MapWindowTest, TheTestScreenIsTheLaptopOfTheWorkedExample) {
    ASSERT_EQ(available().size(), QSize(1440, 875))
        << "run with QT_QPA_PLATFORM=offscreen:configfile=tests/mapwindows/screens.json";
}

TEST_F(MapWindowTest, CachedImageShowsAtOnceWithoutNetworkAtTheScreenSize) {
    const MapWindowKey ortho = key(MapKind::orthographic, "/cached/ortho.png");
    putInCache(ortho, orthographicPng());

    MapImageWindow* window = open(ortho);

    EXPECT_EQ(window->content()->state(), MapWindowContent::State::image);
    EXPECT_EQ(window->content()->imageView()->imageSize(), orthographicSize);
    EXPECT_FALSE(window->content()->imageView()->isAnimated());
    EXPECT_EQ(window->windowTitle(), "Orthographic Map — 2024-04-08");
    EXPECT_EQ(window->objectName(), "EclipseMap orthographic 2024-04-08");
    // 835 ÷ 1452 of the base size: about 644.65 × 835.
    EXPECT_EQ(window->size(), QSize(645, 835));
    QTest::qWait(50);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(MapWindowTest, UncachedImageShowsProgressThenPlaysFromTheServer) {
    TestHttpServer::Route slow = answer(200, animatedGif());
    slow.delay = std::chrono::milliseconds(300);
    server.setRoute("/fresh/anim.gif", slow);
    const MapWindowKey anim = key(MapKind::animated, "/fresh/anim.gif");

    MapImageWindow* window = open(anim);

    EXPECT_EQ(window->content()->state(), MapWindowContent::State::loading);
    const auto* progress = window->content()->findChild<BusyIndicator*>();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->accessibleName(), "Downloading “Animated Map — 2024-04-08”…");
    ASSERT_TRUE(waitForState(window, MapWindowContent::State::image));
    EXPECT_FALSE(progress->isVisible());
    MapImageView* view = window->content()->imageView();
    EXPECT_TRUE(view->isAnimated());
    EXPECT_EQ(view->imageSize(), QSize(250, 270));
    EXPECT_EQ(window->size(), QSize(250, 270));
    EXPECT_EQ(MapImageCache::cachedData(*MapImageCache::source(anim)), animatedGif());
    // The animation plays.
    const int firstFrame = view->movie()->currentFrameNumber();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return view->movie()->currentFrameNumber() != firstFrame; }, 2000));
    EXPECT_EQ(server.requestCount("/fresh/anim.gif"), 1);
}

TEST_F(MapWindowTest, FailedDownloadsShowTheirTextAndAreNeverCached) {
    const QByteArray gif = animatedGif();
    TestHttpServer::Route truncated = answer(200, gif);
    truncated.dropMidBody = true;
    server.setRoute("/bad/missing.gif", answer(404, gif));
    server.setRoute("/bad/page.gif", answer(200, "<html>not a map</html>"));
    server.setRoute("/bad/cut.gif", truncated);
    struct Case {
        MapWindowKey key;
        QString textKey;
    };
    const Case cases[] = {
        {{MapKind::animated, "2024-04-08", TestHttpServer::refusedUrl("/a.gif").toString()},
         "content.error.offline"},
        {key(MapKind::animated, "/bad/missing.gif", "2026-08-12"), "content.error.downloadFailed"},
        {key(MapKind::animated, "/bad/page.gif", "2027-08-02"), "content.error.downloadFailed"},
        {key(MapKind::animated, "/bad/cut.gif", "2028-07-22"), "content.error.downloadFailed"},
        {{MapKind::orthographic, "2030-06-01", "http://[::1"}, "content.error.downloadFailed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.mapURL.toStdString());
        MapImageWindow* window = open(c.key);
        ASSERT_TRUE(waitForState(window, MapWindowContent::State::failed));
        const QString title = MapKinds::title(c.key.kind, c.key.eclipseDate, "en");
        const QString expected = localized(c.textKey, "en").arg(title);
        EXPECT_EQ(window->content()->failureText(), expected);
        const auto* label = window->content()->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->text(), expected);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        if (const auto map = MapImageCache::source(c.key)) {
            EXPECT_FALSE(MapImageCache::isCached(*map));
        }
        // Nothing is retried: the window keeps its text until it is closed.
        QTest::qWait(100);
        EXPECT_EQ(window->content()->state(), MapWindowContent::State::failed);
        EXPECT_TRUE(OpenMapWindows::shared().load().contains(c.key));
        window->close();
        EXPECT_FALSE(OpenMapWindows::shared().load().contains(c.key));
    }
    EXPECT_EQ(server.requestCount("/bad/missing.gif"), 1);
}

TEST_F(MapWindowTest, ACacheFileThatIsNoImageIsDownloadedAgain) {
    const MapWindowKey anim = key(MapKind::animated, "/spoilt/anim.gif");
    putInCache(anim, "<html>an error page an older version kept</html>");
    server.setRoute("/spoilt/anim.gif", answer(200, animatedGif()));

    MapImageWindow* window = open(anim);
    ASSERT_TRUE(waitForState(window, MapWindowContent::State::image));
    EXPECT_EQ(MapImageCache::cachedData(*MapImageCache::source(anim)), animatedGif());
}

TEST_F(MapWindowTest, ClosingWhileLoadingAbandonsTheDownload) {
    TestHttpServer::Route slow = answer(200, animatedGif());
    slow.delay = std::chrono::milliseconds(400);
    server.setRoute("/slow/anim.gif", slow);
    const MapWindowKey anim = key(MapKind::animated, "/slow/anim.gif");

    QPointer<MapImageWindow> window = open(anim);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount("/slow/anim.gif") == 1; }, 2000));
    window->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000));
    QTest::qWait(600);
    EXPECT_FALSE(MapImageCache::isCached(*MapImageCache::source(anim)));
    EXPECT_TRUE(OpenMapWindows::shared().load().isEmpty());
}

TEST_F(MapWindowTest, SizeFollowsTheKindAndTheAspectRatioStaysLocked) {
    const MapWindowKey anim = key(MapKind::animated, "/sizes/anim.gif");
    putInCache(anim, animatedGif());
    MapImageWindow* window = open(anim);
    ASSERT_EQ(window->size(), QSize(250, 270));

    // Mostly wider: the width wins.
    window->resize(400, 300);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(400, 432); }, 2000))
        << window->width() << "x" << window->height();
    // Mostly taller: the height wins.
    window->resize(410, 540);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(500, 540); }, 2000))
        << window->width() << "x" << window->height();
    // Never beyond the screen's available area.
    window->resize(1400, 600);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(810, 875); }, 2000))
        << window->width() << "x" << window->height();
    // The image fills the window at its aspect ratio.
    const QRectF shown = window->content()->imageView()->imageRect();
    EXPECT_NEAR(shown.width() / shown.height(), 250.0 / 270, 0.01);

    // Every move and resize is remembered for the kind and date.
    window->move(120, 40);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return MapWindowFrames::shared().frame(MapKind::animated, "2024-04-08") ==
                   QRectF(window->geometry());
        },
        2000));
}

TEST_F(MapWindowTest, ARememberedFrameIsUsedWhenItFitsAndOtherwiseReplacedAndCentred) {
    const MapWindowKey anim = key(MapKind::animated, "/frames/anim.gif");
    putInCache(anim, animatedGif());
    MapWindowFrames::shared().save(MapKind::animated, "2024-04-08", QRectF(300, 200, 500, 540));
    MapImageWindow* window = open(anim);
    EXPECT_EQ(window->geometry(), QRect(300, 200, 500, 540));
    window->close();

    // The display it was on is gone: the computed size, centred.
    const MapWindowKey ortho = key(MapKind::orthographic, "/frames/ortho.png");
    putInCache(ortho, orthographicPng());
    MapWindowFrames::shared().save(MapKind::orthographic, "2024-04-08",
                                   QRectF(3000, 100, 645, 835));
    window = open(ortho);
    EXPECT_EQ(window->size(), QSize(645, 835));
    EXPECT_LE((window->geometry().center() - available().center()).manhattanLength(), 2);
}

TEST_F(MapWindowTest, OpenListFollowsTheUserButNotQuitting) {
    const MapWindowKey first = key(MapKind::orthographic, "/list/ortho.png");
    const MapWindowKey second = key(MapKind::animated, "/list/anim.gif");
    putInCache(first, orthographicPng());
    putInCache(second, animatedGif());

    MapImageWindow* window = open(first);
    EXPECT_EQ(MapImageWindow::open(first, *viewModel), window);
    QPointer<MapImageWindow> other = open(second);
    EXPECT_EQ(OpenMapWindows::shared().load(), (QList{first, second}));

    // Closed from the keyboard.
    other->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));
    QTest::keyClick(other->windowHandle(), Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return other.isNull(); }, 2000));
    EXPECT_EQ(OpenMapWindows::shared().load(), QList{first});

    // Quitting closes the rest, which stay listed for the next launch.
    OpenMapWindows::shared().isQuitting = true;
    window->close();
    EXPECT_EQ(OpenMapWindows::shared().load(), QList{first});
    EXPECT_EQ(MapImageWindow::find(first), nullptr);
}

TEST_F(MapWindowTest, RestoredWindowsReopenCachedAtOnceAndUncachedLoading) {
    const MapWindowKey cached = key(MapKind::orthographic, "/restore/ortho.png");
    const MapWindowKey uncached = key(MapKind::animated, "/restore/anim.gif");
    putInCache(cached, orthographicPng());
    server.setRoute("/restore/anim.gif", answer(200, animatedGif()));
    MemorySettingsStore lastRun;
    OpenMapWindows previous(lastRun);
    previous.save({uncached, cached});

    QList<MapImageWindow*> opened;
    previous.restoreAtLaunch(viewModel->catalog().eclipses(), [&](const MapWindowKey& key) {
        opened.append(MapImageWindow::open(key, *viewModel));
        EXPECT_EQ(opened.last()->content()->state(), key == cached
                                                         ? MapWindowContent::State::image
                                                         : MapWindowContent::State::loading);
    });
    ASSERT_EQ(opened.size(), 2);
    ASSERT_TRUE(waitForState(opened[0], MapWindowContent::State::image));
    EXPECT_EQ(server.requestCount("/restore/ortho.png"), 0);
}

TEST_F(MapWindowTest, TitleAndTextsFollowTheInterfaceLanguage) {
    const MapWindowKey ortho{MapKind::orthographic, "2024-04-08",
                             TestHttpServer::refusedUrl("/o.png").toString()};
    MapImageWindow* window = open(ortho);
    ASSERT_TRUE(waitForState(window, MapWindowContent::State::failed));

    viewModel->setLanguageOverride(LanguageOverride::spanish);
    EXPECT_EQ(window->windowTitle(), "Mapa ortográfico — 2024-04-08");
    EXPECT_EQ(window->content()->failureText(),
              localized("content.error.offline", "es").arg("Mapa ortográfico — 2024-04-08"));
    viewModel->setLanguageOverride(LanguageOverride::english);
    EXPECT_EQ(window->windowTitle(), "Orthographic Map — 2024-04-08");
}

TEST_F(MapWindowTest, ScreenReadersHearTheMapAndItsHelp) {
    const MapWindowKey ortho = key(MapKind::orthographic, "/a11y/ortho.png");
    putInCache(ortho, orthographicPng());
    MapImageWindow* window = open(ortho);
    QAccessibleInterface* image =
        QAccessible::queryAccessibleInterface(window->content()->imageView());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->role(), QAccessible::Graphic);
    EXPECT_EQ(image->text(QAccessible::Name), "Orthographic Map — 2024-04-08");
    EXPECT_EQ(image->text(QAccessible::Description), localized("map.zoomHelp", "en"));
}

TEST_F(MapWindowTest, ZoomAndPanMoveTheMapButNotTheWindow) {
    const MapWindowKey ortho = key(MapKind::orthographic, "/zoom/ortho.png");
    putInCache(ortho, orthographicPng());
    MapImageWindow* window = open(ortho);
    MapImageView* view = window->content()->imageView();
    const QRect frame = window->geometry();
    const auto remembered = MapWindowFrames::shared().frame(MapKind::orthographic, "2024-04-08");
    // On this screen the map shows at 645 of its 1121 pixels across.
    EXPECT_NEAR(view->maximumZoom(), 1121.0 / 645, 0.01);

    auto ctrlWheel = [&](QPointF at, int notches) {
        QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
    };
    // The map point under the pointer stays under it.
    const QPointF pointer(200, 300);
    const QRectF before = view->imageRect();
    const QPointF fraction((pointer.x() - before.left()) / before.width(),
                           (pointer.y() - before.top()) / before.height());
    ctrlWheel(pointer, 1);
    EXPECT_DOUBLE_EQ(view->zoom(), 1.25);
    const QRectF after = view->imageRect();
    EXPECT_NEAR(after.left() + fraction.x() * after.width(), pointer.x(), 0.5);
    EXPECT_NEAR(after.top() + fraction.y() * after.height(), pointer.y(), 0.5);

    // No further than the image's own pixels, and the map always covers the view.
    ctrlWheel(pointer, 10);
    EXPECT_DOUBLE_EQ(view->zoom(), view->maximumZoom());
    const QRectF full = view->imageRect();
    EXPECT_NEAR(full.width(), 1121, 0.5);
    EXPECT_LE(full.left(), 0);
    EXPECT_GE(full.right(), view->width());

    // Dragging pans, up to the map's edge.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(300, 400));
    QTest::mouseMove(view, QPoint(350, 420));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(350, 420));
    EXPECT_NEAR(view->imageRect().left(), full.left() + 50, 0.5);
    EXPECT_NEAR(view->imageRect().top(), full.top() + 20, 0.5);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(view, QPoint(700, 100));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(700, 100));
    EXPECT_NEAR(view->imageRect().left(), 0, 1e-9);

    // The keyboard: out with −, back to the fitted view with Ctrl+0 or a double-click.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Minus);
    EXPECT_NEAR(view->zoom(), view->maximumZoom() / 1.25, 1e-9);
    QTest::keyClick(view, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(view->zoom(), 1);
    QTest::keyClick(view, Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(view->zoom(), 1.25);
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(view->zoom(), 1);
    EXPECT_EQ(view->imageRect(), before);

    EXPECT_EQ(window->geometry(), frame);
    EXPECT_EQ(MapWindowFrames::shared().frame(MapKind::orthographic, "2024-04-08"), remembered);
}

// With CORVEXA_SCREENSHOT_DIR set, writes the two pictures of docs/.
TEST_F(MapWindowTest, Screenshots) {
    const QString directory = qEnvironmentVariable("CORVEXA_SCREENSHOT_DIR");
    if (directory.isEmpty())
        GTEST_SKIP() << "CORVEXA_SCREENSHOT_DIR is not set";
    const MapWindowKey ortho = key(MapKind::orthographic, "/shots/ortho.png");
    const MapWindowKey anim = key(MapKind::animated, "/shots/anim.gif");
    putInCache(ortho, orthographicPng());
    putInCache(anim, animatedGif());
    MapImageWindow* orthoWindow = open(ortho);
    MapImageWindow* animWindow = open(anim);
    QTest::qWait(250);
    EXPECT_TRUE(orthoWindow->grab().save(directory + "/map-window-orthographic.png"));
    EXPECT_TRUE(animWindow->grab().save(directory + "/map-window-animated.png"));
}
