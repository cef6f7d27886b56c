/*
 * Checks that a window frame remembered in the settings comes back when it lies on an attached
 * screen, and that a frame which can't be used leaves the window alone. The stored text has to be
 * in place before restoreThenTrack, which is called on a window already shown; the result is then
 * awaited through the event loop.
 */
#include "app/windows/MainWindowFrameSaver.h"
#include "app/maps/MapWindowFrames.h"
#include "platform/settings/ValueSettingsStore.h"
#include "tests/ui/QtPrinting.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
const QString key = QString::fromLatin1(MainWindowFrameSaver::key);

// Half the screen's available area, moved in by 30 and 40: on a free 1920 × 1080 screen that is
// 30,40 960x540, which stays inside.
QRect onScreenFrame() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return QRect(area.topLeft() + QPoint(30, 40), QSize(area.width() / 2, area.height() / 2));
}
} // namespace

TEST(MainWindowFrameSaver, RestoresAFrameOnAnAttachedScreenThenSavesEveryChange) {
    MemorySettingsStore store;
    const QRect remembered = onScreenFrame();
    store.setString(key, RectangleText::format(QRectF(remembered)));
    QWidget window;
    window.resize(200, 150);
    auto* saver = new MainWindowFrameSaver(&window, store);
    window.show();
    saver->restoreThenTrack();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.geometry() == remembered; }, 2000));

    window.resize(remembered.width() - 10, remembered.height() - 20);
    QCoreApplication::processEvents();
    const auto stored = RectangleText::parse(store.string(key).value_or(QString()));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->size().toSize(), QSize(remembered.width() - 10, remembered.height() - 20));
}

TEST(MainWindowFrameSaver, IgnoresAFrameOfADetachedScreenOrAnUnreadableOne) {
    // Three ways to be unusable: far off the screens, not a rectangle, and a rectangle without
    // size.
    for (const QString& text : {QStringLiteral("{{20000, 20000}, {560, 800}}"),
                                QStringLiteral("garbage"), QStringLiteral("{{10, 10}, {0, 0}}")}) {
        MemorySettingsStore store;
        store.setString(key, text);
        QWidget window;
        window.resize(220, 160);
        auto* saver = new MainWindowFrameSaver(&window, store);
        window.show();
        saver->restoreThenTrack();
        // There is no change to wait for, so a fixed pause gives an unwanted restore time to show
        // itself.
        QTest::qWait(20);
        EXPECT_EQ(window.size(), QSize(220, 160)) << text.toStdString();
        EXPECT_LT(window.x(), 10000);
    }
}
