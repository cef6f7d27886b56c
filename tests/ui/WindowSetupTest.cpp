#include "ui/WindowSetup.h"
#include "ui/WindowChrome.h"

#include "platform/frames/WindowFrameText.h"
#include "platform/settings/ValueSettingsStore.h"
#include "tests/ui/QtPrinting.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {
const QString name = QStringLiteral("RecentsWindow");

QRect onScreenFrame() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return QRect(area.topLeft() + QPoint(40, 50), QSize(430, 330));
}

// A window with a content view inside, as the application's windows are built.
struct Window {
    QWidget window;
    QWidget* content = new QWidget;
    Window() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(content);
        window.resize(300, 200);
    }
};
} // namespace

TEST(WindowSetup, RestoresTheFrameSavedUnderItsNameThenSavesEveryChange) {
    MemorySettingsStore store;
    const QRect remembered = onScreenFrame();
    store.setString(name, RectangleText::format(QRectF(remembered)));
    Window w;
    new WindowSetup(w.content, name, store);
    w.window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.window.geometry() == remembered; }, 2000));
    EXPECT_EQ(WindowSetup::autosaveName(&w.window), name);
    EXPECT_TRUE(WindowChrome::isFullScreenDisabled(&w.window));

    w.window.resize(500, 360);
    QCoreApplication::processEvents();
    const auto stored = RectangleText::parse(store.string(name).value_or(QString()));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->size().toSize(), QSize(500, 360));
}

TEST(WindowSetup, IgnoresARememberedFrameThatNoLongerFitsAScreen) {
    MemorySettingsStore store;
    store.setString(name, QStringLiteral("{{30000, 30000}, {420, 320}}"));
    Window w;
    new WindowSetup(w.content, name, store);
    w.window.show();
    QTest::qWait(30);
    EXPECT_EQ(WindowSetup::autosaveName(&w.window), name);
    EXPECT_EQ(w.window.size(), QSize(300, 200));
    EXPECT_LT(w.window.x(), 10000);
}

TEST(WindowSetup, KeepsAnUnchangedNameButAppliesTheFullScreenChangeOnEveryUpdate) {
    MemorySettingsStore store;
    Window w;
    auto* setup = new WindowSetup(w.content, name, store);
    w.window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !WindowSetup::autosaveName(&w.window).isEmpty(); }));
    const QObjectList before = w.window.children();

    w.window.showFullScreen();
    setup->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.window.isFullScreen(); }, 2000));
    EXPECT_EQ(w.window.children(), before) << "no second saver or guard";
    EXPECT_EQ(WindowSetup::autosaveName(&w.window), name);
}

// The content leaves its window before the deferred step runs: neither the window it left nor
// the content (a window of its own in Qt's eyes, but never on screen) gets a frame or a guard.
TEST(WindowSetup, DoesNothingWhenItsViewLeftItsWindowBeforeTheDeferredStep) {
    MemorySettingsStore store;
    store.setString(name, RectangleText::format(QRectF(onScreenFrame())));
    Window w;
    new WindowSetup(w.content, name, store);
    std::unique_ptr<QWidget> removed(w.content);
    removed->setParent(nullptr);
    w.window.show();
    QTest::qWait(30);
    for (const QWidget* widget : {&w.window, removed.get()}) {
        EXPECT_TRUE(WindowSetup::autosaveName(widget).isEmpty());
        EXPECT_FALSE(WindowChrome::isFullScreenDisabled(widget));
    }
    EXPECT_EQ(w.window.size(), QSize(300, 200));
}

// Set up while its window is not yet on screen, the frame comes back when the window shows.
TEST(WindowSetup, ConfiguresAWindowThatShowsAfterTheDeferredStep) {
    MemorySettingsStore store;
    const QRect remembered = onScreenFrame();
    store.setString(name, RectangleText::format(QRectF(remembered)));
    Window w;
    new WindowSetup(w.content, name, store);
    QTest::qWait(30);
    w.window.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.window.geometry() == remembered; }, 2000));
    EXPECT_EQ(WindowSetup::autosaveName(&w.window), name);
}

TEST(WindowSetup, GivesTheViewItsMinimumSize) {
    MemorySettingsStore store;
    Window w;
    new WindowSetup(w.content, name, store, QSize(380, 240));
    EXPECT_EQ(w.content->minimumSize(), QSize(380, 240));
    w.window.show();
    QCoreApplication::processEvents();
    EXPECT_GE(w.window.width(), 380);
    EXPECT_GE(w.window.height(), 240);
}

TEST(WindowChrome, TurnsBackAnyRequestForFullScreen) {
    QWidget window;
    window.setWindowFlag(Qt::WindowFullscreenButtonHint, true);
    window.resize(200, 100);
    window.show();
    WindowChrome::disableFullScreen(&window);
    WindowChrome::disableFullScreen(&window);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowFullscreenButtonHint));
    EXPECT_TRUE(window.isVisible());
    window.showFullScreen();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isFullScreen(); }, 2000));
    window.showMaximized();
    QTest::qWait(20);
    EXPECT_TRUE(window.isMaximized()) << "maximizing stays allowed";
}
