// The main window's layout and state as a person meets them: nothing cut or squeezed at the
// default size in either language and appearance, a minimum that fits a laptop screen, rows
// that grow into extra space, and messages that follow a language switch and a new window.
#include "app/state/text/Localized.h"
#include "app/windows/CountdownRowsView.h"
#include "app/windows/EclipseSummaryView.h"
#include "app/windows/MapButtonsRow.h"
#include "tests/support/BuiltInEclipse.h"
#include "tests/ui/QtPrinting.h"
#include "tests/windows/MainWindowFixture.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The catalog with the 2027 eclipse's orthographic map at an address that does not read, so
// that pressing its button fails at once and without traffic.
EclipseCatalogFile::LoadResult catalogWithABrokenMap() {
    auto eclipses = std::get<std::vector<EclipseElements>>(EclipseCatalogFile::loadBuiltIn());
    for (EclipseElements& eclipse : eclipses) {
        if (eclipse.id == "SE2027Aug02T")
            eclipse.orthographicMapURL = "not an address";
    }
    return eclipses;
}

MainWindowFixture::Options luxor2027(const char* language, bool brokenMap = false) {
    MainWindowFixture::Options options;
    options.place = luxorPlace;
    options.eclipse = "SE2027Aug02T";
    options.language = language;
    if (brokenMap)
        options.catalog = catalogWithABrokenMap();
    return options;
}

std::string shown(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

QRect inContent(const MainWindowFixture& f, const QWidget* widget, QRect rect) {
    return QRect(widget->mapTo(f.window->centralWidget(), rect.topLeft()), rect.size());
}

// Every drawn row lies inside the rows view, and the view ends above the accuracy note; the
// summary card and the map buttons have all the room their contents ask for.
void expectNothingClipped(const MainWindowFixture& f, const std::string& where) {
    const CountdownRowsView* rows = f.window->rowsView();
    ASSERT_GT(rows->rowCount(), 0) << where;
    const QRect note =
        inContent(f, f.window->accuracyNoteLabel(), f.window->accuracyNoteLabel()->rect());
    const QRect view = inContent(f, rows, rows->rect());
    for (int i = 0; i < rows->rowCount(); ++i) {
        for (const auto part : {CountdownRowsView::RowPart::title, CountdownRowsView::RowPart::time,
                                CountdownRowsView::RowPart::countdown}) {
            const QRect drawn = inContent(f, rows, rows->rowPartRect(i, part));
            EXPECT_TRUE(view.contains(drawn))
                << where << ": row " << i << " " << shown(drawn) << " outside " << shown(view);
            if (!f.window->isWideArrangement()) {
                EXPECT_LE(drawn.bottom(), note.top()) << where << ": row " << i;
            }
        }
    }
    const EclipseSummaryView* summary = f.window->summaryView();
    EXPECT_GE(summary->height(), summary->heightForWidth(summary->width())) << where;
    for (const QPushButton* button : f.window->mapButtons()->findChildren<QPushButton*>())
        EXPECT_GE(button->width(), button->sizeHint().width())
            << where << ": " << button->text().toStdString();
}

} // namespace

TEST(MainWindowLayout, NothingIsCutAtTheDefaultSizeInEitherLanguageOrAppearance) {
    for (const char* language : {"English", "Español"}) {
        for (const AppearanceSetting appearance :
             {AppearanceSetting::light, AppearanceSetting::dark}) {
            MainWindowFixture f(luxor2027(language));
            f.appearance.setSetting(appearance);
            f.showAt(560, 800);
            expectNothingClipped(f,
                                 std::string(language) +
                                     (appearance == AppearanceSetting::dark ? " dark" : " light"));
        }
    }
}

TEST(MainWindowLayout, AMapErrorMakesRoomForItselfInsteadOfSqueezingTheCard) {
    MainWindowFixture f(luxor2027("Español", true));
    f.showAt(560, 800);
    f.window->mapButtons()->findChildren<QPushButton*>().first()->click();
    f.settle();
    EXPECT_EQ(f.window->mapButtons()->errorText(),
              localized("That map doesn't have a valid address.", "es"));
    expectNothingClipped(f, "with the map error");
}

TEST(MainWindowLayout, TheSmallestWindowFitsALaptopScreenAndExtraSpaceEnlargesTheRows) {
    MainWindowFixture f(luxor2027("English"));
    f.showAt(560, 800);
    // 1366 × 768 less a title bar and a panel of about 34 points each.
    EXPECT_LE(f.window->minimumSizeHint().height(), 700);
    EXPECT_LE(f.window->minimumSizeHint().width(), 1366);
    f.window->resize(f.window->minimumSizeHint());
    f.settle();
    expectNothingClipped(f, "at the minimum");

    f.window->resize(1366, 700); // maximised on that screen
    f.settle();
    EXPECT_TRUE(f.window->isWideArrangement());
    const double laptop = f.window->rowsView()->arrangement().scale;
    EXPECT_GT(laptop, 1.05);
    expectNothingClipped(f, "maximised at 1366 x 768");
    f.window->resize(1920, 1010);
    f.settle();
    EXPECT_GE(f.window->rowsView()->arrangement().scale, laptop);
    EXPECT_NEAR(f.window->rowsView()->arrangement().scale, ContentLayout::rowsMaxScale, 1e-9);
}

TEST(MainWindowLayout, MessagesFollowALanguageSwitchAndANewWindowStartsWithout) {
    // A device position that cannot be had, and a map that cannot be opened.
    auto options = luxor2027("Español", true);
    options.positionSource = "fixed:nowhere";
    MainWindowFixture f(std::move(options));
    f.showAt(560, 800);
    f.window->useCurrentLocation();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.window->isLocating(); }, 5000));
    f.window->mapButtons()->findChildren<QPushButton*>().first()->click();
    EXPECT_EQ(f.window->locationErrorText(),
              localized("currentLocationFinder.error.unavailable", "es"));
    EXPECT_EQ(f.window->mapButtons()->errorText(),
              localized("That map doesn't have a valid address.", "es"));

    f.viewModel->setLanguageOverride(LanguageOverride::english);
    EXPECT_EQ(f.window->locationErrorText(),
              localized("currentLocationFinder.error.unavailable", "en"));
    EXPECT_EQ(f.window->mapButtons()->errorText(), "That map doesn't have a valid address.");

    f.window->close();
    QAction* newWindow = f.menuItem("New Window");
    ASSERT_TRUE(newWindow);
    newWindow->trigger();
    EXPECT_TRUE(f.window->isVisible());
    EXPECT_TRUE(f.window->locationErrorText().isEmpty());
    EXPECT_TRUE(f.window->mapButtons()->errorText().isEmpty());
}

TEST(MainWindowLayout, TheHintForHiddenRowsNamesTheMenuItemAsTheMenuDoes) {
    for (const char* locale : {"en", "es"}) {
        QString item = localized("Preferences…", locale);
        item.chop(1); // the ellipsis of a command that opens a window
        EXPECT_TRUE(localized("content.rows.belowHorizonHidden", locale).contains(item)) << locale;
    }
}
