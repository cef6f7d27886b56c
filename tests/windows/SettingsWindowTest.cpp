/*
 * Drives the settings window through its own widgets and checks what it shows, stores and sets
 * off. Tests that open the window do so through a Fixture, which joins a settings store, a fake
 * clock and a view model, and plays the map cache with two callbacks, one giving its size and one
 * emptying it. Changes run both ways: clicks reach the view model or the store, and changes in the
 * view model reach the open window. A closed window goes away only when its deferred deletion is
 * processed, so tests flush those events before asking for SettingsWindow::current() again.
 */
#include "app/windows/SettingsWindow.h"
#include "app/eclipse/EclipseCatalog.h"
#include "app/location/LocationStore.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/SettingsKeys.h"
#include "app/state/text/Localized.h"
#include "app/timing/FakeClock.h"
#include "tests/windows/WindowTestSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Members are destroyed in reverse order, so the view model goes before the clock and settings it
// was built over. The destructor body runs earlier still and closes the window, which was given
// callbacks into this object.
struct Fixture {
    WindowTestEnvironment environment;
    FakeClock clock{windowTestStart};
    std::unique_ptr<CorvexaViewModel> viewModel;
    // The pretended size of the map cache in bytes. The window asks for it through a callback, so
    // a test sets it before calling open().
    qint64 cacheBytes = 0;
    int purges = 0;

    Fixture() { restart(); }
    ~Fixture() { closeWindow(); }

    // A new view model over the same settings, as after a restart of the application.
    void restart() {
        // The window goes first: it was opened on the old view model, which the assignment below
        // destroys.
        closeWindow();
        viewModel = makeTestViewModel(environment.settings, clock);
    }
    // Both callbacks capture this Fixture, so the window must not outlive it. Emptying sets
    // cacheBytes to 0, and the size callback reports that from then on. While a window is open,
    // this gives back that same window.
    SettingsWindow* open() {
        return SettingsWindow::open(*viewModel, {[this] { return cacheBytes; },
                                                 [this] {
                                                     ++purges;
                                                     cacheBytes = 0;
                                                 }});
    }
    void closeWindow() {
        if (SettingsWindow* window = SettingsWindow::current()) {
            window->close();
            // After close() the window object still waits for an event loop to delete it, and none
            // runs here. Sending the DeferredDelete events by hand, with nullptr for all
            // receivers, deletes it at once.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

// Every text the window shows, in layout order.
QStringList shownTexts(SettingsWindow* window) {
    QStringList texts{window->windowTitle()};
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // A child widget counts as hidden only when hidden on its own account, so the texts are
        // found even while the window itself is not on screen; isVisible() would drop them all
        // then.
        if (widget->isHidden()) // a line with nothing to say
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
    }
    return texts;
}

} // namespace

TEST(SettingsWindow, FreshInstallationShowsTheDefaults) {
    Fixture f;
    SettingsWindow* window = f.open();
    EXPECT_TRUE(window->languageOption(LanguageOverride::automatic)->isChecked());
    EXPECT_FALSE(window->languageOption(LanguageOverride::english)->isChecked());
    EXPECT_TRUE(window->spokenWarningsToggle()->isChecked());
    EXPECT_FALSE(window->belowHorizonToggle()->isChecked());
    EXPECT_FALSE(window->prefetchToggle()->isChecked());
    // Named as the menu item that opens it.
    EXPECT_EQ(window->windowTitle(), "Preferences");
}

TEST(SettingsWindow, ControlsWriteAtOnceAndSurviveARestart) {
    Fixture f;
    SettingsWindow* window = f.open();
    window->spokenWarningsToggle()->click();
    window->filterPromptsToggle()->click();
    window->belowHorizonToggle()->click();
    window->prefetchToggle()->click();
    window->languageOption(LanguageOverride::english)->click();
    SettingsStore& store = f.environment.settings;
    // The key's presence is checked as well as its value, because a missing key means on, as the
    // end of this test shows.
    EXPECT_TRUE(store.hasValue(CorvexaViewModel::spokenWarningsEnabledKey));
    EXPECT_FALSE(store.boolean(CorvexaViewModel::spokenWarningsEnabledKey));
    EXPECT_TRUE(store.boolean(SettingsKeys::filterPrompts));
    EXPECT_TRUE(store.boolean(CorvexaViewModel::showBelowHorizonTimersKey));
    EXPECT_TRUE(store.boolean(CorvexaViewModel::downloadMapsInAdvanceKey));
    EXPECT_EQ(store.string(CorvexaViewModel::languageOverrideKey), "English");

    // The new view model shares only the store and the clock with the old one, so the states below
    // must have come from the store.
    f.restart();
    window = f.open();
    EXPECT_FALSE(window->spokenWarningsToggle()->isChecked());
    EXPECT_TRUE(window->filterPromptsToggle()->isChecked());
    EXPECT_TRUE(window->belowHorizonToggle()->isChecked());
    EXPECT_TRUE(window->prefetchToggle()->isChecked());
    EXPECT_TRUE(window->languageOption(LanguageOverride::english)->isChecked());

    // Deleting the key brings spoken warnings back on.
    store.remove(CorvexaViewModel::spokenWarningsEnabledKey);
    f.restart();
    EXPECT_TRUE(f.open()->spokenWarningsToggle()->isChecked());
}

TEST(SettingsWindow, FollowsChangesMadeElsewhere) {
    Fixture f;
    SettingsWindow* window = f.open();
    f.viewModel->setShowBelowHorizonTimers(true);
    f.viewModel->setLanguageOverride(LanguageOverride::spanish);
    EXPECT_TRUE(window->belowHorizonToggle()->isChecked());
    EXPECT_TRUE(window->languageOption(LanguageOverride::spanish)->isChecked());
}

// Sizes round up to the next thousand: 1001 bytes give 2 KB and 1234567890 give 1,234,568 KB, so
// only an empty cache reads 0 KB. Spanish groups with dots, and only from five digits on: 2345
// stays whole, 12345 becomes 12.345.
TEST(SettingsWindow, CacheSizeIsWholeKilobytesOfAThousandBytesWithGrouping) {
    const struct {
        qint64 bytes;
        const char* locale;
        const char* text;
    } cases[] = {
        {0, "en", "0 KB"},
        {1, "en", "1 KB"},
        {1000, "en", "1 KB"},
        {1001, "en", "2 KB"},
        {2345000, "en", "2,345 KB"},
        {1234567890, "en", "1,234,568 KB"},
        {1234567890, "es", "1.234.568 KB"},
        {2345000, "es", "2345 KB"},
        {12345000, "es", "12.345 KB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsWindow::cacheSizeText(c.bytes, c.locale), c.text) << c.bytes;
}

TEST(SettingsWindow, PurgeButtonShowsTheSizeAndIsDisabledWhenTheCacheIsEmpty) {
    Fixture f;
    EXPECT_FALSE(f.open()->purgeButton()->isEnabled());
    EXPECT_EQ(f.open()->purgeButton()->text(), "Delete Cached Maps (0 KB)");
    f.closeWindow();

    // A download made meanwhile shows at the next opening.
    f.cacheBytes = 2345000;
    SettingsWindow* window = f.open();
    EXPECT_TRUE(window->purgeButton()->isEnabled());
    EXPECT_EQ(window->purgeButton()->text(), "Delete Cached Maps (2,345 KB)");
    // This click only brings up the question. The deletion runs in the click on purgeConfirm, a
    // button found by its object name, which does not change with the language.
    window->purgeButton()->click();
    QMessageBox* question = window->purgeConfirmation();
    ASSERT_NE(question, nullptr);
    question->findChild<QPushButton*>("purgeConfirm")->click();
    EXPECT_EQ(f.purges, 1);
    EXPECT_FALSE(window->purgeButton()->isEnabled());
    EXPECT_EQ(window->purgeButton()->text(), "Delete Cached Maps (0 KB)");
}

// Preferences, then Return, used to empty the map cache without a word: the maps kept for the
// field were gone in one keystroke.
TEST(SettingsWindow, ReturnDeletesNothingAndDeletingAsksFirstWithCancelAsTheDefault) {
    Fixture f;
    f.viewModel->setLanguageOverride(LanguageOverride::english);
    f.cacheBytes = 2345000;
    SettingsWindow* window = f.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // In a QDialog, push buttons are auto-default unless told otherwise, and Return presses the
    // default one. Neither flag may be set on any button here, or Return could set off its action.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDefault() || button->autoDefault()) << button->text().toStdString();
    QTest::keyClick(window, Qt::Key_Return);
    QTest::keyClick(window, Qt::Key_Enter);
    EXPECT_EQ(f.purges, 0);
    EXPECT_EQ(window->purgeConfirmation(), nullptr);
    EXPECT_FALSE(f.viewModel->isSimulated());

    // Asked, Return and Escape answer Cancel.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // Cancelling leaves cacheBytes at 2345000, so the button is still enabled and the second
        // round can ask again.
        window->purgeButton()->click();
        QMessageBox* question = window->purgeConfirmation();
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(question));
        EXPECT_EQ(question->defaultButton(), question->findChild<QPushButton*>("purgeCancel"));
        EXPECT_EQ(question->informativeText(),
                  localized("settings.mapCache.confirm.message", "en").arg("2,345 KB"));
        QTest::keyClick(question, key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(window->purgeConfirmation(), nullptr);
        EXPECT_EQ(f.purges, 0);
    }
}

TEST(SettingsWindow, AnOpenDeletionQuestionFollowsALanguageSwitch) {
    Fixture f;
    f.viewModel->setLanguageOverride(LanguageOverride::english);
    // 12345 is grouped in both languages but with different marks, 12,345 and 12.345, so the check
    // below also catches a number that kept its English form.
    f.cacheBytes = 12345000;
    SettingsWindow* window = f.open();
    window->purgeButton()->click();
    QMessageBox* question = window->purgeConfirmation();
    ASSERT_NE(question, nullptr);
    window->languageOption(LanguageOverride::spanish)->click();
    EXPECT_EQ(question->text(), localized("settings.mapCache.confirm.title", "es"));
    EXPECT_EQ(question->informativeText(),
              localized("settings.mapCache.confirm.message", "es").arg("12.345 KB"));
    EXPECT_EQ(question->findChild<QPushButton*>("purgeConfirm")->text(),
              localized("settings.mapCache.confirm.delete", "es"));
    EXPECT_EQ(question->findChild<QPushButton*>("purgeCancel")->text(), "Cancelar");
    question->done(0);
}

TEST(SettingsWindow, SimulateClosesTheWindowAndReturnKeepsItOpen) {
    Fixture f;
    SettingsWindow* window = f.open();
    window->show();
    window->simulateButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.viewModel->isSimulated());
    EXPECT_EQ(SettingsWindow::current(), nullptr);

    window = f.open();
    window->returnButton()->click();
    // Flushed here as well: had the button scheduled the window's deletion, current() would no
    // longer give it back.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f.viewModel->isSimulated());
    EXPECT_EQ(SettingsWindow::current(), window);
    EXPECT_TRUE(window->isVisible());
}

TEST(SettingsWindow, RehearseStartsTheRehearsalAndClosesTheWindowStoringNothing) {
    Fixture f;
    SettingsStore& store = f.environment.settings;
    store.setData(LocationStore::manualLocationKey,
                  *ManualLocation{"Luxor", 25.6872, 32.6396, 89}.toJson());
    store.setString(EclipseCatalog::selectedEclipseIDKey, "SE2027Aug02T");
    f.restart();
    // Taken after the restart, so keys written while the view model starts up do not count against
    // the rehearsal.
    const QStringList keysBefore = store.keys();
    SettingsWindow* window = f.open();
    window->show();
    window->rehearseButton()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.viewModel->isRehearsal());
    EXPECT_EQ(SettingsWindow::current(), nullptr);
    EXPECT_EQ(store.keys(), keysBefore);

    f.open()->returnButton()->click();
    EXPECT_FALSE(f.viewModel->isRehearsal());
}

TEST(SettingsWindow, OneWindowAtATime) {
    Fixture f;
    SettingsWindow* first = f.open();
    EXPECT_EQ(f.open(), first);
    // Escape closes it like any preferences dialog; the next opening is a fresh window.
    QTest::keyClick(first, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SettingsWindow::current(), nullptr);
}

TEST(SettingsWindow, ChoosingEspanolRelabelsTheWholeWindowIncludingThePicker) {
    Fixture f;
    f.viewModel->setLanguageOverride(LanguageOverride::english);
    SettingsWindow* window = f.open();
    const QStringList english = shownTexts(window);
    window->languageOption(LanguageOverride::spanish)->click();
    const QStringList spanish = shownTexts(window);
    // The texts are compared by position, so a line shown in only one of the languages would shift
    // the pairs after it. ASSERT stops the test before the loop could run past the end of a
    // shorter Spanish list.
    ASSERT_EQ(english.size(), spanish.size());
    for (qsizetype i = 0; i < english.size(); ++i) {
        // The language names are written in their own language in both tables.
        if (english[i] == "English" || english[i] == "Español")
            continue;
        EXPECT_NE(english[i], spanish[i]) << english[i].toStdString();
    }
    EXPECT_EQ(window->windowTitle(), "Preferencias");
    EXPECT_EQ(window->languageOption(LanguageOverride::automatic)->text(),
              localized("Automatic", "es"));
}
