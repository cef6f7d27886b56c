#include "app/windows/AppShell.h"

#include "app/maps/OpenMapWindows.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/SettingsKeys.h"
#include "app/state/text/Localized.h"
#include "app/windows/MainWindow.h"
#include "app/windows/MapImageWindow.h"
#include "app/windows/QuitGuard.h"
#include "app/windows/SettingsWindow.h"
#include "ui/AboutPanel.h"
#include "ui/HelpMenu.h"
#include "ui/InterfaceLanguage.h"
#include "ui/SplashScreen.h"
#include "ui/ToolbarButtons.h"
#include "ui/ToolbarHelp.h"
#include "ui/UiStrings.h"
#include "ui/WindowChrome.h"

#include <QApplication>
#include <QLayout>
#include <QMenuBar>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QToolBar>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString appName = QStringLiteral("Corvexa");

// SIGTERM and SIGINT only write a byte here; the event loop reads it and quits properly.
int quitSignalPipe[2] = {-1, -1};

void onQuitSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(quitSignalPipe[0], &byte, 1);
}

} // namespace

struct AppShell::WindowMenus {
    QPointer<QMenuBar> bar;
    QMenu* file = nullptr;
    QAction* newWindow = nullptr;
    QAction* closeWindow = nullptr;
    QAction* quit = nullptr;
    QMenu* edit = nullptr;
    QAction* preferences = nullptr;
    QMenu* help = nullptr;
    TamberlynHelpCommand* helpCommand = nullptr;
    AboutCommand* about = nullptr;
};

AppShell::AppShell(CorvexaViewModel& viewModel, AppearanceController& appearance,
                   SettingsStore& settings, QObject* parent)
    : QObject(parent), viewModel_(viewModel), appearance_(appearance), settings_(settings),
      quitKeys_(new QAction(this)), preferencesKeys_(new QAction(this)),
      helpKeys_(new QAction(this)) {
    connect(&viewModel_, &CorvexaViewModel::languageOverrideChanged, this, &AppShell::retranslate);
    // Every window answers Ctrl+Q, Ctrl+, and F1: through its menus where it has them, through
    // these where it has none.
    // Spelled out: the desktop's standard Quit keys may be none (so on KDE's Windows scheme).
    quitKeys_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quitKeys_, &QAction::triggered, this, &AppShell::quit);
    preferencesKeys_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    connect(preferencesKeys_, &QAction::triggered, this, &AppShell::openSettings);
    helpKeys_->setShortcuts(
        {QKeySequence::HelpContents, QKeySequence(Qt::CTRL | Qt::Key_Question)});
    connect(helpKeys_, &QAction::triggered, this, &AppShell::openToolbarHelp);
    WindowChrome::setApplicationActions({quitKeys_, preferencesKeys_, helpKeys_});
    // However the application ends, map windows closed by the ending stay listed.
    connect(qApp, &QCoreApplication::aboutToQuit, this,
            [] { OpenMapWindows::shared().isQuitting = true; });
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [](QSessionManager&) { OpenMapWindows::shared().isQuitting = true; });
    qApp->installEventFilter(this);
    listenForQuitSignals();
}

AppShell::~AppShell() {
    WindowChrome::setApplicationActions({});
    if (qApp)
        qApp->removeEventFilter(this);
}

void AppShell::listenForQuitSignals() {
    if (quitSignalPipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, quitSignalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(quitSignalPipe[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(quitSignalPipe[1], &byte, 1);
        quit();
    });
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void AppShell::attachMainWindow(MainWindow* window, MainWindowOptions options) {
    mainWindow_ = window;
    QMenuBar* bar = window->menuBar();
    WindowMenus& menus = addMenus(bar, false);
    // Edit sits between File and View, as on every Linux desktop.
    const QList<QAction*> existing = bar->actions();
    bar->removeAction(menus.edit->menuAction());
    bar->insertAction(existing.value(1), menus.edit->menuAction());

    if (auto* toolbar = window->findChild<QToolBar*>(QStringLiteral("mainToolbar"))) {
        settingsButton_ = new SettingsToolbarButton(window);
        settingsButton_->setObjectName(QStringLiteral("settingsToolbarButton"));
        connect(settingsButton_, &QAction::triggered, this, &AppShell::openSettings);
        toolbar->addAction(settingsButton_);
    }
    if (options.showsSplash && window->centralWidget())
        SplashScreen::apply(window->centralWidget(), appName, viewModel_.interfaceLocale());
    retranslate();
}

AppShell::WindowMenus& AppShell::addMenus(QMenuBar* bar, bool withFileMenu) {
    auto menus = std::make_unique<WindowMenus>();
    menus->bar = bar;
    if (withFileMenu) {
        menus->file = bar->addMenu(QString());
        menus->newWindow = menus->file->addAction(QString());
        menus->newWindow->setShortcut(QKeySequence::New);
        connect(menus->newWindow, &QAction::triggered, this, &AppShell::showMainWindow);
        // A window that closes from the keyboard already (a map window) lends its action to the
        // menu: two actions on one shortcut would leave the shortcut dead as ambiguous.
        const QList<QKeySequence> closeKeys = QKeySequence::keyBindings(QKeySequence::Close);
        for (QAction* action : bar->window()->actions()) {
            if (!menus->closeWindow && !action->shortcuts().isEmpty() &&
                action->shortcuts() == closeKeys)
                menus->closeWindow = action;
        }
        if (menus->closeWindow) {
            menus->file->addAction(menus->closeWindow);
        } else {
            menus->closeWindow = menus->file->addAction(QString());
            menus->closeWindow->setShortcuts(QKeySequence::Close);
            connect(menus->closeWindow, &QAction::triggered, bar,
                    [bar] { bar->window()->close(); });
        }
        menus->file->addSeparator();
        menus->quit = menus->file->addAction(QString());
        menus->quit->setShortcut(QKeySequence::Quit);
        menus->quit->setMenuRole(QAction::QuitRole);
        connect(menus->quit, &QAction::triggered, this, &AppShell::quit);
    }
    menus->edit = bar->addMenu(QString());
    menus->preferences = menus->edit->addAction(QString());
    menus->preferences->setObjectName(QStringLiteral("preferencesAction"));
    menus->preferences->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    menus->preferences->setMenuRole(QAction::PreferencesRole);
    connect(menus->preferences, &QAction::triggered, this, &AppShell::openSettings);

    menus->help = bar->addMenu(QString());
    const QString locale = viewModel_.interfaceLocale();
    menus->helpCommand =
        new TamberlynHelpCommand(menus->help, {appName, TamberlynSite::App::corvexa, locale, true,
                                               true, [this] { openToolbarHelp(); }});
    menus->help->addSeparator();
    menus->about = new AboutCommand(
        menus->help, {appName, localized(QStringLiteral("settings.about.acknowledgements"), locale),
                      std::nullopt, locale});
    menus_.push_back(std::move(menus));
    return *menus_.back();
}

void AppShell::installMenus(QWidget* window) {
    if (window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) || !window->layout())
        return;
    auto* bar = new QMenuBar(window);
    window->layout()->setMenuBar(bar);
    addMenus(bar, true);
    retranslate();
}

bool AppShell::eventFilter(QObject* watched, QEvent* event) {
    // Map windows come and go on their own; each gets the shared menus when it first shows.
    if (event->type() == QEvent::Show) {
        if (auto* mapWindow = qobject_cast<MapImageWindow*>(watched))
            installMenus(mapWindow);
    }
    return false;
}

void AppShell::retranslate() {
    const QString locale = viewModel_.interfaceLocale();
    auto text = [&](const char* key) { return localized(QString::fromUtf8(key), locale); };
    const QString acknowledgements = text("settings.about.acknowledgements");
    std::erase_if(menus_, [](const auto& menus) { return !menus->bar; });
    for (const auto& menus : menus_) {
        if (menus->file) {
            menus->file->setTitle(text("File"));
            menus->newWindow->setText(text("New Window"));
            menus->closeWindow->setText(text("Close Window"));
            menus->quit->setText(text("Quit Corvexa"));
        }
        menus->edit->setTitle(text("Edit"));
        menus->preferences->setText(text("Preferences…"));
        menus->helpCommand->setLocale(locale);
        menus->about->setTexts(acknowledgements, locale);
    }
    quitKeys_->setText(text("Quit Corvexa"));
    preferencesKeys_->setText(text("Preferences…"));
    helpKeys_->setText(uiText(QStringLiteral("help.menuItem"), locale).arg(appName));
    if (settingsButton_)
        settingsButton_->setLocale(locale);
    if (toolbarHelp_)
        refreshToolbarHelp();
    AboutPanel::refreshIfShown(appName, acknowledgements, std::nullopt, locale);
    InterfaceLanguage::announce(locale);
}

void AppShell::showMainWindow() {
    if (mainWindow_)
        mainWindow_->openAsNewWindow();
}

void AppShell::openSettings() {
    SettingsWindow::open(viewModel_);
}

void AppShell::openToolbarHelp() {
    if (!toolbarHelp_)
        toolbarHelp_ = new ToolbarHelpWindow(QString(SettingsKeys::toolbarHelpWindowFrame));
    refreshToolbarHelp();
    toolbarHelp_->show();
    toolbarHelp_->raise();
    toolbarHelp_->activateWindow();
}

void AppShell::refreshToolbarHelp() {
    const QString locale = viewModel_.interfaceLocale();
    toolbarHelp_->setContent(
        appName,
        {ToolbarHelpItem::locationArrow(localized(QStringLiteral("Use Current Location"), locale),
                                        std::nullopt, locale),
         ToolbarHelpItem::locationPin(localized(QStringLiteral("Edit Location…"), locale),
                                      std::nullopt, locale),
         ToolbarHelpItem::recents(std::nullopt, locale), ToolbarHelpItem::appearance(locale),
         ToolbarHelpItem::settings(locale)},
        locale);
}

void AppShell::showAbout() {
    const QString locale = viewModel_.interfaceLocale();
    AboutPanel::show(appName, localized(QStringLiteral("settings.about.acknowledgements"), locale),
                     std::nullopt, locale);
}

void AppShell::quit() {
    if (!QuitGuard::mayQuit())
        return;
    OpenMapWindows::shared().isQuitting = true;
    QCoreApplication::quit();
}

TamberlynHelpCommand* AppShell::helpCommand(const QMenuBar* bar) const {
    for (const auto& menus : menus_)
        if (menus->bar == bar)
            return menus->helpCommand;
    return nullptr;
}

QAction* AppShell::preferencesAction(const QMenuBar* bar) const {
    for (const auto& menus : menus_)
        if (menus->bar == bar)
            return menus->preferences;
    return nullptr;
}

MainWindow* AppShell::mainWindow() const {
    return mainWindow_;
}

ToolbarHelpWindow* AppShell::toolbarHelpWindow() const {
    return toolbarHelp_;
}
