#include "app/windows/MainWindow.h"

#include "app/location/LocationStore.h"
#include "app/maps/OpenMapWindows.h"
#include "app/state/CorvexaViewModel.h"
#include "app/windows/CalendarExport.h"
#include "app/windows/QuitGuard.h"
#include "app/windows/SequenceWindow.h"
#include "ui/AppearanceMenu.h"
#include "ui/AppearanceSetting.h"
#include "ui/DefaultLocationMenuSection.h"
#include "ui/Mnemonics.h"
#include "ui/ToolbarButtons.h"

#include <QApplication>
#include <QMenuBar>
#include <QToolBar>

// The toolbar, the menus of the main window and what the recents menus list.

void MainWindow::buildToolbar() {
    auto* toolbar = addToolBar(QStringLiteral("main"));
    toolbar->setObjectName(QStringLiteral("mainToolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolbar->setIconSize(QSize(18, 18));
    toolbar->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);

    arrow_ = new LocationArrowButton(this);
    connect(arrow_, &QAction::triggered, this, &MainWindow::useCurrentLocation);
    toolbar->addAction(arrow_);
    pin_ = new LocationPinButton(this);
    connect(pin_, &QAction::triggered, this, &MainWindow::editLocation);
    toolbar->addAction(pin_);
    recentsMenu_ = new RecentsMenu([this] { return recentsContent(); });
    toolbar->addWidget(recentsMenu_);
    ToolbarGroupGap::addTo(toolbar);
    appearanceMenu_ = new AppearanceMenu(appearance_);
    toolbar->addWidget(appearanceMenu_);
}

void MainWindow::buildMenus() {
    fileMenu_ = menuBar()->addMenu(QString());
    newWindow_ = fileMenu_->addAction(QString());
    newWindow_->setShortcut(QKeySequence::New);
    // The window is a single one: New Window brings it back as a new window would be.
    connect(newWindow_, &QAction::triggered, this, &MainWindow::openAsNewWindow);
    exportCalendar_ = fileMenu_->addAction(QString());
    connect(exportCalendar_, &QAction::triggered, this,
            [this] { CalendarExport::run(this, viewModel_); });
    openSequence_ = fileMenu_->addAction(QString());
    connect(openSequence_, &QAction::triggered, this,
            [this] { SequenceWindow::chooseFile(viewModel_, this); });
    closeWindow_ = fileMenu_->addAction(QString());
    closeWindow_->setShortcuts(QKeySequence::Close); // Ctrl+W as well as Ctrl+F4
    connect(closeWindow_, &QAction::triggered, this, &QWidget::close);
    fileMenu_->addSeparator();
    quit_ = fileMenu_->addAction(QString());
    quit_->setShortcut(QKeySequence::Quit);
    quit_->setMenuRole(QAction::QuitRole);
    // Map windows closed by quitting stay listed for the next launch.
    connect(quit_, &QAction::triggered, this, [] {
        if (!QuitGuard::mayQuit())
            return;
        OpenMapWindows::shared().isQuitting = true;
        QCoreApplication::quit();
    });

    viewMenu_ = menuBar()->addMenu(QString());
    appearanceCommands_ = new AppearanceCommands(viewMenu_, appearance_);
    viewMenu_->addSeparator();
    pathAction_ = viewMenu_->addAction(QString(), this, &MainWindow::openEclipsePath);
    fieldAction_ = viewMenu_->addAction(QString(), this, [this] { openFieldDisplay(); });
    fieldAction_->setObjectName(QStringLiteral("fieldDisplayAction"));
    fieldAction_->setShortcut(QKeySequence(Qt::Key_F11));
    rehearse_ = viewMenu_->addAction(QString());
    connect(rehearse_, &QAction::triggered, this, [this] {
        if (viewModel_.isRehearsal())
            viewModel_.recompute();
        else
            viewModel_.rehearseThisEclipse();
    });

    locationCommands_ = new LocationCommands(
        []() -> std::optional<LocationMenuActions> {
            // The focused main window, whichever it is.
            auto* focused = qobject_cast<MainWindow*>(QApplication::activeWindow());
            if (!focused)
                return std::nullopt;
            return focused->locationMenuActions();
        },
        [this](QMenu* menu) { recentsContent().fill(menu); }, this);
    menuBar()->addMenu(locationCommands_);
    // Access keys for every menu on the bar, also those added later, in either language.
    Mnemonics::keep(menuBar());
}

LocationMenuActions MainWindow::locationMenuActions() {
    return {[this] { useCurrentLocation(); }, isLocating_, [this] { editLocation(); }};
}

RecentsMenuContent MainWindow::recentsContent() {
    RecentsMenuContent content;
    LocationStore& store = viewModel_.locationStore();
    const QString inUse = store.location().id();
    for (const ManualLocation& entry : store.recentLocations()) {
        content.items.append({entry.id(), entry.name, entry.id() == inUse, [this, entry] {
                                  viewModel_.locationStore().setLocation(entry);
                                  viewModel_.recompute();
                              }});
    }
    content.locale = locale();
    content.manage = manageRecents_;
    content.extra = [this](QMenu* menu) { addDefaultLocationItems(menu); };
    return content;
}

void MainWindow::addDefaultLocationItems(QMenu* menu) {
    LocationStore& store = viewModel_.locationStore();
    const auto& choice = store.defaultChoice();
    const ManualLocation inUse = store.location();
    std::optional<ManualLocation> inUseRecent;
    for (const ManualLocation& entry : store.recentLocations()) {
        if (entry.id() == inUse.id()) {
            inUseRecent = entry;
            break;
        }
    }
    DefaultLocationMenuSection section;
    section.canMakeInUseDefault =
        inUseRecent && !(choice && choice->recentID() && *choice->recentID() == inUseRecent->id());
    section.isCurrentLocationDefault = choice && choice->isCurrentLocation();
    section.hasDefault = choice.has_value();
    section.locale = locale();
    section.makeInUseDefault = [this, inUseRecent] {
        if (inUseRecent)
            viewModel_.locationStore().makeRecentDefault(
                inUseRecent->latitude, inUseRecent->longitude, inUseRecent->elevationMeters);
    };
    section.makeCurrentLocationDefault = [this] {
        viewModel_.locationStore().makeCurrentLocationDefault();
    };
    section.clearDefault = [this] { viewModel_.locationStore().clearDefault(); };
    menu->addSeparator();
    section.addTo(menu);
}
