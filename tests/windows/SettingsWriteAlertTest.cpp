/*
 * Checks that a settings file that cannot be written is told to the user in one message per run,
 * and that successful writes bring up none. After a write the tests let the event loop run before
 * looking at message(), so that a message shown with a delay is noticed too.
 */
#include "app/windows/SettingsWriteAlert.h"
#include "app/state/text/Localized.h"
#include "platform/settings/UserSettingsStore.h"
#include "ui/InterfaceLanguage.h"

#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(SettingsWriteAlert, TellsOnceWhenTheSettingsFileCannotBeWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Corvexa.json");
    ASSERT_TRUE(QDir().mkpath(path)); // a directory where the file should be
    UserSettingsStore settings(path);
    QWidget window;
    window.show();
    SettingsWriteAlert alert(&window, settings);

    QTest::qWait(50);
    EXPECT_EQ(alert.message(), nullptr) << "nothing to tell before a write";
    settings.setString("appearance", "dark");
    settings.setBoolean("spokenWarningsEnabled", false);
    // ASSERT, because the lines below dereference message().
    ASSERT_TRUE(QTest::qWaitFor([&] { return alert.message() != nullptr; }, 2000));
    EXPECT_TRUE(alert.message()->isVisible());
    // Left to its default, QMessageBox guesses from the text whether it is markup.
    EXPECT_EQ(alert.message()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(alert.message()->text().startsWith("settings.")) << "a text, not its key";

    // Still open when the language is switched elsewhere, it reads in the new language.
    InterfaceLanguage::announce(QStringLiteral("es"));
    EXPECT_EQ(alert.message()->text(), localized("settings.writeFailed.message", "es"));
    EXPECT_EQ(alert.message()->windowTitle(), localized("settings.writeFailed.title", "es"));
    InterfaceLanguage::announce(QStringLiteral("en"));
    EXPECT_EQ(alert.message()->text(), localized("settings.writeFailed.message", "en"));

    alert.message()->close();
    settings.setString("appearance", "light");
    QTest::qWait(50);
    // Zero needs both things: the closed message was deleted during the wait, and the third failed
    // write made no new one.
    EXPECT_EQ(window.findChildren<QMessageBox*>().size(), 0) << "told once per run";
}

TEST(SettingsWriteAlert, StaysQuietWhileWritesSucceed) {
    QTemporaryDir dir;
    UserSettingsStore settings(dir.filePath("Corvexa.json"));
    QWidget window;
    SettingsWriteAlert alert(&window, settings);
    settings.setString("appearance", "dark");
    QTest::qWait(50);
    EXPECT_EQ(alert.message(), nullptr);
}
