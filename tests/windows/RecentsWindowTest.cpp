/*
 * Checks the window that lists recent places, together with the location store behind it and the
 * dialog that adds or edits an entry. Tests act through the window, the list or the store, then
 * compare the stored entries with the rows shown. Three notions are kept apart throughout: the
 * place in use, the default place and the entries themselves, and changing one must not disturb
 * the others by accident. The dialog and the questions it asks open and close through the event
 * loop, so several tests wait for them.
 */
#include "app/windows/RecentsWindow.h"
#include "app/location/LocationStore.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/text/Localized.h"
#include "app/timing/FakeClock.h"
#include "app/windows/LocationEntryDialog.h"
#include "core/location/CoordinateFormatting.h"
#include "platform/frames/WindowFrameText.h"
#include "tests/ui/QtPrinting.h"
#include "tests/windows/WindowTestSupport.h"
#include "ui/CurrentLocationRow.h"
#include "ui/UiStrings.h"
#include "ui/WindowFrameAutosave.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const ManualLocation fargo{"Fargo", 46.8739, -96.7678, 274};
const ManualLocation luxor{"Luxor", 25.6872, 32.6396, 89};
const ManualLocation torreon{"Torreón", 25.5428, -103.4068, 1120};

// The settings and clock are declared before the view model that points to them, and the window
// last, so that it is destroyed first.
struct Fixture {
    WindowTestEnvironment environment;
    FakeClock clock{instantFromSecondsSince1970(1797422400)};
    std::unique_ptr<CorvexaViewModel> viewModel;
    std::unique_ptr<RecentsWindow> window;

    // The recents hold the places newest first; the first is in use.
    explicit Fixture(const QList<ManualLocation>& recents = {fargo, luxor, torreon},
                     std::optional<ManualLocation> inUse = std::nullopt) {
        // With no recents and no place given, the in-use key stays unwritten and the store starts
        // without a saved place.
        if (!recents.isEmpty() || inUse) {
            environment.settings.setData(LocationStore::manualLocationKey,
                                         *inUse.value_or(recents.first()).toJson());
        }
        // Written even when the list is empty, so the store reads an explicit empty list.
        environment.settings.setData(LocationStore::recentLocationsKey,
                                     *ManualLocation::listToJson(recents));
        CorvexaViewModel::Environment env;
        env.settings = &environment.settings;
        env.clock = &clock;
        viewModel = std::make_unique<CorvexaViewModel>(std::move(env));
        // Expected texts are in English, whatever language the machine uses.
        viewModel->setLanguageOverride(LanguageOverride::english);
        window = std::make_unique<RecentsWindow>(*viewModel);
        // The unique_ptr owns the window; if closing deleted it too, it would be destroyed twice.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
    }
    LocationStore& store() { return viewModel->locationStore(); }
    RecentsList& list() { return *window->list(); }
    // What the store holds, while titles() below gives what the list shows. Comparing the right
    // one tells a storage failure from a display failure.
    QStringList names() {
        QStringList result;
        for (const ManualLocation& entry : store().recentLocations())
            result << entry.name;
        return result;
    }
    QStringList titles() {
        QStringList result;
        for (const RecentsRow& row : list().rows())
            result << row.title;
        return result;
    }
    // Call this only after add() or edit() has opened the dialog, since the result is
    // dereferenced.
    LocationEntryDialog& dialog() {
        EXPECT_NE(window->entryDialog(), nullptr);
        return *window->entryDialog();
    }
    void type(QLineEdit* field, const QString& text) {
        // Clearing and inserting passes through the field's validator, as typing does; setText
        // would skip it.
        field->clear();
        field->insert(text);
    }
};
} // namespace

TEST(RecentsRows, MapEntriesWithCoordinatesInUseByIdentityAndTheDefault) {
    WindowTestEnvironment environment;
    LocationStore store(environment.settings);
    // Each call puts its place on top, so after the three the order is Torreón, Fargo, Luxor,
    // which the row numbers below rely on.
    store.setLocation(luxor);
    store.setLocation(fargo);
    // The place in use carries another name, at Luxor's coordinates.
    store.addRecent(torreon);
    // Written to the settings directly, past the store, so the recents keep their names and order.
    // A second store then has to be built to read the changed place.
    environment.settings.setData(LocationStore::manualLocationKey,
                                 *ManualLocation{"Hotel", 25.6872, 32.6396, 89}.toJson());
    LocationStore reloaded(environment.settings);
    reloaded.makeRecentDefault(torreon.latitude, torreon.longitude, torreon.elevationMeters);

    const QList<RecentsRow> rows = RecentsRows::rows(reloaded, "en");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].id, torreon.id());
    EXPECT_TRUE(rows[0].isDefault);
    EXPECT_FALSE(rows[0].isInUse);
    EXPECT_EQ(rows[2].title, "Luxor");
    EXPECT_TRUE(rows[2].isInUse) << "in use by identity, not by name";
    EXPECT_FALSE(rows[1].isInUse || rows[1].isDefault || rows[2].isDefault);

    for (const QString locale : {"en", "es"}) {
        EXPECT_EQ(RecentsRows::subtitle(fargo, locale),
                  CoordinateFormatting::formatLatitude(46.8739, locale) + ", " +
                      CoordinateFormatting::formatLongitude(-96.7678, locale) + ", 274 m");
    }
    // An elevation of -0.4 rounds to zero and must not keep its sign: the last five characters
    // would then be " -0 m".
    EXPECT_EQ(RecentsRows::subtitle({"Sea", 0, 0, -0.4}, "en").right(5), ", 0 m");
}

TEST(RecentsWindow, ShowsTheCurrentLocationRowThenTheEntriesAndFollowsTheStore) {
    Fixture f;
    EXPECT_EQ(f.window->objectName(), "recents");
    EXPECT_EQ(f.window->windowTitle(), uiText("recents.title", QStringLiteral("en")));
    EXPECT_EQ(f.titles(), (QStringList{"Fargo", "Luxor", "Torreón"}));
    EXPECT_TRUE(f.list().rows()[0].isInUse);
    // The current location row stands apart from the entries: it is present here although the list
    // counts three rows.
    EXPECT_TRUE(f.list().hasLeading());
    EXPECT_FALSE(f.window->currentLocationRow()->isDefault());

    // A change made elsewhere (the main window's menu) shows at once.
    f.store().setLocation(torreon);
    // Torreón was already third; it moves to the top instead of appearing twice.
    EXPECT_EQ(f.titles(), (QStringList{"Torreón", "Fargo", "Luxor"}));
    EXPECT_TRUE(f.list().rows()[0].isInUse);
}

TEST(RecentsWindow, UsingAnEntryPutsItInUseAtTheTopAndRecomputes) {
    Fixture f;
    int recomputed = 0;
    QObject::connect(f.viewModel.get(), &CorvexaViewModel::circumstancesChanged,
                     [&] { ++recomputed; });
    f.window->use(torreon.id());
    EXPECT_EQ(f.store().location(), torreon);
    EXPECT_EQ(f.names(), (QStringList{"Torreón", "Fargo", "Luxor"}));
    // At least once, because how often the circumstances are recomputed is not part of the
    // promise.
    EXPECT_GE(recomputed, 1);
    f.window->use(QStringLiteral("1.00000,2.00000,3"));
    EXPECT_EQ(f.store().location(), torreon) << "an unknown id does nothing";
}

TEST(RecentsWindow, EnterOrDeleteOnTheFocusedListUseOrRemoveTheSelection) {
    Fixture f;
    // The window has to be on screen before focus and key presses can reach the list.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    QListView* view = f.list().listView();
    view->setFocus();
    f.list().setSelection(luxor.id());
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(f.names(), (QStringList{"Fargo", "Torreón"}));
    // The selection is dropped along with the removed entry and doesn't pass to a neighbour.
    EXPECT_EQ(f.list().selection(), std::nullopt);

    // Two entries are left, so model row 1 is Torreón; the current location row is not counted in
    // the model.
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(f.store().location(), torreon);
}

TEST(RecentsWindow, AddOpensWithTheInUseCoordinatesAndNeverChangesThePlaceInUse) {
    Fixture f;
    f.window->add();
    LocationEntryDialog& dialog = f.dialog();
    EXPECT_EQ(dialog.windowTitle(), localized("Add Location", "en"));
    EXPECT_TRUE(dialog.nameField()->text().isEmpty());
    // Compared exactly, so the field has to write the coordinate with enough digits to read back
    // as the same number, and with a decimal point.
    EXPECT_EQ(dialog.latitudeField()->text().toDouble(), fargo.latitude);
    EXPECT_EQ(dialog.longitudeField()->text().toDouble(), fargo.longitude);

    f.type(dialog.nameField(), "Lake camp");
    f.type(dialog.latitudeField(), "-31.5");
    f.type(dialog.longitudeField(), "-68.5");
    f.type(dialog.elevationField(), "640");
    dialog.save();
    // The new place joins the recents without being put in use, unlike setLocation.
    EXPECT_EQ(f.store().location(), fargo);
    EXPECT_TRUE(f.names().contains("Lake camp"));
    // The dialog goes away only when the event loop runs, so entryDialog() is polled until it is
    // null.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.window->entryDialog() == nullptr; }, 2000));
}

TEST(RecentsWindow, AddingAPlaceNextToAnEntryAsksToRefineIt) {
    Fixture f;
    f.window->add();
    LocationEntryDialog& dialog = f.dialog();
    f.type(dialog.nameField(), "Luxor temple");
    // Only the latitude differs, by 0.0003 degrees; longitude and elevation are those of the
    // stored entry.
    f.type(dialog.latitudeField(), "25.6875"); // about 35 m from Luxor
    f.type(dialog.longitudeField(), "32.6396");
    f.type(dialog.elevationField(), "89");
    dialog.save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.refineQuestion() != nullptr; }, 2000));
    // The question is still open, so the list has to be exactly as before; the new place is stored
    // only after an answer.
    EXPECT_EQ(f.names(), (QStringList{"Fargo", "Luxor", "Torreón"})) << "nothing saved yet";
}

TEST(RecentsWindow, EditRenamesInPlaceWithoutTouchingThePlaceInUse) {
    Fixture f;
    // An id without an entry opens no dialog at all, rather than an empty one.
    f.window->edit(QStringLiteral("no such id"));
    EXPECT_EQ(f.window->entryDialog(), nullptr);

    f.window->edit(fargo.id());
    LocationEntryDialog& dialog = f.dialog();
    EXPECT_EQ(dialog.windowTitle(), localized("recents.editTitle", "en"));
    EXPECT_EQ(dialog.nameField()->text(), "Fargo");
    f.type(dialog.nameField(), "Home");
    // Identity rests on the coordinates, so moving the entry from 46.8739 to 46.9 parts it from
    // the place in use, which keeps the old ones. A new name alone would not do that.
    f.type(dialog.latitudeField(), "46.9");
    dialog.save();
    EXPECT_EQ(f.names(), (QStringList{"Home", "Luxor", "Torreón"})) << "same place in the list";
    EXPECT_EQ(f.store().location(), fargo);
    EXPECT_FALSE(f.list().rows()[0].isInUse) << "the in-use place stayed at the old coordinates";
}

TEST(RecentsWindow, DefaultMovesBetweenTheCurrentLocationRowAndTheEntries) {
    Fixture f;
    f.window->currentLocationRow()->makeDefaultButton()->click();
    EXPECT_TRUE(f.store().defaultChoice()->isCurrentLocation());
    EXPECT_TRUE(f.window->currentLocationRow()->isDefault());
    // At most one default exists: choosing the current location leaves no entry marked.
    for (const RecentsRow& row : f.list().rows())
        EXPECT_FALSE(row.isDefault);

    f.window->makeDefault(luxor.id());
    EXPECT_FALSE(f.window->currentLocationRow()->isDefault());
    // Luxor is still second, so becoming the default doesn't reorder the list.
    EXPECT_TRUE(f.list().rows()[1].isDefault);

    // Removing the default entry removes every default mark.
    f.window->remove(luxor.id());
    // The default ends up unset; it doesn't fall back to another entry or to the current location.
    EXPECT_FALSE(f.store().defaultChoice().has_value());
    EXPECT_EQ(f.names(), (QStringList{"Fargo", "Torreón"}));
    for (const RecentsRow& row : f.list().rows())
        EXPECT_FALSE(row.isDefault);
    EXPECT_FALSE(f.window->currentLocationRow()->isDefault());
}

TEST(RecentsWindow, ClearingAsksAndKeepsACurrentLocationDefaultButDropsARecentOne) {
    // The first pass makes the current location the default, which has to survive clearing; the
    // second makes Luxor the default, which has to vanish with its entry. currentIsDefault is
    // therefore also the expected result at the end.
    for (const bool currentIsDefault : {true, false}) {
        Fixture f;
        if (currentIsDefault)
            f.store().makeCurrentLocationDefault();
        else
            f.store().makeRecentDefault(luxor.latitude, luxor.longitude, luxor.elevationMeters);

        f.list().clearAction()->trigger();
        ASSERT_NE(f.list().clearConfirmation(), nullptr);
        EXPECT_EQ(f.list().clearConfirmation()->informativeText(),
                  localized("recents.clear.message", "en"));
        // The buttons are found by object name, so the test doesn't depend on their wording.
        f.list().clearConfirmation()->findChild<QPushButton*>("clearCancel")->click();
        EXPECT_EQ(f.names().size(), 3) << "cancel keeps every entry";

        // Cancelling must not use up the command: triggering it again has to ask again.
        f.list().clearAction()->trigger();
        f.list().clearConfirmation()->findChild<QPushButton*>("clearConfirm")->click();
        EXPECT_TRUE(f.names().isEmpty());
        EXPECT_TRUE(f.list().rows().isEmpty());
        // isVisibleTo asks whether the hint is hidden relative to the window, so the answer
        // doesn't depend on the window itself being on screen.
        EXPECT_TRUE(f.list().hintLabel()->isVisibleTo(f.window.get()));
        EXPECT_EQ(f.store().location(), fargo) << "the place in use stays";
        EXPECT_EQ(f.store().defaultChoice().has_value(), currentIsDefault);
        EXPECT_EQ(f.window->currentLocationRow()->isDefault(), currentIsDefault);
    }
}

TEST(RecentsWindow, FollowsALanguageChangeLive) {
    Fixture f;
    f.viewModel->setLanguageOverride(LanguageOverride::spanish);
    const QString es = QStringLiteral("es");
    EXPECT_EQ(f.window->windowTitle(), uiText("recents.title", es));
    EXPECT_EQ(f.list().clearAction()->text(), uiText("recents.clear.title", es));
    EXPECT_EQ(f.list().rows()[0].subtitle, RecentsRows::subtitle(fargo, es));
    // Guards the check above: if both languages gave the same subtitle, it would pass without any
    // switch having happened.
    EXPECT_NE(RecentsRows::subtitle(fargo, es), RecentsRows::subtitle(fargo, "en"));
    EXPECT_TRUE(
        f.window->currentLocationRow()->rowText().startsWith(uiText("currentLocation.title", es)));
}

TEST(RecentsWindow, AnOpenLocationDialogFollowsALanguageChange) {
    Fixture f;
    f.window->add();
    LocationEntryDialog& dialog = f.dialog();
    // A failed validation keeps the dialog open, so the reference stays valid for the checks after
    // the language switch.
    dialog.save(); // no name: the error shows in English
    ASSERT_EQ(dialog.validationError(), message(CoordinateFormError::missingName, "en"));
    f.viewModel->setLanguageOverride(LanguageOverride::spanish);
    EXPECT_EQ(dialog.windowTitle(), localized("Add Location", "es"));
    EXPECT_EQ(dialog.validationError(), message(CoordinateFormError::missingName, "es"));
}

TEST(RecentsWindow, OpenKeepsASingleWindowAndBringsItForward) {
    // Built without the fixture, which creates its window directly; here open() has to create the
    // window and keep track of it.
    WindowTestEnvironment environment;
    CorvexaViewModel::Environment env;
    env.settings = &environment.settings;
    CorvexaViewModel viewModel(std::move(env));
    RecentsWindow* first = RecentsWindow::open(viewModel);
    EXPECT_EQ(RecentsWindow::open(viewModel), first);
    EXPECT_EQ(RecentsWindow::current(), first);
    EXPECT_TRUE(first->isVisible());
    // Keyboard focus is reported only for the active window, so activation is awaited first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));
    EXPECT_EQ(QApplication::focusWidget(), first->list()->listView()) << "the keyboard starts here";
    first->close();
    // Closing only schedules the deletion, and plain event processing would not carry it out here,
    // so the deferred delete is delivered explicitly. After this line first must not be used.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(RecentsWindow::current(), nullptr);
}

TEST(RecentsWindow, OpensAt420By320OrWhereItWasLeftWhenThatStillFits) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect remembered(area.topLeft() + QPoint(60, 70), QSize(500, 400));
    // Without a stored frame the window has to stay at 420 × 320; with one it has to end at 500 ×
    // 400.
    for (const bool stored : {false, true}) {
        WindowTestEnvironment environment;
        if (stored)
            environment.settings.setString("RecentsWindow", RectangleText::format(remembered));
        CorvexaViewModel::Environment env;
        env.settings = &environment.settings;
        CorvexaViewModel viewModel(std::move(env));
        RecentsWindow window(viewModel);
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        // The default size applies in both passes, because a stored frame is restored only after
        // the window is shown.
        EXPECT_EQ(window.size(), QSize(420, 320));
        window.show();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Resizing has to wait until tracking has begun, since the restore would otherwise
                // still be pending and the new size might not be stored.
                const auto* autosave = window.findChild<WindowFrameAutosave*>();
                return autosave && autosave->isTracking();
            },
            2000));
        EXPECT_EQ(window.size(), stored ? remembered.size() : QSize(420, 320));
        // Differs from both starting sizes, so finding it in the settings proves that this change
        // was written.
        window.resize(450, 330);
        QCoreApplication::processEvents();
        // Missing or unreadable text becomes an empty rectangle, so the comparison fails cleanly
        // instead of reading an empty optional.
        EXPECT_EQ(RectangleText::parse(environment.settings.string("RecentsWindow").value_or(""))
                      .value_or(QRectF())
                      .size(),
                  QSizeF(450, 330));
    }
}
