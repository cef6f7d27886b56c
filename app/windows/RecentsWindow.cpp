#include "app/windows/RecentsWindow.h"

#include "app/location/LocationStore.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/text/Localized.h"
#include "app/windows/LocationEntryDialog.h"
#include "core/location/CoordinateFormatting.h"
#include "core/location/CurrentLocationFinder.h"
#include "ui/CurrentLocationRow.h"
#include "ui/WindowChrome.h"

#include <QApplication>
#include <QListView>
#include <QToolBar>
#include <cmath>

namespace {
QPointer<RecentsWindow> openWindow;
} // namespace

namespace RecentsRows {

QString subtitle(const ManualLocation& location, const QString& locale) {
    // Whole metres without a minus sign on a rounded zero.
    const double metres = std::round(location.elevationMeters);
    return QStringLiteral("%1, %2, %3 m")
        .arg(CoordinateFormatting::formatLatitude(location.latitude, locale),
             CoordinateFormatting::formatLongitude(location.longitude, locale),
             QString::number(metres == 0 ? 0.0 : metres, 'f', 0));
}

QList<RecentsRow> rows(const LocationStore& store, const QString& locale) {
    const QString inUse = store.location().id();
    std::optional<QString> defaultID;
    if (const auto& choice = store.defaultChoice(); choice && choice->recentID())
        defaultID = *choice->recentID();
    QList<RecentsRow> result;
    for (const ManualLocation& entry : store.recentLocations()) {
        const QString id = entry.id();
        result.append({id, entry.name, subtitle(entry, locale), id == inUse, defaultID == id});
    }
    return result;
}

} // namespace RecentsRows

RecentsWindow::RecentsWindow(CorvexaViewModel& viewModel, QWidget* parent)
    : QMainWindow(parent), viewModel_(viewModel), store_(viewModel.locationStore()),
      currentRow_(new CurrentLocationRow([this] { store_.makeCurrentLocationDefault(); })) {
    setObjectName(QStringLiteral("recents"));
    setAttribute(Qt::WA_DeleteOnClose);
    WindowChrome::setUpSecondaryWindow(this);
    resize(420, 320);

    RecentsList::Actions actions;
    actions.add = [this] { add(); };
    actions.edit = [this](const QString& id) { edit(id); };
    actions.use = [this](const QString& id) { use(id); };
    actions.makeDefault = [this](const QString& id) { makeDefault(id); };
    actions.remove = [this](const QString& id) { remove(id); };
    actions.clearAll = [this] { clearAll(); };
    list_ = new RecentsList(RecentsPrimaryAction::use, RecentsSubtitleStyle::coordinates,
                            std::move(actions), currentRow_);
    setCentralWidget(list_);
    // The list's toolbar becomes the window's.
    QToolBar* toolbar = list_->toolbar();
    addToolBar(toolbar);
    toolbar->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The keyboard starts in the list of places, not on the first toolbar button.
    list_->listView()->setFocus();

    connect(&store_, &LocationStore::locationChanged, this, &RecentsWindow::refresh);
    connect(&store_, &LocationStore::recentLocationsChanged, this, &RecentsWindow::refresh);
    connect(&store_, &LocationStore::defaultChoiceChanged, this, &RecentsWindow::refresh);
    connect(&viewModel_, &CorvexaViewModel::languageOverrideChanged, this,
            &RecentsWindow::retranslate);
    retranslate();
}

RecentsWindow::~RecentsWindow() = default;

RecentsWindow* RecentsWindow::open(CorvexaViewModel& viewModel) {
    if (!openWindow) {
        openWindow = new RecentsWindow(viewModel);
        // A window without a parent is not closed by the application; it goes before the view
        // model it watches does.
        RecentsWindow* window = openWindow;
        connect(qApp, &QCoreApplication::aboutToQuit, window, [window] { delete window; });
    }
    openWindow->show();
    openWindow->raise();
    openWindow->activateWindow();
    return openWindow;
}

RecentsWindow* RecentsWindow::current() {
    return openWindow;
}

LocationEntryDialog* RecentsWindow::entryDialog() const {
    return static_cast<LocationEntryDialog*>(dialog_.data());
}

QString RecentsWindow::locale() const {
    return viewModel_.interfaceLocale();
}

void RecentsWindow::retranslate() {
    const QString loc = locale();
    setWindowTitle(localized(QStringLiteral("Recents"), loc));
    currentRow_->setLocale(loc);
    list_->setLocale(loc);
    list_->setClearMessage(localized(QStringLiteral("recents.clear.message"), loc));
    refresh();
}

void RecentsWindow::refresh() {
    const auto& choice = store_.defaultChoice();
    currentRow_->setState(false, choice && choice->isCurrentLocation());
    list_->setRows(RecentsRows::rows(store_, locale()));
}

std::optional<ManualLocation> RecentsWindow::entry(const QString& id) const {
    for (const ManualLocation& candidate : store_.recentLocations()) {
        if (candidate.id() == id)
            return candidate;
    }
    return std::nullopt;
}

void RecentsWindow::openDialog(const QString& titleKey, const ManualLocation& initial,
                               bool checksNearby,
                               std::function<void(const ManualLocation&)> commit) {
    if (dialog_) {
        dialog_->raise();
        return;
    }
    LocationEntryDialog::Options options;
    options.titleOverride = titleKey; // the dialog looks it up, in every language it shows
    options.initial = initial;
    options.commit = [commit = std::move(commit)](const ManualLocation& location) {
        commit(location);
        return std::optional<QString>();
    };
    options.checksNearby = checksNearby;
    options.locale = locale();
    auto* dialog = new LocationEntryDialog(store_, std::move(options), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(&viewModel_, &CorvexaViewModel::languageOverrideChanged, dialog,
            [this, dialog] { dialog->setLocale(locale()); });
    dialog_ = dialog;
    dialog->open();
}

void RecentsWindow::add() {
    const ManualLocation& inUse = store_.location();
    openDialog(QStringLiteral("Add Location"),
               {QString(), inUse.latitude, inUse.longitude, inUse.elevationMeters}, true,
               [this](const ManualLocation& location) { store_.addRecent(location); });
}

void RecentsWindow::edit(const QString& id) {
    const auto old = entry(id);
    if (!old)
        return;
    openDialog(
        QStringLiteral("recents.editTitle"), *old, false,
        [this, old = *old](const ManualLocation& edited) { store_.updateRecent(old, edited); });
}

void RecentsWindow::use(const QString& id) {
    if (const auto found = entry(id)) {
        store_.setLocation(*found);
        viewModel_.recompute();
    }
}

void RecentsWindow::makeDefault(const QString& id) {
    if (const auto found = entry(id))
        store_.makeRecentDefault(found->latitude, found->longitude, found->elevationMeters);
}

void RecentsWindow::remove(const QString& id) {
    if (const auto found = entry(id))
        store_.removeRecent(found->latitude, found->longitude, found->elevationMeters);
}

void RecentsWindow::clearAll() {
    store_.clearRecents();
}
