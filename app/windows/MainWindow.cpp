/*
 * Builds the content of the main window and keeps it in step with the view model, the catalog and
 * the location store. Signals from those objects lead to refresh methods that read the current
 * state and write it into widgets created once. User actions go the other way: they store a place,
 * then call recompute() on the view model. The build methods must run before the first refresh,
 * because the refresh methods use the widgets and actions without null checks. Changes that can
 * alter the height of the content end in scheduleSettle(), which has the fit worked out again.
 */
#include "app/windows/MainWindow.h"

#include "app/eclipse/AccuracyNote.h"
#include "app/eclipse/EclipseCatalog.h"
#include "app/eclipse/EclipseDisplayText.h"
#include "app/location/LocateAsManualLocation.h"
#include "app/location/LocationStore.h"
#include "app/maps/MapPrefetch.h"
#include "app/maps/OpenMapWindows.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/SpeechCheck.h"
#include "app/state/StayAwake.h"
#include "app/state/text/Localized.h"
#include "app/timing/ShiftedClock.h"
#include "app/windows/AppColors.h"
#include "app/windows/CalendarExport.h"
#include "app/windows/CardColors.h"
#include "app/windows/ClockStatusLine.h"
#include "app/windows/CountdownRowsView.h"
#include "app/windows/EclipsePathWindow.h"
#include "app/windows/EclipseSelectionView.h"
#include "app/windows/EclipseSummaryView.h"
#include "app/windows/FieldDisplay.h"
#include "app/windows/FieldWarningLines.h"
#include "app/windows/LeadingSymbol.h"
#include "app/windows/LocationEntryDialog.h"
#include "app/windows/MainWindowParts.h"
#include "app/windows/MapButtonsRow.h"
#include "app/windows/MapImageWindow.h"
#include "app/windows/PhaseStatusLine.h"
#include "app/windows/SummaryModel.h"
#include "app/windows/TextWidgets.h"
#include "core/location/CoordinateFormatting.h"
#include "core/location/CurrentLocationFinder.h"
#include "platform/awake/SleepInhibitor.h"
#include "ui/AppearanceMenu.h"
#include "ui/AppearanceSetting.h"
#include "ui/RefineAlert.h"
#include "ui/ToolbarButtons.h"

#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Lives at file scope, so it outlasts a window and is shared by the windows of the process. It is
// set before the request starts and stays set when the request fails, so a failed launch request
// is not repeated.
bool launchLocationRequested = false;

// Changes the WindowText role alone. A label whose foreground role is PlaceholderText does not
// show this colour until it is switched back to WindowText, which refreshLocation() relies on.
void setColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}
} // namespace

void MainWindow::resetLaunchLocationFlag() {
    launchLocationRequested = false;
}

// Takes the dependencies by value so that the finder, the callback and the inhibitor can be moved
// out of them. The inhibitor leaves its unique_ptr through release(), and from then on its Qt
// parent owns it.
MainWindow::MainWindow(Dependencies dependencies, QWidget* parent)
    : QMainWindow(parent), viewModel_(dependencies.viewModel), appearance_(dependencies.appearance),
      settings_(dependencies.settings),
      finder_(dependencies.finder ? std::move(dependencies.finder)
                                  : std::make_unique<CurrentLocationFinder>()),
      manageRecents_(std::move(dependencies.manageRecents)),
      sleepInhibitor_(dependencies.inhibitor.release()), prefetch_(new MapPrefetchScheduler(this)) {
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Corvexa"));
    setUnifiedTitleAndToolBarOnMac(true);
    resize(560, 800);
    // Awake from a quarter of an hour before the eclipse until it is over, rehearsals included.
    if (sleepInhibitor_)
        sleepInhibitor_->setParent(this);
    else if (dependencies.keepsScreenOn)
        sleepInhibitor_ = new SleepInhibitor(text("Counting down to the eclipse"), this);
    // Null here when no inhibitor was given and keepsScreenOn is false; the window then runs
    // without StayAwake. This has to be decided before buildContent(), which hands the same
    // pointer to FieldWarningLines.
    if (sleepInhibitor_)
        new StayAwake(viewModel_, *sleepInhibitor_, this);

    buildContent();
    buildToolbar();
    buildMenus();

    // Connected after the build methods, since the slots dereference the widgets and actions made
    // there.
    connect(&viewModel_, &CorvexaViewModel::changed, this, &MainWindow::refresh);
    connect(&viewModel_, &CorvexaViewModel::languageOverrideChanged, this,
            &MainWindow::retranslate);
    // The prefetch depends on two inputs, the setting and the selected eclipse, so a change of
    // either one leads to updatePrefetch().
    connect(&viewModel_, &CorvexaViewModel::downloadMapsInAdvanceChanged, this,
            &MainWindow::updatePrefetch);
    connect(&viewModel_.catalog(), &EclipseCatalog::selectedEclipseIDChanged, this,
            &MainWindow::updatePrefetch);
    connect(&viewModel_.locationStore(), &LocationStore::timeZoneChanged, this,
            &MainWindow::refresh);
    connect(&viewModel_.locationStore(), &LocationStore::locationChanged, this,
            &MainWindow::refreshPicker);
    // Switching the warnings on asks at once whether speech works; switching them off needs no
    // check. Warnings already on at start are covered by showEvent().
    connect(&viewModel_, &CorvexaViewModel::spokenWarningsEnabledChanged, this, [this] {
        if (viewModel_.spokenWarningsEnabled())
            viewModel_.speechCheck().check();
    });
    connect(&appearance_, &AppearanceController::paletteChanged, this,
            &MainWindow::updateBackground);

    // Signals report later changes only, so the starting state is written by hand. retranslate()
    // ends in refresh(), which fills in the values as well as the texts.
    refreshPicker();
    retranslate();
    updateBackground();
    updatePrefetch();
}

// Defaulted here and not in the header, where CurrentLocationFinder is only declared: the
// unique_ptr needs the complete type to destroy it.
MainWindow::~MainWindow() = default;

QString MainWindow::locale() const {
    return viewModel_.interfaceLocale();
}

// Keys are read as UTF-8 because some hold characters outside Latin-1, such as the ellipsis in
// "Edit Location…"; read as Latin-1 they would no longer match.
QString MainWindow::text(const char* key) const {
    return localized(QString::fromUtf8(key), locale());
}

// Creates the widgets mostly without text, which retranslate() and refresh() add. The sections,
// the rows column, the note and the vertical divider get no place in a layout here; arrange() is
// called last, when they all exist.
void MainWindow::buildContent() {
    content_ = new QWidget;
    // A child widget does not paint its own Window colour unless told to, so without this the
    // colour set in updateBackground() would not show.
    content_->setAutoFillBackground(true);
    content_->setMinimumSize(minimumContentSize);
    setCentralWidget(content_);

    sections_ = new QWidget;
    sectionsLayout_ = new QVBoxLayout(sections_);
    sectionsLayout_->setContentsMargins(0, 0, 0, 0);
    sectionsLayout_->setSpacing(16);

    header_ = new HeaderView;
    sectionsLayout_->addWidget(header_);

    // The callback makes the view model work out its results again after a change made in the
    // picker.
    picker_ = new EclipseSelectionView(viewModel_.catalog(), viewModel_.clock().base(),
                                       [this] { viewModel_.recompute(); });
    sectionsLayout_->addWidget(picker_, 0, Qt::AlignLeft);

    // Banner, title and saros line share one parent, so refresh() can hide them together when no
    // eclipse is selected, and eclipseTitleText() can test that one widget.
    eclipseBlock_ = new QWidget;
    auto* eclipseLayout = new QVBoxLayout(eclipseBlock_);
    eclipseLayout->setContentsMargins(0, 0, 0, 0);
    eclipseLayout->setSpacing(4);
    simulatedBanner_ = MainWindowParts::scaledLabel(20, true);
    addLeadingSymbol(simulatedBanner_, QStringLiteral("wrench.and.screwdriver"), CardColors::purple);
    eclipseTitle_ = MainWindowParts::scaledLabel(20, true);
    sarosLine_ = MainWindowParts::scaledLabel(13, true);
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

    locationErrorLabel_ = MainWindowParts::scaledLabel(11, false);
    sectionsLayout_->addWidget(locationErrorLabel_);
    launchStatusLabel_ = MainWindowParts::scaledLabel(13, false);
    sectionsLayout_->addWidget(launchStatusLabel_);
    clockStatus_ = new ClockStatusLine(viewModel_, settings_);
    // This widget is not made by scaledLabel(), which takes the base size as an argument, so its
    // size of 11 is recorded by hand.
    clockStatus_->setProperty(MainWindowParts::basePixelSizeProperty, 11);
    sectionsLayout_->addWidget(clockStatus_, 0, Qt::AlignLeft);

    summary_ = new EclipseSummaryView;
    sectionsLayout_->addWidget(summary_);

    mapDivider_ = MainWindowParts::line(QFrame::HLine);
    sectionsLayout_->addWidget(mapDivider_);
    mapButtons_ = new MapButtonsRow(viewModel_);
    sectionsLayout_->addWidget(mapButtons_);
    connect(mapButtons_, &MapButtonsRow::pathRequested, this, &MainWindow::openEclipsePath);
    connect(mapButtons_, &MapButtonsRow::errorChanged, this, &MainWindow::scheduleSettle);

    rowsColumn_ = new QWidget;
    auto* rowsLayout = new QVBoxLayout(rowsColumn_);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(MainWindowParts::rowsColumnSpacing);
    statusLine_ = new PhaseStatusLine(viewModel_.countdownEngine());
    rowsLayout->addWidget(statusLine_);
    rows_ = new CountdownRowsView(viewModel_.countdownEngine());
    rows_->setMaxScale(ContentLayout::rowsMaxScale);
    // The stretch of 1 gives the rows the spare height of the column, while the status line above
    // and the warnings below have no stretch of their own.
    rowsLayout->addWidget(rows_, 1);
    // The inhibitor may be null here, in a window that does not keep the screen on.
    fieldWarnings_ = new FieldWarningLines(viewModel_, sleepInhibitor_);
    rowsLayout->addWidget(fieldWarnings_);
    // Rows, status line and warnings can change size without a refresh() of the window, so their
    // own signals ask for a new fit as well.
    connect(rows_, &CountdownRowsView::measured, this, [this] { scheduleSettle(); });
    connect(statusLine_, &PhaseStatusLine::shownChanged, this, [this] { scheduleSettle(); });
    connect(fieldWarnings_, &FieldWarningLines::linesChanged, this, &MainWindow::scheduleSettle);

    note_ = MainWindowParts::scaledLabel(11, false);
    note_->setObjectName(QStringLiteral("accuracyNote"));
    note_->setForegroundRole(QPalette::PlaceholderText);
    columnDivider_ = MainWindowParts::line(QFrame::VLine);

    // The constructor has already called resize(), so width() is 560 here. The padding on both
    // sides is taken off first, because the choice between one and two columns depends on the
    // width left for the content.
    arrange(ContentLayout::isWide(width() - 2 * MainWindowParts::windowPadding));
}

// Writes the texts that depend on the language alone. Texts that also depend on the state, such as
// the rehearsal action or the location error, are left to the refresh() at the end.
void MainWindow::retranslate() {
    const QString loc = locale();
    header_->setTexts(QStringLiteral("Corvexa"), text("by Tamberlyn"));
    picker_->setLocale(loc);
    simulatedBanner_->setText(text("Simulated test eclipse — not a real prediction"));
    mapButtons_->retranslate();
    pathAction_->setText(text("pathWindow.menu"));
    fieldAction_->setText(text("Field Display"));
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
    // Has to come last. It replaces the banner and the note set above with those for the selected
    // eclipse; run earlier, a rehearsal would end up with the banner of a simulated eclipse. With
    // nothing selected, the general note above stands.
    refresh();
}

// Rewrites the whole state-dependent content from the view model, whatever has changed, so it can
// be called at any time after construction and repeated without harm.
void MainWindow::refresh() {
    const std::optional<EclipseElements> selected = viewModel_.catalog().selectedEclipse();
    const QString loc = locale();
    eclipseBlock_->setVisible(selected.has_value());
    if (selected) {
        const bool simulated = viewModel_.isSimulated();
        // Rehearsal and simulation are separate states. A rehearsal of a real eclipse shows the
        // banner together with title and saros line; a simulated eclipse shows the banner in their
        // place. If both hold, the banner has the rehearsal text and the title stays hidden.
        simulatedBanner_->setVisible(simulated || viewModel_.isRehearsal());
        simulatedBanner_->setText(
            viewModel_.isRehearsal()
                ? text("Rehearsal of this eclipse — the clock runs as on the day")
                : text("Simulated test eclipse — not a real prediction"));
        eclipseTitle_->setVisible(!simulated);
        eclipseTitle_->setText(eclipseTitle(*selected, loc));
        const std::optional<QString> saros = sarosLine(*selected, loc);
        // Not each eclipse yields a saros line; without one the label is hidden and emptied, so
        // that the text of the previous eclipse does not linger.
        sarosLine_->setVisible(!simulated && saros.has_value());
        sarosLine_->setText(saros.value_or(QString()));
        note_->setText(accuracyNote(*selected, loc));
    }
    // One action serves both directions, so its label names the state it would lead to, not the
    // present one.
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
        // Null until the path window is first opened and again once it has been destroyed. While
        // it exists, it follows changes of eclipse, place and language from here.
        if (pathWindow_)
            pathWindow_->setContent(*selected, viewModel_.locationStore().location(), loc,
                                    viewModel_.locationStore().timeZone());
    }
    pathAction_->setEnabled(selected.has_value());
    mapDivider_->setVisible(selected.has_value());
    mapButtons_->setVisible(selected.has_value() && !viewModel_.isSimulated());
    refreshRows();
    scheduleSettle();
}

// Part of refresh(), but also called alone when just the error, the launch status or the locating
// state has changed, which spares the work on summary and rows.
void MainWindow::refreshLocation() {
    const ManualLocation& place = viewModel_.locationStore().location();
    const QString loc = locale();
    locationName_->setText(place.name);
    // The elevation is rounded to whole metres, so 123.6 is shown as 124. The three parts go in
    // through a single arg() call, so a percent sign in one part is not taken for a placeholder.
    locationCoordinates_->setText(
        QStringLiteral("(%1, %2, %3 m)")
            .arg(CoordinateFormatting::formatLatitude(place.latitude, loc),
                 CoordinateFormatting::formatLongitude(place.longitude, loc),
                 QString::asprintf("%.0f", place.elevationMeters)));
    locationErrorLabel_->setText(locationErrorKey_ ? localized(*locationErrorKey_, loc)
                                                   : QString());
    locationErrorLabel_->setVisible(locationErrorKey_.has_value());
    QString status;
    // Acquiring has its own wording, while the other states use their notice. Either may yield no
    // text, and the label is then hidden.
    if (launchStatus_) {
        const auto shown = *launchStatus_ == DeviceLocationStatus::acquiring
                               ? DeviceLocationStatuses::subtitle(*launchStatus_, loc)
                               : DeviceLocationStatuses::notice(*launchStatus_, loc);
        status = shown.value_or(QString());
        // Progress in the secondary colour, a problem in orange.
        const bool acquiring = *launchStatus_ == DeviceLocationStatus::acquiring;
        // The label is reused, so the role is set in both directions. The warning colour itself
        // already sits in WindowText, put there by updateBackground(); only the role changes here.
        launchStatusLabel_->setForegroundRole(acquiring ? QPalette::PlaceholderText
                                                        : QPalette::WindowText);
    }
    launchStatusLabel_->setText(status);
    launchStatusLabel_->setVisible(!status.isEmpty());
    // Follows requests made with the button. The launch request does not set isLocating_, so the
    // arrow stays usable while that one runs.
    arrow_->setActive(isLocating_);
    arrow_->setEnabled(!isLocating_);
}

// The picker says what this place sees of every eclipse; solved again only when the place moves.
void MainWindow::refreshPicker() {
    const LocationStore::ObserverCoordinates at = viewModel_.locationStore().observerCoordinates();
    picker_->setObserver(
        EclipseSelectionView::Observer{at.latitude, at.longitude, at.elevationMeters});
}

// Collects what the rows need in one Content value. Without circumstances the list of rows stays
// empty, and the two flags tell the view whether an eclipse or its circumstances are absent.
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
        // The full list is built just to compare sizes. With 5 rows in all and 3 visible the flag
        // is true; with 0 visible it is false, although rows are hidden then too.
        const std::size_t all = rowSpecs(*circumstances, content.locale).size();
        content.someRowsHidden = !content.rows.empty() && content.rows.size() < all;
    }
    // Circumstances are passed on only along with a selected eclipse; otherwise the line gets
    // none, even if the view model still holds some.
    statusLine_->setContent(
        {content.hasSelectedEclipse ? circumstances : std::nullopt, content.zone, content.locale});
    // The move comes last because the status line above still reads the zone and the locale from
    // content.
    rows_->setContent(std::move(content));
}

void MainWindow::updatePrefetch() {
    prefetch_->update(viewModel_.downloadMapsInAdvance(), viewModel_.catalog().selectedEclipse());
}

// Starts one request at a time: a second call returns until the result has arrived. The old error
// is cleared and the arrow disabled before the request starts, so the window shows at once that
// something is happening.
void MainWindow::useCurrentLocation() {
    if (isLocating_)
        return;
    isLocating_ = true;
    locationErrorKey_.reset();
    refreshLocation();
    locateAsManualLocation(
        *finder_, text("location.currentName"), this, [this](const LocateResult& result) {
            // Cleared ahead of both branches, so the refreshLocation() at the end enables the
            // arrow again after a failure as well as after a success.
            isLocating_ = false;
            if (const auto* place = std::get_if<ManualLocation>(&result)) {
                LocationStore& store = viewModel_.locationStore();
                // If the store answers with a request, the place is not stored here; that waits
                // for the user's choice in askToRefine(). Otherwise it is stored first and
                // recompute() follows, so the results are worked out for the new place.
                if (const auto request = store.refineRequest(*place)) {
                    askToRefine(*request);
                } else {
                    store.setLocation(*place);
                    viewModel_.recompute();
                }
            } else {
                // Only an explicit permissionDenied selects the permission text; another error, or
                // a result that holds no LocationError, counts as unavailable.
                const auto* error = std::get_if<CurrentLocationFinder::LocationError>(&result);
                const bool denied =
                    error && *error == CurrentLocationFinder::LocationError::permissionDenied;
                locationErrorKey_ =
                    QString::fromLatin1(denied ? "currentLocationFinder.error.permissionDenied"
                                               : "currentLocationFinder.error.unavailable");
            }
            refreshLocation();
            scheduleSettle();
        });
}

// The first callback merges the new fix into the known place through refine(), the second stores
// the fix as a place of its own. Both run after this method has returned, so they hold a copy of
// the request and not the caller's reference. The question is kept in refineQuestion_ so that
// openAsNewWindow() can close it.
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

// open() returns at once, so the dialog lives on the heap and deletes itself on closing. It is
// given the store to work on, and onSave just has the results worked out again.
void MainWindow::editLocation() {
    LocationEntryDialog::Options options;
    options.locale = locale();
    options.checksNearby = true;
    options.onSave = [this] { viewModel_.recompute(); };
    auto* dialog = new LocationEntryDialog(viewModel_.locationStore(), std::move(options), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is the context of this connection, so the connection ends with the dialog and its
    // pointer is not used afterwards.
    connect(&viewModel_, &CorvexaViewModel::languageOverrideChanged, dialog,
            [this, dialog] { dialog->setLocale(locale()); });
    dialog->open();
}

// Unlike useCurrentLocation(), this asks the user nothing: the fix is matched against known places
// and stored. Failures go to the launch status line and leave the location error alone. Nothing
// happens when no default is chosen, when the default is a fixed place, or when a request was
// already made in this process.
void MainWindow::runLaunchLocationTask() {
    const auto& choice = viewModel_.locationStore().defaultChoice();
    if (!choice || !choice->isCurrentLocation() || launchLocationRequested)
        return;
    launchLocationRequested = true;
    setLaunchStatus(DeviceLocationStatus::acquiring);
    // Past its patience the line says there is no fix yet, while the request goes on.
    const double waitingSince = QDateTime::currentMSecsSinceEpoch() / 1000.0;
    // The patience is in seconds and the timer takes milliseconds, so 2.5 would become 2500.
    QTimer::singleShot(static_cast<int>(DeviceLocationStatuses::patience * 1000), this,
                       [this, waitingSince] {
                           // The timer is not cancelled when a result arrives, so it checks that
                           // the status is still acquiring; otherwise it would overwrite the
                           // outcome.
                           if (launchStatus_ != DeviceLocationStatus::acquiring)
                               return;
                           setLaunchStatus(DeviceLocationStatuses::evaluate(
                               false, false, waitingSince,
                               QDateTime::currentMSecsSinceEpoch() / 1000.0));
                       });
    locateAsManualLocation(
        *finder_, text("location.currentName"), this, [this](const LocateResult& result) {
            // A fix that comes after the patience has run out still counts: the place is stored
            // and the status line, which by then may report that there is no fix, goes away.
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
    // Only the minimised bit is removed and the other bits are kept, so a window that was
    // maximised before it was minimised comes back maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

// isLocating_ is left as it is: a request may still be running, and its callback is what clears
// the flag.
void MainWindow::openAsNewWindow() {
    // A new window's view state: no error, no launch status, no question left open.
    locationErrorKey_.reset();
    launchStatus_.reset();
    if (refineQuestion_)
        refineQuestion_->close();
    mapButtons_->clearError();
    refresh();
    bringToFront();
}

// The pointer turns null when the display is destroyed, so the next call makes a new one; until
// then the same display is entered again.
FieldDisplay* MainWindow::openFieldDisplay() {
    if (!fieldDisplay_) {
        fieldDisplay_ = new FieldDisplay(viewModel_, clockStatus_->check(), settings_, this);
        // Behind the full-screen view nothing of the window shows, so it paints nothing meanwhile.
        connect(fieldDisplay_, &QObject::destroyed, content_,
                [content = content_] { content->setUpdatesEnabled(true); });
    }
    content_->setUpdatesEnabled(false);
    fieldDisplay_->enter(this);
    return fieldDisplay_;
}

// Redraws the location block and asks for a new fit, because the status line may have appeared or
// vanished and so changed the height.
void MainWindow::setLaunchStatus(std::optional<DeviceLocationStatus> status) {
    launchStatus_ = status;
    refreshLocation();
    scheduleSettle();
}

// isHidden() reports whether the label itself was hidden. isVisible() would also be false while
// the window is not on screen, and the text would then seem to be absent.
QString MainWindow::locationErrorText() const {
    return locationErrorLabel_->isHidden() ? QString() : locationErrorLabel_->text();
}
QString MainWindow::launchStatusText() const {
    return launchStatusLabel_->isHidden() ? QString() : launchStatusLabel_->text();
}
QString MainWindow::eclipseTitleText() const {
    if (eclipseBlock_->isHidden())
        return QString();
    // The title label is hidden for a simulated eclipse, so the banner stands in as the title.
    return viewModel_.isSimulated() ? simulatedBanner_->text() : eclipseTitle_->text();
}

// Runs at the start, on a change of the appearance and on palette events. Colours set explicitly
// on a widget do not follow the theme by themselves, so they have to be chosen again for light or
// dark.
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
    for (QLabel* label : {locationErrorLabel_, launchStatusLabel_})
        setColor(label, AppColors::warningText(dark));
}

// updateBackground() sets palettes on child widgets and not on the window, so it does not bring
// this event about again. The base class still gets the event in each case.
void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        updateBackground();
    QMainWindow::changeEvent(event);
}

// Whether speech can be heard is asked once the window is first on screen, not before its first
// frame; the previous run's map windows come back once per process, at the same moment.
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Two guards with different reach: shownBefore_ counts per window, restored per process.
    // Showing a closed window again stops here, while a second window checks speech but does not
    // bring back the map windows.
    if (shownBefore_)
        return;
    shownBefore_ = true;
    // A delay of zero puts the work off until control is back in the event loop, so showing the
    // window does not wait for it.
    QTimer::singleShot(0, this, [this] {
        if (viewModel_.spokenWarningsEnabled())
            viewModel_.speechCheck().check();
    });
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

// Looks for the nearest central path only when the circumstances are known and have no central
// phase at this place; in the other cases the search is skipped and nearest stays empty.
void MainWindow::refreshNearestCentralNote(const EclipseElements& eclipse, const QString& loc) {
    const ManualLocation& place = viewModel_.locationStore().location();
    std::optional<NearestCentralPath> nearest;
    const auto& circumstances = viewModel_.circumstances();
    if (circumstances && circumstances->centralPhase == CentralPhaseKind::none)
        nearest =
            findNearestCentralPath(eclipse, place.latitude, place.longitude, place.elevationMeters);
    // Set whether or not a search ran, so the summary does not keep the note of an earlier place
    // or eclipse.
    summary_->setNearestCentralNote(Summary::nearestCentralNote(circumstances, nearest, loc));
}

void MainWindow::openEclipsePath() {
    const std::optional<EclipseElements> selected = viewModel_.catalog().selectedEclipse();
    if (!selected)
        return;
    // Created on first use and kept while it exists, so the callback is attached once per window.
    // A place picked there takes the usual route: it is stored, then the results are worked out
    // again.
    if (!pathWindow_) {
        pathWindow_ = new EclipsePathWindow(this);
        pathWindow_->onPlacePicked = [this](const ManualLocation& place) {
            viewModel_.locationStore().setLocation(place);
            viewModel_.recompute();
        };
    }
    // Filled on each opening, before show(), since refresh() does not reach a window that has yet
    // to be created.
    pathWindow_->setContent(*selected, viewModel_.locationStore().location(), locale(),
                            viewModel_.locationStore().timeZone());
    pathWindow_->show();
    pathWindow_->raise();
    pathWindow_->activateWindow();
}
