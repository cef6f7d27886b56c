/*
 * Drives the main window through its menus, its own methods and the view model, and reads back the
 * texts, rows and scales it shows. Changes made through the view model are checked straight after
 * the call, while resizing and finding a location need the event loop and are waited for. Each
 * test builds its own fixture; the launch location flag outlives a fixture, so its test resets it
 * before and after.
 */
#include "app/windows/MainWindow.h"
#include "app/eclipse/EclipseCatalog.h"
#include "app/eclipse/EclipseDisplayText.h"
#include "app/location/LocationStore.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/text/Localized.h"
#include "app/timing/FakeClock.h"
#include "app/windows/CountdownRowsView.h"
#include "app/windows/EclipsePathView.h"
#include "app/windows/EclipsePathWindow.h"
#include "app/windows/EclipseSummaryView.h"
#include "core/location/CurrentLocationFinder.h"
#include "tests/ui/QtPrinting.h"
#include "tests/windows/MainWindowFixture.h"
#include "ui/AppearanceSetting.h"
#include "ui/Mnemonics.h"
#include "ui/UiStrings.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
using Fixture = MainWindowFixture;
const ManualLocation& luxor = luxorPlace;
} // namespace

TEST(MainWindow, WideFrom820PointsOfContent) {
    Fixture f(luxor, "SE2027Aug02T");
    // 20 points of padding on each side around the content.
    f.showAt(819 + 40, 800);
    // A window 859 wide leaves 819 of content and stays narrow; 860 leaves 820 and turns wide, so
    // the limit itself counts as wide.
    EXPECT_FALSE(f.window->isWideArrangement());
    f.window->resize(820 + 40, 800);
    f.settle();
    EXPECT_TRUE(f.window->isWideArrangement());
}

TEST(MainWindow, NarrowWindowAtItsMinimumShrinksTheWholeContentAndTallOneDoesNot) {
    Fixture f(luxor, "SE2027Aug02T");
    f.showAt(560, 1400);
    EXPECT_DOUBLE_EQ(f.window->fitScale(), 1);
    f.window->resize(500, 400); // held at the minimum content height
    f.settle();
    EXPECT_GE(f.window->centralWidget()->height(), MainWindow::minimumContentSize.height());
    // A range instead of a value: the content has to shrink noticeably, yet stay above half size.
    EXPECT_LT(f.window->fitScale(), 0.99);
    EXPECT_GT(f.window->fitScale(), 0.5);
}

TEST(MainWindow, ShowsTheSummaryAndRowsOfTheSelectedEclipse) {
    Fixture f(luxor, "SE2027Aug02T");
    f.showAt(560, 800);
    EXPECT_FALSE(f.window->summaryView()->showsWarning());
    EXPECT_TRUE(f.window->summaryView()->usesNightSky());
    QStringList ids;
    // Compares ids, which don't depend on the language. The order is that of the eclipse's phases,
    // and c2 and c3 are present because Luxor lies inside the path of totality.
    for (const RowSpec& row : f.window->rowsView()->content().rows)
        ids << row.id;
    EXPECT_EQ(ids, QStringList({"c1", "c2", "max", "c3", "c4"}));
    EXPECT_TRUE(f.window->rowsView()->message().isEmpty());
}

TEST(MainWindow, SimulationReplacesTheTitleWithTheBanner) {
    Fixture f(luxor, "SE2027Aug02T");
    f.showAt(560, 800);
    const QString title = f.window->eclipseTitleText();
    f.viewModel->simulateTestEclipse();
    EXPECT_EQ(f.window->eclipseTitleText(),
              localized("Simulated test eclipse — not a real prediction", "en"));
    // An ordinary recompute ends the simulation, so the title saved before it has to return
    // unchanged.
    f.viewModel->recompute();
    EXPECT_EQ(f.window->eclipseTitleText(), title);
}

TEST(MainWindow, EmptySelectionShowsTheNoDataMessage) {
    Fixture f;
    // The selection is cleared in the catalog itself; the recompute after it brings the window up
    // to date.
    f.viewModel->catalog().setSelectedEclipseID(std::nullopt);
    f.viewModel->recompute();
    EXPECT_EQ(f.window->rowsView()->message(), localized("No eclipse data loaded.", "en"));
    EXPECT_TRUE(f.window->eclipseTitleText().isEmpty());
}

TEST(MainWindow, LanguageSwitchRereadsEveryText) {
    Fixture f(luxor, "SE2027Aug02T");
    // English is set explicitly, so the first half doesn't depend on the language of the machine
    // running the test.
    f.viewModel->setLanguageOverride(LanguageOverride::english);
    f.showAt(560, 800);
    // The selected eclipse is held across the switch, so both titles are compared for the same one
    // and only the language differs.
    const auto eclipse = *f.viewModel->catalog().selectedEclipse();
    EXPECT_EQ(f.window->eclipseTitleText(), eclipseTitle(eclipse, "en"));
    EXPECT_TRUE(f.menuTitles().contains(uiText("menu.location", "en")));
    // Kept from before the switch, to prove below that the row labels really changed along with
    // the reported locale.
    const QString englishRow = f.window->rowsView()->content().rows[0].label;

    f.viewModel->setLanguageOverride(LanguageOverride::spanish);
    EXPECT_EQ(f.window->eclipseTitleText(), eclipseTitle(eclipse, "es"));
    EXPECT_TRUE(f.menuTitles().contains(uiText("menu.location", "es")));
    EXPECT_EQ(f.window->rowsView()->content().locale, "es");
    EXPECT_NE(f.window->rowsView()->content().rows[0].label, englishRow);
    EXPECT_TRUE(
        f.window->summaryView()->shownTexts().contains(localized("summary.pictureCaption", "es")));
}

TEST(MainWindow, UseCurrentLocationRunsOnceAtATimeAndPutsThePlaceInUse) {
    Fixture f;
    // The answer for the place lookup has to be set before the search starts. It supplies only the
    // name; the coordinates and the elevation of 300 expected below come from the fixed position
    // source.
    f.environment.places.nextPlace = PlaceLookup::Place{QStringLiteral("Fargo"), std::nullopt};
    f.showAt(560, 800);
    f.window->useCurrentLocation();
    EXPECT_TRUE(f.window->isLocating());
    EXPECT_FALSE(f.window->locationMenuActions().useCurrentLocation == nullptr);
    EXPECT_TRUE(f.window->locationMenuActions().isLocating);
    f.window->useCurrentLocation(); // ignored while the first runs
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.window->isLocating(); }, 5000));
    EXPECT_EQ(f.viewModel->locationStore().location(),
              (ManualLocation{"Fargo", 46.874, -96.768, 300}));
    EXPECT_TRUE(f.window->locationErrorText().isEmpty());
}

TEST(MainWindow, LaunchLocationIsAskedOncePerProcess) {
    // The flag belongs to the process, so an earlier test could have used up the one request. The
    // reset at the end leaves the next test a fresh start.
    MainWindow::resetLaunchLocationFlag();
    {
        // The inner scope destroys the first window and its view model before the second is built,
        // so only the process-wide flag carries over.
        Fixture f;
        f.viewModel->locationStore().makeCurrentLocationDefault();
        f.window->runLaunchLocationTask();
        // Read before the event loop runs again, while the request is still under way.
        EXPECT_FALSE(f.window->launchStatusText().isEmpty()); // acquiring
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.window->launchStatusText().isEmpty(); }, 5000));
        EXPECT_EQ(f.viewModel->locationStore().location().latitude, 46.874);
    }
    Fixture again;
    again.viewModel->locationStore().makeCurrentLocationDefault();
    again.window->runLaunchLocationTask();
    // The same default is set as in the first fixture, yet no status appears, because the one
    // request was already made.
    EXPECT_TRUE(again.window->launchStatusText().isEmpty());
    MainWindow::resetLaunchLocationFlag();
}

TEST(MainWindow, ViewMenuRehearsesThisEclipseAndFileMenuExportsIt) {
    Fixture f(luxor, "SE2027Aug02T");
    f.showAt(900, 800);
    const auto action = [&](const QString& text) { return f.menuItem(text); };
    // The pointer is kept for the whole test: triggering changes the item's text, so a later
    // search for the same words would find nothing.
    QAction* rehearse = action("Rehearse This Eclipse");
    ASSERT_TRUE(rehearse);
    QAction* export_ = action("Export to Calendar…");
    ASSERT_TRUE(export_);
    EXPECT_TRUE(export_->isEnabled());

    rehearse->trigger();
    EXPECT_TRUE(f.viewModel->isRehearsal());
    EXPECT_EQ(Mnemonics::plain(rehearse->text()), "Return to Real Predictions");
    // The real eclipse stays on screen under the rehearsal banner.
    EXPECT_EQ(f.window->eclipseTitleText(),
              eclipseTitle(*f.viewModel->catalog().selectedEclipse(), "en"));
    auto* clockLine = f.window->findChild<QPushButton*>("clockStatus");
    ASSERT_TRUE(clockLine);
    EXPECT_FALSE(clockLine->text().isEmpty());
    // A screen reader has to announce the same status that is drawn.
    EXPECT_EQ(clockLine->accessibleName(), clockLine->text());

    rehearse->trigger();
    EXPECT_FALSE(f.viewModel->isRehearsal());
    EXPECT_EQ(Mnemonics::plain(rehearse->text()), "Rehearse This Eclipse");
}

TEST(MainWindow, NearestTotalityLineAndThePathWindowPicksTheLocation) {
    const ManualLocation madrid{"Madrid", 40.4168, -3.7038, 657};
    Fixture f(madrid, "SE2027Aug02T");
    f.showAt(560, 800);
    const QStringList texts = f.window->summaryView()->shownTexts();
    // Exactly one line may match. The pattern is open at the end, so SW and SE pass as well as S.
    EXPECT_TRUE(texts.filter(QRegularExpression("^Totality \\d+ km S")).size() == 1)
        << texts.join(" | ").toStdString();

    QAction* open = f.menuItem("Eclipse Path");
    ASSERT_TRUE(open);
    open->trigger();
    // The path window is found as a child of the main window, once the menu item has created it.
    EclipsePathWindow* pathWindow = f.window->findChild<EclipsePathWindow*>();
    ASSERT_TRUE(pathWindow);
    EXPECT_TRUE(pathWindow->isVisible());
    EXPECT_EQ(pathWindow->windowTitle(), "Eclipse Path — 2027-08-02");

    // Luxor, by double-click: the place comes back named by the gazetteer.
    EclipsePathView* view = pathWindow->view();
    // Longitude comes first here, the reverse of the order in ManualLocation.
    const QPointF luxorPoint = view->pointOf(32.6396, 25.6872);
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, luxorPoint.toPoint());
    // The name arrives from a lookup some time after the double-click, hence the long timeout. The
    // latitude is compared loosely below because toPoint rounds the click to a whole pixel.
    QTRY_VERIFY_WITH_TIMEOUT(f.viewModel->locationStore().location().name.startsWith("Luxor"),
                             20000);
    EXPECT_NEAR(f.viewModel->locationStore().location().latitude, 25.6872, 0.6); // a pixel
    // With Luxor in use the summary has to show totality, which proves that the picked place
    // reached the predictions as well as the store.
    QTRY_VERIFY(f.window->summaryView()->usesNightSky());
}
