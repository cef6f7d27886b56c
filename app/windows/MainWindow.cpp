#include "app/windows/MainWindow.h"

#include "app/eclipse/AccuracyNote.h"
#include "app/eclipse/EclipseCatalog.h"
#include "app/eclipse/EclipseDisplayText.h"
#include "app/location/LocateAsManualLocation.h"
#include "app/location/LocationStore.h"
#include "app/maps/MapKind.h"
#include "app/maps/MapOpener.h"
#include "app/maps/MapPrefetch.h"
#include "app/maps/OpenMapWindows.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/StayAwake.h"
#include "app/state/text/Localized.h"
#include "app/timing/CountdownEngine.h"
#include "app/windows/AppColors.h"
#include "app/windows/BusyIndicator.h"
#include "app/windows/CalendarExport.h"
#include "app/windows/CardColors.h"
#include "app/windows/ClockStatusLine.h"
#include "app/windows/CountdownRowsView.h"
#include "app/windows/EclipsePathWindow.h"
#include "app/windows/EclipseSelectionView.h"
#include "app/windows/EclipseSummaryView.h"
#include "app/windows/LeadingSymbol.h"
#include "app/windows/LocationEntryDialog.h"
#include "app/windows/MapImageWindow.h"
#include "app/windows/QuitGuard.h"
#include "app/windows/SequenceWindow.h"
#include "app/windows/SummaryModel.h"
#include "app/windows/TextWidgets.h"
#include "core/location/CoordinateFormatting.h"
#include "core/location/CurrentLocationFinder.h"
#include "platform/awake/SleepInhibitor.h"
#include "ui/AppearanceMenu.h"
#include "ui/AppearanceSetting.h"
#include "ui/DefaultLocationMenuSection.h"
#include "ui/Mnemonics.h"
#include "ui/RefineAlert.h"
#include "ui/Symbols.h"
#include "ui/ToolbarButtons.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int windowPadding = 20;
const char* const basePixelSizeProperty = "corvexaBasePixelSize";
bool launchLocationRequested = false;

int px(double points) {
    return std::max(1, static_cast<int>(std::lround(points)));
}

// A label whose font follows the window's fit scale from a base size in points.
QLabel* scaledLabel(int pixelSize, bool bold, bool wraps = true) {
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wraps);
    label->setProperty(basePixelSizeProperty, pixelSize);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

void setColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

QFrame* line(QFrame::Shape shape) {
    auto* frame = new QFrame;
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

int heightAt(QWidget* widget, int width) {
    QLayout* layout = widget->layout();
    if (!layout)
        return widget->hasHeightForWidth() ? widget->heightForWidth(width)
                                           : widget->sizeHint().height();
    layout->invalidate();
    layout->activate();
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                       : layout->totalSizeHint().height();
}
} // namespace

void MainWindow::resetLaunchLocationFlag() {
    launchLocationRequested = false;
}

MainWindow::MainWindow(Dependencies dependencies, QWidget* parent)
    : QMainWindow(parent), viewModel_(dependencies.viewModel), appearance_(dependencies.appearance),
      settings_(dependencies.settings),
      finder_(dependencies.finder ? std::move(dependencies.finder)
                                  : std::make_unique<CurrentLocationFinder>()),
      manageRecents_(std::move(dependencies.manageRecents)), mapOpener_(new MapOpener(this)),
      prefetch_(new MapPrefetchScheduler(this)) {
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Corvexa"));
    setUnifiedTitleAndToolBarOnMac(true);
    resize(560, 800);

    buildContent();
    buildToolbar();
    buildMenus();

    connect(&viewModel_, &CorvexaViewModel::changed, this, &MainWindow::refresh);
    connect(&viewModel_, &CorvexaViewModel::languageOverrideChanged, this,
            &MainWindow::retranslate);
    connect(&viewModel_, &CorvexaViewModel::downloadMapsInAdvanceChanged, this,
            &MainWindow::updatePrefetch);
    connect(&viewModel_.catalog(), &EclipseCatalog::selectedEclipseIDChanged, this,
            &MainWindow::updatePrefetch);
    connect(&viewModel_.locationStore(), &LocationStore::timeZoneChanged, this,
            &MainWindow::refresh);
    connect(&appearance_, &AppearanceController::paletteChanged, this,
            &MainWindow::updateBackground);
    connect(mapOpener_, &MapOpener::loadingChanged, this, &MainWindow::refreshMapButtons);
    connect(mapOpener_, &MapOpener::mapLoadErrorChanged, this, &MainWindow::refreshMapButtons);
    connect(mapOpener_, &MapOpener::openMapWindowRequested, this, [this](const MapWindowKey& key) {
        MapImageWindow::open(key, viewModel_);
    });

    retranslate();
    updateBackground();
    updatePrefetch();
}

MainWindow::~MainWindow() = default;

QString MainWindow::locale() const {
    return viewModel_.interfaceLocale();
}

QString MainWindow::text(const char* key) const {
    return localized(QString::fromUtf8(key), locale());
}

void MainWindow::buildContent() {
    content_ = new QWidget;
    content_->setAutoFillBackground(true);
    content_->setMinimumSize(500, 720);
    setCentralWidget(content_);

    sections_ = new QWidget;
    sectionsLayout_ = new QVBoxLayout(sections_);
    sectionsLayout_->setContentsMargins(0, 0, 0, 0);
    sectionsLayout_->setSpacing(16);

    header_ = new HeaderView;
    sectionsLayout_->addWidget(header_);

    picker_ = new EclipseSelectionView(viewModel_.catalog(), [this] { viewModel_.recompute(); });
    sectionsLayout_->addWidget(picker_, 0, Qt::AlignLeft);

    eclipseBlock_ = new QWidget;
    auto* eclipseLayout = new QVBoxLayout(eclipseBlock_);
    eclipseLayout->setContentsMargins(0, 0, 0, 0);
    eclipseLayout->setSpacing(4);
    simulatedBanner_ = scaledLabel(20, true);
    addLeadingSymbol(simulatedBanner_, QStringLiteral("wrench.and.screwdriver"), CardColors::purple);
    eclipseTitle_ = scaledLabel(20, true);
    sarosLine_ = scaledLabel(13, true);
    eclipseLayout->addWidget(simulatedBanner_);
    eclipseLayout->addWidget(eclipseTitle_);
    eclipseLayout->addWidget(sarosLine_);
    sectionsLayout_->addWidget(eclipseBlock_);

    auto* locationBlock = new QWidget;
    auto* locationLayout = new QVBoxLayout(locationBlock);
    locationLayout->setContentsMargins(0, 0, 0, 0);
    locationLayout->setSpacing(0);
    locationName_ = new ShrinkingLabel(20, 0.6);
    locationCoordinates_ = new ShrinkingLabel(20, 0.6);
    locationLayout->addWidget(locationName_);
    locationLayout->addWidget(locationCoordinates_);
    sectionsLayout_->addWidget(locationBlock);

    locationErrorLabel_ = scaledLabel(11, false);
    sectionsLayout_->addWidget(locationErrorLabel_);
    launchStatusLabel_ = scaledLabel(13, false);
    sectionsLayout_->addWidget(launchStatusLabel_);
    clockStatus_ = new ClockStatusLine(viewModel_, settings_);
    sectionsLayout_->addWidget(clockStatus_);
    // Awake from a quarter of an hour before the eclipse until it is over, rehearsals included.
    sleepInhibitor_ = new SleepInhibitor(text("Counting down to the eclipse"), this);
    new StayAwake(viewModel_, *sleepInhibitor_, this);

    summary_ = new EclipseSummaryView;
    sectionsLayout_->addWidget(summary_);

    mapDivider_ = line(QFrame::HLine);
    sectionsLayout_->addWidget(mapDivider_);
    mapButtons_ = new QWidget;
    auto* mapLayout = new QVBoxLayout(mapButtons_);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    mapLayout->setSpacing(6);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setSpacing(8);
    auto mapButton = [&](BusyIndicator** busy) {
        auto* button = new QPushButton;
        button->setProperty(basePixelSizeProperty, 12);
        if (busy) {
            *busy = new BusyIndicator(12, button);
            (*busy)->hide();
        }
        buttonRow->addWidget(button);
        return button;
    };
    orthographicButton_ = mapButton(&orthographicBusy_);
    animatedButton_ = mapButton(&animatedBusy_);
    interactiveButton_ = mapButton(nullptr);
    pathButton_ = mapButton(nullptr);
    buttonRow->addStretch(1);
    mapLayout->addLayout(buttonRow);
    mapError_ = scaledLabel(13, false);
    mapLayout->addWidget(mapError_);
    sectionsLayout_->addWidget(mapButtons_);
    connect(orthographicButton_, &QPushButton::clicked, this, [this] { openMap(0); });
    connect(animatedButton_, &QPushButton::clicked, this, [this] { openMap(1); });
    connect(interactiveButton_, &QPushButton::clicked, this, &MainWindow::openInteractiveMap);
    connect(pathButton_, &QPushButton::clicked, this, &MainWindow::openEclipsePath);

    rows_ = new CountdownRowsView(viewModel_.countdownEngine());
    rows_->setMaxScale(ContentLayout::rowsMaxScale);
    connect(rows_, &CountdownRowsView::measured, this, [this] { scheduleSettle(); });

    note_ = scaledLabel(11, false);
    note_->setForegroundRole(QPalette::PlaceholderText);
    columnDivider_ = line(QFrame::VLine);

    arrange(ContentLayout::isWide(width() - 2 * windowPadding));
}

// Moves the three parts into the wide (two columns) or the narrow (one column) arrangement.
void MainWindow::arrange(bool wide) {
    if (arranged_ && wide == wide_)
        return;
    arranged_ = true;
    wide_ = wide;
    delete content_->layout();
    sections_->setParent(nullptr);
    rows_->setParent(nullptr);
    note_->setParent(nullptr);
    columnDivider_->setParent(nullptr);

    QBoxLayout* outer = nullptr;
    if (wide) {
        outer = new QHBoxLayout(content_);
        outer->setSpacing(px(20 * scale_));
        auto* left = new QWidget;
        auto* leftLayout = new QVBoxLayout(left);
        leftLayout->setContentsMargins(0, 0, 0, 0);
        leftLayout->setSpacing(px(16 * scale_));
        leftLayout->addWidget(sections_);
        leftLayout->addWidget(note_);
        leftLayout->addStretch(1);
        left->setFixedWidth(px(ContentLayout::sectionsWidth * scale_));
        left->setObjectName(QStringLiteral("wideLeftColumn"));
        outer->addWidget(left, 0, Qt::AlignTop);
        outer->addWidget(columnDivider_);
        outer->addWidget(rows_, 1);
    } else {
        outer = new QVBoxLayout(content_);
        outer->setSpacing(px(16 * scale_));
        outer->addWidget(sections_);
        outer->addWidget(rows_, 1);
        outer->addWidget(note_);
    }
    outer->setContentsMargins(windowPadding, windowPadding, windowPadding, windowPadding);
    // The content shrinks to fit rather than holding the window open at its natural size.
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    arrangement_ = outer;
    sections_->show();
    rows_->show();
    note_->show();
    columnDivider_->setVisible(wide);
}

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
    // The window is a single one: New Window brings it back to the front.
    connect(newWindow_, &QAction::triggered, this, &MainWindow::bringToFront);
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

void MainWindow::retranslate() {
    const QString loc = locale();
    header_->setTexts(QStringLiteral("Corvexa"), text("by Tamberlyn"));
    picker_->setLocale(loc);
    simulatedBanner_->setText(text("Simulated test eclipse — not a real prediction"));
    orthographicButton_->setText(text("Orthographic Map"));
    animatedButton_->setText(text("Animated Map"));
    interactiveButton_->setText(text("Interactive Google Map"));
    pathButton_->setText(text("pathWindow.button"));
    pathAction_->setText(text("pathWindow.menu"));
    note_->setText(text("Times may be off by up to about ±5 seconds, due to uncertainty in Earth's "
                        "rotation rate (Delta-T). This uncertainty grows for eclipses further in "
                        "the future."));
    arrow_->setTexts(text("Use Current Location"));
    pin_->setTexts(text("Edit Location…"));
    recentsMenu_->setTexts(text("Switch to a recent location, or manage your recents"), loc);
    appearanceMenu_->setLocale(loc);
    fileMenu_->setTitle(text("File"));
    newWindow_->setText(text("New Window"));
    closeWindow_->setText(text("Close Window"));
    quit_->setText(text("Quit Corvexa"));
    viewMenu_->setTitle(text("View"));
    appearanceCommands_->setLocale(loc);
    locationCommands_->setTexts(text("Use Current Location"), text("Edit Location…"), loc);
    refresh();
}

void MainWindow::refresh() {
    const std::optional<EclipseElements> selected = viewModel_.catalog().selectedEclipse();
    const QString loc = locale();
    eclipseBlock_->setVisible(selected.has_value());
    if (selected) {
        const bool simulated = viewModel_.isSimulated();
        simulatedBanner_->setVisible(simulated || viewModel_.isRehearsal());
        simulatedBanner_->setText(
            viewModel_.isRehearsal()
                ? text("Rehearsal of this eclipse — the clock runs as on the day")
                : text("Simulated test eclipse — not a real prediction"));
        eclipseTitle_->setVisible(!simulated);
        eclipseTitle_->setText(eclipseTitle(*selected, loc));
        const std::optional<QString> saros = sarosLine(*selected, loc);
        sarosLine_->setVisible(!simulated && saros.has_value());
        sarosLine_->setText(saros.value_or(QString()));
        note_->setText(accuracyNote(*selected, loc));
    }
    rehearse_->setText(viewModel_.isRehearsal() ? text("Return to Real Predictions")
                                                : text("Rehearse This Eclipse"));
    rehearse_->setEnabled(selected.has_value());
    exportCalendar_->setText(text("Export to Calendar…"));
    exportCalendar_->setEnabled(CalendarExport::isAvailable(viewModel_));
    openSequence_->setText(text("Open Camera Sequence…"));
    clockStatus_->refresh();
    refreshLocation();
    summary_->setVisible(selected.has_value());
    if (selected) {
        summary_->setContent(viewModel_.circumstances(), loc,
                             viewModel_.locationStore().timeZone());
        refreshNearestCentralNote(*selected, loc);
        if (pathWindow_)
            pathWindow_->setContent(*selected, viewModel_.locationStore().location(), loc,
                                    viewModel_.locationStore().timeZone());
    }
    pathAction_->setEnabled(selected.has_value());
    mapDivider_->setVisible(selected.has_value());
    mapButtons_->setVisible(selected.has_value() && !viewModel_.isSimulated());
    refreshMapButtons();
    refreshRows();
    scheduleSettle();
}

void MainWindow::refreshLocation() {
    const ManualLocation& place = viewModel_.locationStore().location();
    const QString loc = locale();
    locationName_->setText(place.name);
    locationCoordinates_->setText(
        QStringLiteral("(%1, %2, %3 m)")
            .arg(CoordinateFormatting::formatLatitude(place.latitude, loc),
                 CoordinateFormatting::formatLongitude(place.longitude, loc),
                 QString::asprintf("%.0f", place.elevationMeters)));
    locationErrorLabel_->setText(locationError_.value_or(QString()));
    locationErrorLabel_->setVisible(locationError_.has_value());
    QString status;
    if (launchStatus_) {
        const auto shown = *launchStatus_ == DeviceLocationStatus::acquiring
                               ? DeviceLocationStatuses::subtitle(*launchStatus_, loc)
                               : DeviceLocationStatuses::notice(*launchStatus_, loc);
        status = shown.value_or(QString());
        // Progress in the secondary colour, a problem in orange.
        const bool acquiring = *launchStatus_ == DeviceLocationStatus::acquiring;
        launchStatusLabel_->setForegroundRole(acquiring ? QPalette::PlaceholderText
                                                        : QPalette::WindowText);
    }
    launchStatusLabel_->setText(status);
    launchStatusLabel_->setVisible(!status.isEmpty());
    arrow_->setActive(isLocating_);
    arrow_->setEnabled(!isLocating_);
}

void MainWindow::refreshRows() {
    CountdownRowsView::Content content;
    content.locale = locale();
    content.zone = viewModel_.locationStore().timeZone();
    content.hasSelectedEclipse = viewModel_.catalog().selectedEclipse().has_value();
    const auto& circumstances = viewModel_.circumstances();
    content.hasCircumstances = circumstances.has_value();
    if (circumstances) {
        content.rows =
            visibleRowSpecs(*circumstances, content.locale, viewModel_.showBelowHorizonTimers());
        const std::size_t all = rowSpecs(*circumstances, content.locale).size();
        content.someRowsHidden = !content.rows.empty() && content.rows.size() < all;
    }
    rows_->setContent(std::move(content));
}

void MainWindow::refreshMapButtons() {
    const bool orthographicLoading = mapOpener_->isLoading(MapKind::orthographic);
    const bool animatedLoading = mapOpener_->isLoading(MapKind::animated);
    orthographicButton_->setEnabled(!orthographicLoading);
    animatedButton_->setEnabled(!animatedLoading);
    auto showBusy = [](QPushButton* button, BusyIndicator* busy, bool loading) {
        busy->setVisible(loading);
        busy->move((button->width() - busy->width()) / 2, (button->height() - busy->height()) / 2);
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText,
                         loading ? Qt::transparent
                                 : QApplication::palette().color(QPalette::ButtonText));
        palette.setColor(
            QPalette::Disabled, QPalette::ButtonText,
            loading ? Qt::transparent
                    : QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText));
        button->setPalette(palette);
    };
    showBusy(orthographicButton_, orthographicBusy_, orthographicLoading);
    showBusy(animatedButton_, animatedBusy_, animatedLoading);
    const QString error = mapOpener_->mapLoadError();
    mapError_->setText(error);
    mapError_->setVisible(!error.isEmpty());
}

void MainWindow::updatePrefetch() {
    prefetch_->update(viewModel_.downloadMapsInAdvance(), viewModel_.catalog().selectedEclipse());
}

void MainWindow::openMap(int kind) {
    const std::optional<EclipseElements> selected = viewModel_.catalog().selectedEclipse();
    if (selected)
        mapOpener_->open(kind == 0 ? MapKind::orthographic : MapKind::animated, *selected,
                         locale());
}

void MainWindow::openInteractiveMap() {
    const std::optional<EclipseElements> selected = viewModel_.catalog().selectedEclipse();
    if (!selected)
        return;
    const QUrl address(QString::fromStdString(selected->googleMapURL), QUrl::StrictMode);
    // Only web addresses go to the desktop; anything else in the catalog is ignored.
    const QString scheme = address.scheme().toLower();
    if (address.isValid() && !address.host().isEmpty() && (scheme == "http" || scheme == "https"))
        QDesktopServices::openUrl(address);
}

void MainWindow::useCurrentLocation() {
    if (isLocating_)
        return;
    isLocating_ = true;
    locationError_.reset();
    refreshLocation();
    locateAsManualLocation(
        *finder_, text("location.currentName"), this, [this](const LocateResult& result) {
            isLocating_ = false;
            if (const auto* place = std::get_if<ManualLocation>(&result)) {
                LocationStore& store = viewModel_.locationStore();
                if (const auto request = store.refineRequest(*place)) {
                    askToRefine(*request);
                } else {
                    store.setLocation(*place);
                    viewModel_.recompute();
                }
            } else {
                const auto* error = std::get_if<CurrentLocationFinder::LocationError>(&result);
                const bool denied =
                    error && *error == CurrentLocationFinder::LocationError::permissionDenied;
                locationError_ = text(denied ? "currentLocationFinder.error.permissionDenied"
                                             : "currentLocationFinder.error.unavailable");
            }
            refreshLocation();
            scheduleSettle();
        });
}

void MainWindow::askToRefine(const RefineRequest& request) {
    refineQuestion_ = RefineAlert::present(
        this, request.existing.name, request.distance, locale(),
        [this, request] {
            LocationStore& store = viewModel_.locationStore();
            store.setLocation(store.refine(request.existing, request.place));
            viewModel_.recompute();
        },
        [this, request] {
            viewModel_.locationStore().setLocation(request.place);
            viewModel_.recompute();
        });
}

void MainWindow::editLocation() {
    LocationEntryDialog::Options options;
    options.locale = locale();
    options.checksNearby = true;
    options.onSave = [this] { viewModel_.recompute(); };
    auto* dialog = new LocationEntryDialog(viewModel_.locationStore(), std::move(options), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(&viewModel_, &CorvexaViewModel::languageOverrideChanged, dialog,
            [this, dialog] { dialog->setLocale(locale()); });
    dialog->open();
}

void MainWindow::runLaunchLocationTask() {
    const auto& choice = viewModel_.locationStore().defaultChoice();
    if (!choice || !choice->isCurrentLocation() || launchLocationRequested)
        return;
    launchLocationRequested = true;
    setLaunchStatus(DeviceLocationStatus::acquiring);
    // Past its patience the line says there is no fix yet, while the request goes on.
    const double waitingSince = QDateTime::currentMSecsSinceEpoch() / 1000.0;
    QTimer::singleShot(static_cast<int>(DeviceLocationStatuses::patience * 1000), this,
                       [this, waitingSince] {
                           if (launchStatus_ != DeviceLocationStatus::acquiring)
                               return;
                           setLaunchStatus(DeviceLocationStatuses::evaluate(
                               false, false, waitingSince,
                               QDateTime::currentMSecsSinceEpoch() / 1000.0));
                       });
    locateAsManualLocation(
        *finder_, text("location.currentName"), this, [this](const LocateResult& result) {
            if (const auto* place = std::get_if<ManualLocation>(&result)) {
                LocationStore& store = viewModel_.locationStore();
                store.setLocation(store.matchKnownLocation(*place));
                viewModel_.recompute();
                setLaunchStatus(std::nullopt);
                return;
            }
            const auto* error = std::get_if<CurrentLocationFinder::LocationError>(&result);
            const bool denied =
                error && *error == CurrentLocationFinder::LocationError::permissionDenied;
            setLaunchStatus(denied ? DeviceLocationStatus::denied : DeviceLocationStatus::noFixYet);
        });
}

void MainWindow::bringToFront() {
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

void MainWindow::setLaunchStatus(std::optional<DeviceLocationStatus> status) {
    launchStatus_ = status;
    refreshLocation();
    scheduleSettle();
}

QString MainWindow::locationErrorText() const {
    return locationErrorLabel_->isHidden() ? QString() : locationErrorLabel_->text();
}
QString MainWindow::launchStatusText() const {
    return launchStatusLabel_->isHidden() ? QString() : launchStatusLabel_->text();
}
QString MainWindow::eclipseTitleText() const {
    if (eclipseBlock_->isHidden())
        return QString();
    return viewModel_.isSimulated() ? simulatedBanner_->text() : eclipseTitle_->text();
}

void MainWindow::updateBackground() {
    const bool dark = appearance_.isDark();
    QPalette palette = content_->palette();
    palette.setColor(QPalette::Window, AppColors::appBackground(dark));
    content_->setPalette(palette);
    // The toolbar strip shares the content's background.
    if (auto* toolbar = findChild<QToolBar*>(QStringLiteral("mainToolbar"))) {
        // The style paints its own toolbar gradient; only a style sheet replaces it.
        toolbar->setStyleSheet(QStringLiteral("QToolBar { background: %1; border: none; }")
                                   .arg(palette.color(QPalette::Window).name()));
    }
    setColor(simulatedBanner_, AppColors::simulatedText(dark));
    for (QLabel* label : {locationErrorLabel_, launchStatusLabel_, mapError_})
        setColor(label, AppColors::warningText(dark));
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        updateBackground();
    QMainWindow::changeEvent(event);
}

// The previous run's map windows come back once per process, when the main window first shows.
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    static bool restored = false;
    if (restored)
        return;
    restored = true;
    QTimer::singleShot(0, this, [this] {
        OpenMapWindows(settings_).restoreAtLaunch(
            viewModel_.catalog().eclipses(),
            [this](const MapWindowKey& key) { MapImageWindow::open(key, viewModel_); });
    });
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    scheduleSettle();
}

void MainWindow::scheduleSettle() {
    if (settlePending_)
        return;
    settlePending_ = true;
    QTimer::singleShot(0, this, [this] {
        settlePending_ = false;
        settle();
    });
}

ContentLayout::Measurements MainWindow::measure() const {
    ContentLayout::Measurements m;
    const double width = content_->width() - 2 * windowPadding;
    const int measureWidth = wide_ ? px(ContentLayout::sectionsWidth * scale_)
                                   : px(std::max(rows_->sideBySideSize().width() * scale_, width));
    m.sectionsHeight = heightAt(sections_, measureWidth) / scale_;
    m.noteHeight = note_->heightForWidth(measureWidth) / scale_;
    // Font sizes round to whole pixels, so scaled rows can come out a little taller than their
    // measure; the allowance keeps the last row clear of the note.
    const QSizeF allowance(1.04, 1.04);
    m.sideBySideRows = QSizeF(rows_->sideBySideSize().width() * allowance.width(),
                              rows_->sideBySideSize().height() * allowance.height());
    m.stackedRows = QSizeF(rows_->stackedSize().width() * allowance.width(),
                           rows_->stackedSize().height() * allowance.height());
    return m;
}

// Finds the fit scale: measuring depends on the scale only through rounding, so a few passes
// settle it.
void MainWindow::settle() {
    const double width = content_->width() - 2 * windowPadding;
    const double height = content_->height() - 2 * windowPadding;
    arrange(ContentLayout::isWide(width));
    for (int pass = 0; pass < 4; ++pass) {
        const double next = ContentLayout::fitScale(width, height, measure());
        if (std::fabs(next - scale_) < 0.002)
            break;
        applyScale(next);
    }
    settled_ = true;
}

void MainWindow::applyScale(double scale) {
    scale_ = scale;
    for (QWidget* widget : sections_->findChildren<QWidget*>()) {
        const QVariant base = widget->property(basePixelSizeProperty);
        if (!base.isValid())
            continue;
        QFont font = widget->font();
        font.setPixelSize(px(base.toInt() * scale));
        widget->setFont(font);
    }
    for (QLabel* label : {note_}) {
        QFont font = label->font();
        font.setPixelSize(px(label->property(basePixelSizeProperty).toInt() * scale));
        label->setFont(font);
    }
    QFont pickerFont = picker_->font();
    pickerFont.setPixelSize(px(13 * scale));
    picker_->setFont(pickerFont);
    header_->setScale(scale);
    locationName_->setScale(scale);
    locationCoordinates_->setScale(scale);
    summary_->setScale(scale);
    rows_->setContentScale(scale);
    sectionsLayout_->setSpacing(px(16 * scale));
    arrangement_->setSpacing(px((wide_ ? 20 : 16) * scale));
    if (auto* left = content_->findChild<QWidget*>(QStringLiteral("wideLeftColumn"))) {
        left->setFixedWidth(px(ContentLayout::sectionsWidth * scale));
        if (left->layout())
            left->layout()->setSpacing(px(16 * scale));
    }
    content_->layout()->activate();
}

void MainWindow::refreshNearestCentralNote(const EclipseElements& eclipse, const QString& loc) {
    const ManualLocation& place = viewModel_.locationStore().location();
    std::optional<NearestCentralPath> nearest;
    const auto& circumstances = viewModel_.circumstances();
    if (circumstances && circumstances->centralPhase == CentralPhaseKind::none)
        nearest =
            findNearestCentralPath(eclipse, place.latitude, place.longitude, place.elevationMeters);
    summary_->setNearestCentralNote(Summary::nearestCentralNote(circumstances, nearest, loc));
}

void MainWindow::openEclipsePath() {
    const std::optional<EclipseElements> selected = viewModel_.catalog().selectedEclipse();
    if (!selected)
        return;
    if (!pathWindow_) {
        pathWindow_ = new EclipsePathWindow(this);
        pathWindow_->onPlacePicked = [this](const ManualLocation& place) {
            viewModel_.locationStore().setLocation(place);
            viewModel_.recompute();
        };
    }
    pathWindow_->setContent(*selected, viewModel_.locationStore().location(), locale(),
                            viewModel_.locationStore().timeZone());
    pathWindow_->show();
    pathWindow_->raise();
    pathWindow_->activateWindow();
}
