#include "app/windows/AppShell.h"
#include "app/maps/MapImageCache.h"
#include "app/maps/MapWindowKey.h"
#include "app/state/CorvexaViewModel.h"
#include "app/timing/FakeClock.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MapImageWindow.h"
#include "app/windows/SettingsWindow.h"
#include "core/location/CurrentLocationFinder.h"
#include "core/version/TamberlynSite.h"
#include "tests/support/TestHttpServer.h"
#include "tests/windows/WindowTestSupport.h"
#include "ui/AboutPanel.h"
#include "ui/AppearanceSetting.h"
#include "ui/HelpMenu.h"
#include "ui/ToolbarHelp.h"
#include "ui/WindowChrome.h"
#include "ui/WindowSetup.h"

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
    EXPECT_TRUE(QTest::qWaitFor([&] { return WindowChrome::isFullScreenDisabled(opened); }, 2000));
    EXPECT_EQ(WindowSetup::autosaveName(opened), "SettingsWindow");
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
    const QString address = QStringLiteral("https://maps.example/shell-test.png");
    const QString file =
        MapImageCache::fileURL({MapKind::orthographic, "2027-08-02", QUrl(address)}).toLocalFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(file, "PNG"));
    MapImageWindow* map =
        MapImageWindow::open({MapKind::orthographic, "2027-08-02", address}, *f.viewModel);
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

#include "AppShellTest.moc"
