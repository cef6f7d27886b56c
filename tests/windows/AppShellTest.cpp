#include "app/windows/AppShell.h"
#include "app/maps/MapImageCache.h"
#include "app/maps/MapWindowKey.h"
#include "app/maps/OpenMapWindows.h"
#include "app/state/CorvexaViewModel.h"
#include "app/timing/FakeClock.h"
#include "app/windows/EclipsePathWindow.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MapImageWindow.h"
#include "app/windows/RecentsWindow.h"
#include "app/windows/SettingsWindow.h"
#include "core/location/CurrentLocationFinder.h"
#include "core/version/TamberlynSite.h"
#include "tests/support/BuiltInEclipse.h"
#include "tests/support/TestHttpServer.h"
#include "tests/windows/WindowTestSupport.h"
#include "ui/AboutPanel.h"
#include "ui/AppearanceSetting.h"
#include "ui/HelpMenu.h"
#include "ui/SplashScreen.h"
#include "ui/ToolbarHelp.h"
#include "ui/WindowChrome.h"
#include "ui/WindowSetup.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

// Records the addresses handed to the desktop instead of starting a browser.
class OpenedAddresses : public QObject {
    Q_OBJECT
  public:
    OpenedAddresses() {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    }
    ~OpenedAddresses() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& address) { opened << address; }
};

namespace {

TestHttpServer::Route route(int status, const QByteArray& body) {
    TestHttpServer::Route answer;
    answer.status = status;
    answer.body = body;
    return answer;
}

struct Fixture {
    WindowTestEnvironment environment;
    FakeClock clock{windowTestStart};
    std::unique_ptr<CorvexaViewModel> viewModel;
    AppearanceController appearance{environment.settings};
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<AppShell> shell;
    TestHttpServer server;
    OpenedAddresses addresses;

    Fixture() {
        environment.settings.setString(TamberlynSite::rootOverrideKey,
                                       server.url("/tamberlyn/").toString());
        viewModel = makeTestViewModel(environment.settings, clock);
        window = std::make_unique<MainWindow>(
            MainWindow::Dependencies{*viewModel, appearance, environment.settings, nullptr, {}});
        shell = std::make_unique<AppShell>(*viewModel, appearance, environment.settings);
        shell->attachMainWindow(window.get(), {.showsSplash = false});
    }
    ~Fixture() {
        if (QMessageBox* alert = TamberlynHelpCommand::openAlert())
            alert->done(0);
        if (SettingsWindow* settings = SettingsWindow::current())
            settings->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QMenu* menu(int index) const { return window->menuBar()->actions().value(index)->menu(); }
    QStringList menuTitles() const {
        QStringList titles;
        for (QAction* action : window->menuBar()->actions())
            titles << action->text();
        return titles;
    }
    TamberlynHelpCommand* help() const { return shell->helpCommand(window->menuBar()); }

    void setVersionFile(TestHttpServer::Route route) {
        server.setRoute("/tamberlyn/corvexa/version.txt", std::move(route));
    }
    QMessageBox* checkAndWaitForAlert() {
        help()->updateAction()->trigger();
        if (!QTest::qWaitFor([] { return TamberlynHelpCommand::openAlert() != nullptr; }, 15000))
            return nullptr;
        return TamberlynHelpCommand::openAlert();
    }
};

QStringList itemTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("—") : action->text());
    return texts;
}

QStringList buttonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* button : box->buttons())
        texts << button->text();
    texts.sort();
    return texts;
}

QAbstractButton* buttonNamed(QMessageBox* box, const QString& text) {
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text)
            return button;
    return nullptr;
}

// A map window over an image the test draws into the cache, so nothing is downloaded.
MapImageWindow* openCachedMap(CorvexaViewModel& viewModel) {
    const QString address = QStringLiteral("https://maps.example/shell-test.png");
    const QString file = MapImageCache::fileURL({MapKind::orthographic, "2027-08-02", QUrl(address)}).toLocalFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    EXPECT_TRUE(image.save(file, "PNG"));
    return MapImageWindow::open({MapKind::orthographic, "2027-08-02", address}, viewModel);
}

void closeAlertWith(QMessageBox* box, const QString& button) {
    QAbstractButton* chosen = buttonNamed(box, button);
    ASSERT_NE(chosen, nullptr) << button.toStdString();
    chosen->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(AppShell, MenuBarHasEditWithPreferencesAndHelpLast) {
    Fixture f;
    f.viewModel->setLanguageOverride(LanguageOverride::english);
    const QStringList titles = f.menuTitles();
    ASSERT_GE(titles.size(), 4);
    EXPECT_EQ(titles[0], "File");
    EXPECT_EQ(titles[1], "Edit");
    EXPECT_EQ(titles[2], "View");
    EXPECT_EQ(titles.last(), "Help");
    QAction* preferences = f.shell->preferencesAction(f.window->menuBar());
    ASSERT_NE(preferences, nullptr);
    EXPECT_EQ(preferences->text(), "Preferences…");
    EXPECT_EQ(preferences->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    EXPECT_EQ(itemTexts(f.menu(static_cast<int>(titles.size()) - 1)),
              QStringList({"Corvexa Toolbar Help", "—", "Corvexa Website", "Tamberlyn Website", "—",
                           "Check for Updates…", "—", "About Corvexa", "About Qt"}));
    EXPECT_EQ(f.help()->toolbarHelpAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Question));
}

TEST(AppShell, PreferencesAndTheToolbarButtonOpenOneSettingsWindow) {
    Fixture f;
    f.shell->preferencesAction(f.window->menuBar())->trigger();
    SettingsWindow* opened = SettingsWindow::current();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    auto* button = f.window->findChild<QAction*>("settingsToolbarButton");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(f.window->findChild<QToolBar*>("mainToolbar")->actions().contains(button));
    button->trigger();
    EXPECT_EQ(SettingsWindow::current(), opened);
    // Kept out of full screen, its frame remembered once it has settled in.
    EXPECT_TRUE(WindowChrome::isFullScreenDisabled(opened));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return WindowSetup::autosaveName(opened) == "SettingsWindow"; }, 2000));
}

TEST(AppShell, SiteLinksOpenTheProductAndMakerPages) {
    Fixture f;
    f.help()->homepageAction()->trigger();
    f.help()->groupAction()->trigger();
    const QString root = f.server.url("/tamberlyn/").toString();
    EXPECT_EQ(f.addresses.opened,
              QList<QUrl>({QUrl(root + "corvexa/index.html"), QUrl(root + "index.html")}));
}

TEST(AppShell, OnlyWebAddressesGoToTheDesktop) {
    OpenedAddresses addresses;
    EXPECT_FALSE(openWebAddress(QUrl("file:///etc/passwd")));
    EXPECT_FALSE(openWebAddress(QUrl("javascript:alert(1)")));
    EXPECT_TRUE(openWebAddress(QUrl("https://example.org/")));
    EXPECT_EQ(addresses.opened, QList<QUrl>({QUrl("https://example.org/")}));
}

TEST(AppShell, UpdateAlertForEachResult) {
    Fixture f;
    f.viewModel->setLanguageOverride(LanguageOverride::english);
    const struct {
        TestHttpServer::Route route;
        const char* title;
        const char* message;
        QStringList buttons;
    } cases[] = {
        {route(200, "version: 1.0.0\nbuild: 1\n"),
         "Corvexa Is Up to Date",
         "You have the latest version, 1.0.0 (1).",
         {"OK"}},
        {route(200, "# Corvexa\nversion: 2.0\nbuild: 5\n"),
         "A New Version of Corvexa Is Available",
         "You have version 1.0.0 (1). Version 2.0 (5) is available from the Tamberlyn website.",
         {"Download", "Later"}},
        {route(404, "not here"),
         "Couldn't Check for Updates",
         "The update server answered with an error (HTTP 404). Please try again later.",
         {"OK"}},
        {route(200, "<b>version</b>: soon"),
         "Couldn't Check for Updates",
         "The version information couldn't be read. Please try again later.",
         {"OK"}},
    };
    for (const auto& c : cases) {
        f.setVersionFile(c.route);
        QMessageBox* alert = f.checkAndWaitForAlert();
        ASSERT_NE(alert, nullptr) << c.title;
        EXPECT_EQ(alert->text(), c.title);
        EXPECT_EQ(alert->informativeText(), c.message);
        EXPECT_EQ(alert->textFormat(), Qt::PlainText);
        EXPECT_EQ(buttonTexts(alert), c.buttons);
        closeAlertWith(alert, c.buttons.last());
        EXPECT_FALSE(TamberlynHelpCommand::isCheckRunning());
    }
    // Neither "OK" nor "Later" opens anything.
    EXPECT_TRUE(f.addresses.opened.isEmpty());
}

TEST(AppShell, UpdateAlertReportsAnUnreachableServer) {
    Fixture f;
    f.viewModel->setLanguageOverride(LanguageOverride::english);
    f.environment.settings.setString(TamberlynSite::rootOverrideKey,
                                     TestHttpServer::refusedUrl("/tamberlyn/").toString());
    QMessageBox* alert = f.checkAndWaitForAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->informativeText(), "The update server couldn't be reached. Check your network "
                                        "connection and try again.");
    closeAlertWith(alert, "OK");
}

TEST(AppShell, DownloadOpensTheProductsDownloadPage) {
    Fixture f;
    f.viewModel->setLanguageOverride(LanguageOverride::english);
    // An address off the maker's site is never offered: the product's download page is.
    f.setVersionFile(
        route(200, "version: 3.1\nbuild: 2\ndownload: https://elsewhere.example/x.deb\n"));
    QMessageBox* alert = f.checkAndWaitForAlert();
    ASSERT_NE(alert, nullptr);
    closeAlertWith(alert, "Download");
    EXPECT_EQ(f.addresses.opened, QList<QUrl>({QUrl(f.server.url("/tamberlyn/").toString() +
                                                    "corvexa/index.html#download")}));
}

TEST(AppShell, ASecondCheckWhileOneRunsOrItsAlertIsOpenDoesNothing) {
    Fixture f;
    TestHttpServer::Route slow = route(200, "version: 1.0.0\nbuild: 1\n");
    slow.delay = std::chrono::milliseconds(300);
    f.setVersionFile(slow);
    f.help()->updateAction()->trigger();
    EXPECT_TRUE(TamberlynHelpCommand::isCheckRunning());
    f.help()->updateAction()->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return TamberlynHelpCommand::openAlert() != nullptr; }, 5000));
    f.help()->updateAction()->trigger();
    QTest::qWait(100);
    EXPECT_EQ(f.server.requestCount("/tamberlyn/corvexa/version.txt"), 1);
    closeAlertWith(TamberlynHelpCommand::openAlert(),
                   TamberlynHelpCommand::openAlert()->buttons()[0]->text());
    QMessageBox* again = f.checkAndWaitForAlert();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(f.server.requestCount("/tamberlyn/corvexa/version.txt"), 2);
    closeAlertWith(again, again->buttons()[0]->text());
}

TEST(AppShell, LanguageSwitchRelabelsMenusAlertAboutAndToolbarHelp) {
    Fixture f;
    f.viewModel->setLanguageOverride(LanguageOverride::english);
    f.setVersionFile(route(200, "version: 1.0.0\nbuild: 1\n"));
    QMessageBox* alert = f.checkAndWaitForAlert();
    ASSERT_NE(alert, nullptr);
    f.shell->showAbout();
    f.shell->openToolbarHelp();
    const QString aboutTitle = AboutPanel::window()->windowTitle();
    EXPECT_EQ(aboutTitle, "About Corvexa");
    EXPECT_EQ(f.shell->toolbarHelpWindow()->windowTitle(), "Corvexa Toolbar Help");

    f.viewModel->setLanguageOverride(LanguageOverride::spanish);
    EXPECT_EQ(f.menuTitles()[1], "Editar");
    EXPECT_EQ(f.shell->preferencesAction(f.window->menuBar())->text(), "Preferencias…");
    EXPECT_EQ(f.menuTitles().last(), "Ayuda");
    EXPECT_EQ(alert->text(), "Corvexa está al día");
    EXPECT_NE(AboutPanel::window()->windowTitle(), aboutTitle);
    EXPECT_NE(f.shell->toolbarHelpWindow()->windowTitle(), "Corvexa Toolbar Help");
    closeAlertWith(alert, alert->buttons()[0]->text());
    AboutPanel::window()->close();
    f.shell->toolbarHelpWindow()->close();
}

TEST(AppShell, ACheckThatEndsAfterALanguageChangeReportsInTheNewLanguage) {
    Fixture f;
    f.viewModel->setLanguageOverride(LanguageOverride::english);
    TestHttpServer::Route slow = route(200, "version: 1.0.0\nbuild: 1\n");
    slow.delay = std::chrono::milliseconds(300);
    f.setVersionFile(slow);
    f.help()->updateAction()->trigger();
    f.viewModel->setLanguageOverride(LanguageOverride::spanish);
    ASSERT_TRUE(QTest::qWaitFor([] { return TamberlynHelpCommand::openAlert() != nullptr; }, 5000));
    QMessageBox* alert = TamberlynHelpCommand::openAlert();
    EXPECT_EQ(alert->text(), "Corvexa está al día");
    closeAlertWith(alert, alert->buttons()[0]->text());
}

TEST(AppShell, AboutIsOnePanelBroughtForward) {
    Fixture f;
    f.shell->showAbout();
    QWidget* first = AboutPanel::window();
    ASSERT_NE(first, nullptr);
    first->close();
    f.shell->showAbout();
    EXPECT_EQ(AboutPanel::window(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(WindowChrome::isFullScreenDisabled(first));
    first->close();
}

TEST(AppShell, MapWindowsGetTheMenusAndNewWindowBringsBackTheMainWindow) {
    Fixture f;
    f.viewModel->setLanguageOverride(LanguageOverride::english);
    MapImageWindow* map = openCachedMap(*f.viewModel);
    ASSERT_NE(map, nullptr);
    auto* bar = map->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList titles;
    for (QAction* action : bar->actions())
        titles << action->text();
    EXPECT_EQ(titles, QStringList({"File", "Edit", "Help"}));
    QMenu* file_ = bar->actions()[0]->menu();
    EXPECT_EQ(itemTexts(file_), QStringList({"New Window", "Close Window", "—", "Quit Corvexa"}));
    // One action answers Ctrl+W in the window, or the shortcut would be ambiguous and dead.
    int closers = 0;
    for (QAction* action : map->findChildren<QAction*>())
        closers += action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_EQ(closers, 1);

    f.window->show();
    f.window->close();
    EXPECT_FALSE(f.window->isVisible());
    file_->actions()[0]->trigger();
    EXPECT_TRUE(f.window->isVisible());
    map->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every window beside the main one: read by screen readers as a window named by its title,
// closed by Escape and by Ctrl+W, and Ctrl+Q, Ctrl+, and F1 work from it (Recent Locations,
// Eclipse Path and Toolbar Help answered none of these, and read as anonymous panes).
TEST(AppShell, EverySecondaryWindowClosesFromTheKeyboardAndAnswersTheApplicationKeys) {
    Fixture f;
    f.viewModel->setLanguageOverride(LanguageOverride::english);
    QPointer<EclipsePathWindow> path;
    const struct {
        const char* name;
        std::function<QWidget*()> open;
    } windows[] = {
        {"Preferences", [&] { return static_cast<QWidget*>(SettingsWindow::open(*f.viewModel)); }},
        {"About",
         [&] {
             f.shell->showAbout();
             return AboutPanel::window();
         }},
        {"Toolbar Help",
         [&] {
             f.shell->openToolbarHelp();
             return static_cast<QWidget*>(f.shell->toolbarHelpWindow());
         }},
        {"Recent Locations",
         [&] { return static_cast<QWidget*>(RecentsWindow::open(*f.viewModel)); }},
        {"Eclipse Path",
         [&] {
             if (!path)
                 path = new EclipsePathWindow;
             path->setContent(builtInEclipse("SE2027Aug02T"), std::nullopt, "en");
             path->show();
             return static_cast<QWidget*>(path.data());
         }},
        {"Eclipse Map", [&] { return static_cast<QWidget*>(openCachedMap(*f.viewModel)); }},
    };
    const auto openActive = [](const auto& opener) {
        // A window closed a moment ago is gone before it is asked for again, as it is once the
        // event loop has turned.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPointer<QWidget> window = opener.open();
        EXPECT_NE(window, nullptr) << opener.name;
        if (!window)
            return window;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window)) << opener.name;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window)) << opener.name;
        return window;
    };
    for (const auto& opener : windows) {
        SCOPED_TRACE(opener.name);
        QPointer<QWidget> window = openActive(opener);
        ASSERT_NE(window, nullptr);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(face, nullptr);
        EXPECT_TRUE(face->role() == QAccessible::Window || face->role() == QAccessible::Dialog)
            << face->role();
        EXPECT_EQ(face->text(QAccessible::Name), window->windowTitle());
        EXPECT_FALSE(window->windowTitle().isEmpty());

        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 1000))
            << "Escape";
        window = openActive(opener);
        QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 1000))
            << "Ctrl+W";

        window = openActive(opener);
        if (window != SettingsWindow::current()) {
            if (SettingsWindow* settings = SettingsWindow::current())
                settings->close();
            QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
            EXPECT_NE(SettingsWindow::current(), nullptr) << "Ctrl+,";
            window = openActive(opener);
        }
        if (window != f.shell->toolbarHelpWindow()) {
            if (ToolbarHelpWindow* help = f.shell->toolbarHelpWindow())
                help->close();
            QTest::keyClick(window, Qt::Key_F1);
            EXPECT_TRUE(f.shell->toolbarHelpWindow() && f.shell->toolbarHelpWindow()->isVisible())
                << "F1";
            window = openActive(opener);
        }
        OpenMapWindows::shared().isQuitting = false;
        QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
        EXPECT_TRUE(OpenMapWindows::shared().isQuitting) << "Ctrl+Q";
        OpenMapWindows::shared().isQuitting = false;
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (ToolbarHelpWindow* help = f.shell->toolbarHelpWindow())
        help->close();
    delete path;
}

// In the wide arrangement the main window re-parents its columns after the splash was placed,
// and the splash ended up behind them; menus and toolbar stayed usable beneath it, and its time
// ran before the window was on screen.
TEST(AppShell, TheSplashCoversTheWholeWindowTakesItsInputAndCountsFromItsFirstFrame) {
    Fixture f;
    SplashScreen::resetForTesting();
    MainWindow window(
        MainWindow::Dependencies{*f.viewModel, f.appearance, f.environment.settings, nullptr, {}});
    window.resize(1000, 800);
    f.shell->attachMainWindow(&window, {.showsSplash = true});
    auto* splash = window.findChild<SplashScreenView*>();
    ASSERT_NE(splash, nullptr);
    // Long after it was placed, but before the window is on screen: it has not started to leave.
    QTest::qWait(1500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QElapsedTimer onScreen;
    onScreen.start();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.hasSettled(); }, 2000));
    QTest::qWait(50);
    ASSERT_TRUE(window.isWideArrangement());
    ASSERT_TRUE(SplashScreen::isShowing(window.centralWidget()));
    EXPECT_EQ(splash->geometry(), window.rect());
    // Whatever is clicked, menu bar and toolbar included, the click lands on the splash.
    const QWidget* toolbar = window.findChild<QToolBar*>("mainToolbar");
    for (const QPoint point :
         {window.menuBar()->geometry().center(), toolbar->geometry().center(),
          window.centralWidget()->geometry().center(), QPoint(5, window.height() - 5),
          QPoint(window.width() - 5, window.height() / 2)})
        EXPECT_EQ(window.childAt(point), splash) << point.x() << "," << point.y();

    // The window's shortcuts are held back while it shows.
    QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_EQ(SettingsWindow::current(), nullptr);

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !SplashScreen::isShowing(window.centralWidget()); }, 5000));
    // 1.2 s held and 0.3 s fading, from the first frame; a slow machine is late, never early.
    EXPECT_GE(onScreen.elapsed(), 1400);
    SplashScreen::resetForTesting();
}

#include "AppShellTest.moc"
