/*
 * Loads a camera sequence file, shows its check, and runs or rehearses it with the cameras in the
 * rig. load() and reload() fill document_, which the table model reads in place; startRun() gives
 * a copy of the plan, with the clock and the rig, to a SequenceRun, whose signals come back as
 * table, log and camera updates until runFinished() undoes what the run had switched. isRunning()
 * is the gate for nearly everything: the document is not reread during a run, and a change in the
 * view model is either passed on to the run or stops it.
 */
#include "app/windows/SequenceWindow.h"

#include "app/eclipse/EclipseCatalog.h"
#include "app/location/LocationStore.h"
#include "app/sequence/run/CameraRig.h"
#include "app/sequence/run/SequenceLog.h"
#include "app/sequence/run/SequenceRun.h"
#include "app/sequence/run/SequenceTexts.h"
#include "app/state/CorvexaViewModel.h"
#include "app/state/SettingsKeys.h"
#include "app/state/text/Localized.h"
#include "app/timing/CountdownEngine.h"
#include "app/timing/EclipseAnnouncer.h"
#include "app/timing/ShiftedClock.h"
#include "app/timing/TimeTexts.h"
#include "app/windows/QuitGuard.h"
#include "app/windows/SequenceCommandsModel.h"
#include "platform/awake/SleepInhibitor.h"
#include "platform/camera/CameraPort.h"
#include "platform/camera/GphotoCamera.h"
#include "platform/settings/SettingsStore.h"
#include "ui/Mnemonics.h"
#include "ui/WindowChrome.h"
#include "ui/WindowSetup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent>
#include <cmath>

namespace {

// Becomes null by itself when the window is deleted on closing, so open() then builds a new one
// and current() returns null.
QPointer<SequenceWindow> openWindow;

// The order is that of the table's columns: the header labels in retranslate() and the column
// count of 6 in buildContent() must match it.
enum CameraColumn { cameraName, cameraModel, cameraPort, cameraBattery, cameraFree, cameraResult };

// A part of the window: a bold heading (whose access key focuses the content) over the content.
QVBoxLayout* addSection(QSplitter* splitter, QLabel*& heading, QWidget* content) {
    // The heading goes back through the reference because its text is only set later, in
    // retranslate(). The returned layout lets the caller add more below the content, as the camera
    // buttons are.
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    heading = new QLabel;
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    heading->setBuddy(content);
    layout->addWidget(heading);
    layout->addWidget(content);
    splitter->addWidget(box);
    return layout;
}

QTableWidgetItem* readOnlyItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    // Only the edit flag is taken away, so the cell can still be selected. In the camera table the
    // name is the one column left editable.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

SequenceWindow::SequenceWindow(CorvexaViewModel& viewModel, SettingsStore& settings,
                               std::unique_ptr<CameraRig> cameras, QWidget* parent)
    : QMainWindow(parent), viewModel_(viewModel), settings_(settings), rig_(std::move(cameras)) {
    setObjectName(QStringLiteral("sequence"));
    setAttribute(Qt::WA_DeleteOnClose);
    WindowChrome::setUpSecondaryWindow(this);
    resize(900, 640);
    // The widgets must exist before the connections below and before retranslate(), since the
    // slots write to them without a null check.
    buildContent();
    new WindowSetup(this, QString(SettingsKeys::sequenceWindowFrame), settings_, QSize(560, 420));
    inhibitor_ =
        new SleepInhibitor(localized(QStringLiteral("Running a camera sequence"), locale()), this);

    connect(rig_.get(), &CameraRig::camerasChanged, this, &SequenceWindow::refreshCameras);
    connect(rig_.get(), &CameraRig::statusChanged, this, &SequenceWindow::refreshCameras);
    connect(rig_.get(), &CameraRig::jobReported, this, &SequenceWindow::jobReported);
    connect(&viewModel_, &CorvexaViewModel::changed, this, &SequenceWindow::modelChanged);
    connect(&viewModel_, &CorvexaViewModel::languageOverrideChanged, this,
            &SequenceWindow::retranslate);
    connect(&viewModel_.countdownEngine(), &CountdownEngine::nowChanged, this,
            &SequenceWindow::refreshStatus);
    // True when nothing runs or once the user has agreed to stop; false when they keep the
    // sequence running.
    QuitGuard::setCheck(this, [this] {
        return !isRunning() || askToStop(QStringLiteral("sequence.window.quitQuestion"));
    });

    // The stored cameras go into the rig before detection starts. Detection adds only ports the
    // rig doesn't know yet, so a camera that is both stored and plugged in keeps its name.
    QList<CameraRig::Camera> stored;
    for (const auto& [port, alias] : storedCameras())
        stored << CameraRig::Camera{port, alias};
    rig_->setCameras(stored);
    retranslate();
    detectCameras();
}

// The run works with the rig, clock and speech through borrowed pointers, so it is stopped while
// they all still exist.
SequenceWindow::~SequenceWindow() {
    if (run_)
        run_->stop();
}

SequenceWindow* SequenceWindow::open(CorvexaViewModel& viewModel) {
    if (!openWindow) {
        openWindow =
            new SequenceWindow(viewModel, SettingsStore::standard(), std::make_unique<CameraRig>());
        // Without a parent the application does not close it; it goes before the view model.
        SequenceWindow* window = openWindow;
        // The window is also the context of the connection: if the user has closed it earlier, the
        // connection is gone and nothing is deleted twice.
        connect(qApp, &QCoreApplication::aboutToQuit, window, [window] { delete window; });
    }
    openWindow->show();
    openWindow->raise();
    openWindow->activateWindow();
    return openWindow;
}

SequenceWindow* SequenceWindow::current() {
    return openWindow;
}

void SequenceWindow::chooseFile(CorvexaViewModel& viewModel, QWidget* parent) {
    // Held in a QPointer because the file dialog runs its own event loop, in which the window can
    // be closed and deleted.
    const QPointer<SequenceWindow> window = open(viewModel);
    if (window->isRunning())
        return;
    const QString locale = window->locale();
    // Starts in the folder of the file now loaded, or in the home folder when there is none.
    const QString folder = window->document_.path.isEmpty()
                               ? QDir::homePath()
                               : QFileInfo(window->document_.path).absolutePath();
    const QString path = QFileDialog::getOpenFileName(
        parent ? parent : window.data(), localized(QStringLiteral("Open Camera Sequence"), locale),
        folder, localized(QStringLiteral("sequence.window.fileFilter"), locale));
    if (!window)
        return; // closed while the dialog was up
    // An empty path means the dialog was cancelled; the loaded document then stays.
    if (!path.isEmpty())
        window->load(path);
    window->raise();
    window->activateWindow();
}

QString SequenceWindow::locale() const {
    return viewModel_.interfaceLocale();
}

void SequenceWindow::buildContent() {
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);

    auto* top = new QHBoxLayout;
    file_ = new QLabel;
    // File and place names are shown as they are, so characters such as < are never taken for
    // markup.
    file_->setTextFormat(Qt::PlainText);
    file_->setWordWrap(true);
    file_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    open_ = new QPushButton;
    connect(open_, &QPushButton::clicked, this, [this] { chooseFile(viewModel_, this); });
    top->addWidget(file_, 1);
    top->addWidget(open_);
    layout->addLayout(top);

    status_ = new QLabel;
    status_->setTextFormat(Qt::PlainText);
    status_->setWordWrap(true);
    layout->addWidget(status_);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->setChildrenCollapsible(false);

    commandsView_ = new QTableView;
    // The model keeps pointers to document_ and run_, which this window owns, so each place that
    // replaces the run has to call setContent() afterwards.
    commandsModel_ = new SequenceCommandsModel(this);
    commandsView_->setModel(commandsModel_);
    commandsView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    commandsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    commandsView_->setWordWrap(false);
    commandsView_->verticalHeader()->hide();
    commandsView_->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the table instead of walking through its cells, which keeps the tab order set at
    // the end of this method usable.
    commandsView_->setTabKeyNavigation(false);
    addSection(splitter, commandsHeading_, commandsView_);

    camerasTable_ = new QTableWidget(0, 6);
    camerasTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    camerasTable_->setSelectionMode(QAbstractItemView::SingleSelection);
    camerasTable_->verticalHeader()->hide();
    camerasTable_->horizontalHeader()->setStretchLastSection(true);
    camerasTable_->setTabKeyNavigation(false);
    // This signal also comes when the program changes a cell. refreshCameras() blocks it while
    // filling the table, and the result text set by jobReported() is turned away by the column
    // test.
    connect(camerasTable_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // The user renamed a camera: scripts may now call it by that name.
        if (item->column() != cameraName || item->row() >= rig_->count())
            return;
        // Copied out before setCameras(), because a camerasChanged signal leads to
        // refreshCameras(), which replaces the item.
        const QString alias = item->text().trimmed();
        if (alias == rig_->camera(item->row()).alias)
            return;
        // The rig's list is changed as a whole: take a copy, edit it, hand it back. Adding,
        // removing and detecting cameras work the same way.
        QList<CameraRig::Camera> cameras = rig_->cameras();
        cameras[item->row()].alias = alias;
        rig_->setCameras(cameras);
        saveCameras();
    });
    connect(camerasTable_, &QTableWidget::itemSelectionChanged, this,
            &SequenceWindow::refreshButtons);
    detect_ = new QPushButton;
    connect(detect_, &QPushButton::clicked, this, &SequenceWindow::detectCameras);
    addCamera_ = new QPushButton;
    connect(addCamera_, &QPushButton::clicked, this, [this] {
        bool accepted = false;
        const QString address = QInputDialog::getText(
            this, localized(QStringLiteral("Add Network Camera"), locale()),
            localized(QStringLiteral("sequence.window.addressPrompt"), locale()), QLineEdit::Normal,
            QStringLiteral("ptpip:"), &accepted);
        // False means the address could not be used. A camera that is already listed counts as
        // success, so it brings no message.
        if (accepted && !addNetworkCamera(address)) {
            // The address is the user's text: shown as it was typed, never read as markup.
            QMessageBox box(QMessageBox::Warning,
                            localized(QStringLiteral("Add Network Camera"), locale()),
                            localized(QStringLiteral("sequence.window.badAddress"), locale())
                                .arg(address),
                            QMessageBox::Ok, this);
            box.setTextFormat(Qt::PlainText);
            box.exec();
        }
    });
    removeCamera_ = new QPushButton;
    connect(removeCamera_, &QPushButton::clicked, this, [this] {
        const int row = camerasTable_->currentRow();
        // Checked again here although refreshButtons() disables the button in these cases. A
        // removed USB camera that is still plugged in comes back with the next detection.
        if (row < 0 || row >= rig_->count() || isRunning())
            return;
        QList<CameraRig::Camera> cameras = rig_->cameras();
        cameras.removeAt(row);
        rig_->setCameras(cameras);
        saveCameras();
    });
    QVBoxLayout* camerasLayout = addSection(splitter, camerasHeading_, camerasTable_);
    auto* cameraButtons = new QHBoxLayout;
    cameraButtons->addWidget(detect_);
    cameraButtons->addWidget(addCamera_);
    cameraButtons->addWidget(removeCamera_);
    cameraButtons->addStretch();
    camerasLayout->addLayout(cameraButtons);

    logView_ = new QPlainTextEdit;
    logView_->setReadOnly(true);
    logView_->setLineWrapMode(QPlainTextEdit::NoWrap);
    logView_->setTabChangesFocus(true);
    logView_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    addSection(splitter, logHeading_, logView_);
    // Spare height goes mostly to the commands, then to the log, and least to the cameras.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setStretchFactor(2, 2);
    layout->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout;
    rehearse_ = new QPushButton;
    auto* rehearseMenu = new QMenu(rehearse_);
    // Created without text; retranslate() fills it in, as it does for the buttons.
    rehearseFromFirst_ = rehearseMenu->addAction(QString());
    connect(rehearseFromFirst_, &QAction::triggered, this,
            [this] { rehearse(RehearsalStart::firstCommand); });
    rehearseBeforeTotality_ = rehearseMenu->addAction(QString());
    connect(rehearseBeforeTotality_, &QAction::triggered, this,
            [this] { rehearse(RehearsalStart::beforeTotality); });
    rehearse_->setMenu(rehearseMenu);
    stop_ = new QPushButton;
    // Connected through a lambda because clicked carries a checked flag: it is false for this
    // button and would arrive as the ask argument, which skips the question.
    connect(stop_, &QPushButton::clicked, this, [this] { stop(); });
    start_ = new QPushButton;
    connect(start_, &QPushButton::clicked, this, &SequenceWindow::start);
    bottom->addWidget(rehearse_);
    bottom->addStretch();
    bottom->addWidget(stop_);
    bottom->addWidget(start_);
    layout->addLayout(bottom);

    setCentralWidget(central);
    // Comes after setCentralWidget(), since a tab order can only be set between widgets of the
    // same window.
    setTabOrder(open_, commandsView_);
    setTabOrder(commandsView_, camerasTable_);
    setTabOrder(camerasTable_, detect_);
    setTabOrder(detect_, addCamera_);
    setTabOrder(addCamera_, removeCamera_);
    setTabOrder(removeCamera_, logView_);
    setTabOrder(logView_, rehearse_);
    setTabOrder(rehearse_, stop_);
    setTabOrder(stop_, start_);
}

// Used for the first fill as well as for a change of language. It ends with reload() and
// refreshCameras() because the file line, the status and the table cells hold translated text too.
void SequenceWindow::retranslate() {
    const QString loc = locale();
    const auto text = [&loc](const char* key) { return localized(QString::fromUtf8(key), loc); };
    setWindowTitle(text("Camera Sequence"));
    // Access keys in whatever language the texts are, none of them twice.
    QString taken;
    // All headings and buttons share one list of taken keys. The two menu entries further down use
    // plain text() and stay out of it.
    const auto marked = [&](const char* key) { return Mnemonics::marked(text(key), &taken); };
    commandsHeading_->setText(marked("Commands"));
    camerasHeading_->setText(marked("Cameras"));
    logHeading_->setText(marked("Log"));
    start_->setText(marked("Start"));
    stop_->setText(marked("Stop"));
    rehearse_->setText(marked("Rehearse"));
    open_->setText(marked("Open…"));
    detect_->setText(marked("Detect Cameras"));
    addCamera_->setText(marked("Add Network Camera…"));
    removeCamera_->setText(marked("Remove Camera"));
    commandsView_->setAccessibleName(text("Commands"));
    camerasTable_->setAccessibleName(text("Cameras"));
    logView_->setAccessibleName(text("Log"));
    camerasTable_->setHorizontalHeaderLabels({text("Name"), text("Model"), text("Port"),
                                              text("Battery"), text("Free Shots"),
                                              text("Last Result")});
    rehearseFromFirst_->setText(text("From the First Command"));
    rehearseBeforeTotality_->setText(text("From Three Minutes Before Totality"));
    reload();
    refreshCameras();
}

// Each entry maps a port to the name the user gave it, which may be empty for a network camera. No
// stored dictionary gives an empty list, and names are cut to 100 characters.
QList<QPair<QString, QString>> SequenceWindow::storedCameras() const {
    QList<QPair<QString, QString>> cameras;
    const auto stored = settings_.stringDictionary(QString(SettingsKeys::cameraAliases));
    if (!stored)
        return cameras;
    for (auto it = stored->begin(); it != stored->end(); ++it) {
        // A damaged entry is left out rather than handed to libgphoto2.
        if (CameraPort::gphotoPath(it.key().toStdString()))
            cameras << qMakePair(it.key(), it.value().left(100));
    }
    return cameras;
}

void SequenceWindow::saveCameras() {
    // Network cameras are only known from here; USB cameras only when the user named them.
    SettingsStore::StringDictionary stored;
    for (int i = 0; i < rig_->count(); ++i) {
        const CameraRig::Camera& camera = rig_->camera(i);
        if (CameraPort::isNetwork(camera.port.toStdString()) || !camera.alias.isEmpty())
            stored.insert(camera.port, camera.alias);
    }
    // With nothing worth keeping the key is removed altogether, which storedCameras() reads as no
    // cameras.
    if (stored.isEmpty())
        settings_.remove(QString(SettingsKeys::cameraAliases));
    else
        settings_.setStringDictionary(QString(SettingsKeys::cameraAliases), stored);
}

// The prefix may be typed or left out: " host " becomes "ptpip:host". The result is false only
// when gphotoPath() rejects the port; a known port changes nothing and gives true.
bool SequenceWindow::addNetworkCamera(const QString& address) {
    QString port = address.trimmed();
    if (!port.startsWith(QLatin1String("ptpip:")))
        port.prepend(QLatin1String("ptpip:"));
    if (!CameraPort::gphotoPath(port.toStdString()))
        return false;
    if (rig_->indexOfPort(port) < 0) {
        QList<CameraRig::Camera> cameras = rig_->cameras();
        cameras << CameraRig::Camera{port, {}};
        rig_->setCameras(cameras);
        saveCameras();
    }
    return true;
}

void SequenceWindow::detectCameras() {
    if (detecting_)
        return;
    // Set before refreshButtons(), which reads it to disable the Detect button. It also turns away
    // a second call until the first has finished.
    detecting_ = true;
    refreshButtons();
    // Listing USB devices can take a while: it never holds up the window.
    auto* watcher = new QFutureWatcher<std::vector<DetectedCamera>>(this);
    // The window is the context, so this runs on its thread, and not at all if the window has been
    // closed meanwhile. It is connected before setFuture() so that a quick result is not missed.
    connect(watcher, &QFutureWatcher<std::vector<DetectedCamera>>::finished, this, [this, watcher] {
        watcher->deleteLater();
        detecting_ = false;
        // The list is taken now rather than when detection began, so cameras added, renamed or
        // removed in the meantime are respected.
        QList<CameraRig::Camera> cameras = rig_->cameras();
        for (const DetectedCamera& found : watcher->result()) {
            const QString port = QString::fromStdString(found.port);
            if (rig_->indexOfPort(port) < 0)
                cameras << CameraRig::Camera{port, {}};
        }
        rig_->setCameras(cameras);
        refreshButtons();
    });
    // The leading :: picks the free function over this method of the same name. The lambda
    // captures nothing, so the worker thread doesn't touch the window.
    watcher->setFuture(QtConcurrent::run([] { return ::detectCameras(); }));
}

void SequenceWindow::load(const QString& path) {
    if (isRunning())
        return;
    // Only the path is set here; reload() reads everything else from it.
    document_.path = path;
    // Without the old run the status line and the table show the new file's check instead of the
    // last results. The model still points to that run until reload() calls setContent(), so
    // nothing may read the model in between.
    run_.reset();
    logView_->clear();
    reload();
}

// Reads the file again and refreshes all that depends on it, for a new file, language, place or
// eclipse. It does nothing during a run, because the table is showing document_ beside that run's
// states.
void SequenceWindow::reload() {
    if (isRunning())
        return;
    const QString loc = locale();
    if (!document_.path.isEmpty()) {
        const QString path = document_.path;
        document_ = SequenceDocument::read(path, viewModel_);
        const ManualLocation& place = viewModel_.locationStore().location();
        // One arg() call with all three texts fills the places in a single pass, so a "%2" inside
        // a file name is not replaced. A place without a name is shown by its id.
        file_->setText(QStringLiteral("%1 — %2 — %3")
                           .arg(document_.fileName, place.name.isEmpty() ? place.id() : place.name,
                                viewModel_.catalog().selectedEclipseID().value_or(QString())));
    } else {
        file_->setText(localized(QStringLiteral("sequence.window.noFile"), loc));
    }
    // Only problems overwrite the log. A document that can run leaves it alone, so the log of a
    // finished run survives a reload.
    if (!document_.canRun() && !document_.path.isEmpty()) {
        logView_->setPlainText(document_.problems(loc).join(QLatin1Char('\n')));
    }
    // A document that cannot run leaves the table empty. A finished run is still passed on, so its
    // results stay visible until another file is loaded.
    commandsModel_->setContent(document_.canRun() ? &document_ : nullptr, run_.get(),
                               viewModel_.locationStore().timeZone(), loc);
    commandsView_->resizeColumnsToContents();
    refreshButtons();
    refreshStatus(viewModel_.countdownEngine().now());
}

void SequenceWindow::refreshCameras() {
    const QString loc = locale();
    // Keeps the filling below from looking like renames to the itemChanged handler. Selection
    // signals are held back too, hence the refreshButtons() call at the end.
    const QSignalBlocker blocker(camerasTable_);
    // Read before the row count changes, since shrinking the table can move the current row.
    const int selected = camerasTable_->currentRow();
    camerasTable_->setRowCount(rig_->count());
    // One result per row, in step with the table; jobReported() checks its camera number against
    // this size.
    lastResults_.resize(rig_->count());
    for (int i = 0; i < rig_->count(); ++i) {
        const CameraStatus& status = rig_->status(i);
        auto* name = new QTableWidgetItem(rig_->camera(i).alias);
        name->setToolTip(localized(QStringLiteral("sequence.window.aliasTip"), loc));
        camerasTable_->setItem(i, cameraName, name);
        camerasTable_->setItem(i, cameraModel,
                               readOnlyItem(status.connected || !status.model.empty()
                                                ? QString::fromStdString(status.model)
                                                : QString()));
        camerasTable_->setItem(i, cameraPort, readOnlyItem(rig_->camera(i).port));
        const std::optional<CameraState>& state = status.state;
        // Battery and free shots are shown only while connected, so a state left from before is
        // not taken for a current one.
        camerasTable_->setItem(i, cameraBattery,
                               readOnlyItem(state && status.connected
                                                ? QString::fromStdString(state->batteryText)
                                                : QString()));
        camerasTable_->setItem(i, cameraFree,
                               readOnlyItem(state && state->freeShots && status.connected
                                                ? QLocale(loc).toString(*state->freeShots)
                                                : QString()));
        // A connected camera shows the outcome of its last job, others the reason they cannot be
        // reached.
        const QString result = status.connected
                                   ? lastResults_.value(i)
                                   : localized(QStringLiteral("sequence.window.notConnected"), loc)
                                         .arg(QString::fromStdString(status.message));
        camerasTable_->setItem(i, cameraResult, readOnlyItem(result));
    }
    if (selected >= 0 && selected < rig_->count())
        camerasTable_->selectRow(selected);
    camerasTable_->resizeColumnsToContents();
    refreshButtons();
}

// The one place that decides what can be clicked. Call it after any change to the run, the
// document, detecting_ or the selected camera.
void SequenceWindow::refreshButtons() {
    const bool running = isRunning();
    // A file may pass the check and still hold no commands; then there is nothing to start or
    // rehearse.
    const bool runnable = document_.canRun() && !document_.plan.empty();
    open_->setEnabled(!running);
    start_->setEnabled(!running && runnable);
    rehearse_->setEnabled(!running && runnable);
    stop_->setEnabled(running);
    detect_->setEnabled(!running && !detecting_);
    addCamera_->setEnabled(!running);
    removeCamera_->setEnabled(!running && camerasTable_->currentRow() >= 0);
    // Names are locked during a run, as a rename would replace the rig's camera list while the run
    // is using it.
    camerasTable_->setEditTriggers(running ? QAbstractItemView::NoEditTriggers
                                           : QAbstractItemView::DoubleClicked |
                                                 QAbstractItemView::EditKeyPressed |
                                                 QAbstractItemView::AnyKeyPressed);
}

// The first case that fits gives the text: a run in progress, a finished run, a checked file, a
// file that cannot run. With no file the line stays empty.
void SequenceWindow::refreshStatus(Instant now) {
    const QString loc = locale();
    QString text;
    if (run_ && run_->isRunning()) {
        if (const std::optional<std::size_t> next = run_->nextCommand()) {
            const PlannedCommand& c = run_->plan()[*next];
            const std::string_view name = commandName(c.kind);
            // Whole seconds: the text changes once a second, and so do a screen reader's
            // announcements of it.
            const double remaining = (c.instant - now).count();
            // Rounded away from zero: 4.2 seconds left shows as 5, and a command 0.3 seconds
            // overdue as -1.
            text = localized(QStringLiteral("sequence.next"), loc)
                       .arg(c.line)
                       .arg(QString::fromLatin1(name.data(), qsizetype(name.size())),
                            durationText(remaining < 0 ? std::floor(remaining)
                                                       : std::ceil(remaining)));
        }
        // Put in front of whatever is there; when no command is left it stands alone.
        if (rehearsing_)
            text = localized(QStringLiteral("sequence.window.rehearsing"), loc) +
                   QStringLiteral(" ") + text;
    } else if (run_) {
        text = localized(QStringLiteral("sequence.window.finished"), loc).arg(run_->problemCount());
    } else if (document_.canRun()) {
        text = localized(QStringLiteral("sequence.checkSummary"), loc)
                   .arg(document_.plan.size())
                   .arg(document_.warningCount());
    } else if (!document_.path.isEmpty()) {
        text = localized(QStringLiteral("sequence.window.cannotRun"), loc);
    }
    // The clock calls this over and over, so the label is touched only when its text differs.
    if (status_->text() != text)
        status_->setText(text);
}

bool SequenceWindow::isRunning() const {
    return run_ && run_->isRunning();
}

void SequenceWindow::start() {
    if (isRunning() || !document_.canRun())
        return;
    // A run without cameras is allowed, but only after a clear OK; Cancel is the default answer.
    if (rig_->count() == 0 &&
        QMessageBox::question(this, localized(QStringLiteral("Camera Sequence"), locale()),
                              localized(QStringLiteral("sequence.window.noCameras"), locale()),
                              QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    startRun(false);
}

void SequenceWindow::rehearse(RehearsalStart from) {
    // An empty plan is refused because front() is read below, and without circumstances there is
    // no moment to aim at.
    if (isRunning() || !document_.canRun() || document_.plan.empty() || !viewModel_.circumstances())
        return;
    const LocalCircumstances& day = *viewModel_.circumstances();
    // Where the eclipse has no second contact, the maximum takes its place.
    const Instant target = day.secondContact.value_or(day.maximumEclipse);
    // The rehearsal clock puts `target` this far ahead of now.
    const Seconds lead = from == RehearsalStart::firstCommand
                             ? (target - document_.plan.front().instant) + Seconds(10)
                             : Seconds(180);
    // A refusal leaves rehearsing_ and the document as they were.
    if (!viewModel_.rehearseThisEclipse(lead))
        return;
    rehearsing_ = true;
    // Reads the sequence again now that the rehearsal is in force, before startRun() copies the
    // plan.
    reload();
    startRun(true);
}

// Expects a document that can run and no run in progress; start() and rehearse() check both.
void SequenceWindow::startRun(bool rehearsal) {
    SequenceRun::Setup setup;
    // The run gets its own copy of the plan, while the clock, rig and speech are borrowed and must
    // outlive it.
    setup.plan = document_.plan;
    setup.clock = &viewModel_.clock();
    setup.cameras = rig_.get();
    setup.speech = &viewModel_.announcer().synthesizer();
    setup.language = viewModel_.languageOverride().effectiveLanguage();
    setup.logPath = SequenceLog::defaultPath();
    setup.rehearsal = rehearsal;
    run_ = std::make_unique<SequenceRun>(std::move(setup));
    // Direct, unlike the finished signal below, so the table and the log follow each command at
    // once.
    connect(run_.get(), &SequenceRun::commandFinished, this, &SequenceWindow::commandFinished);
    // Queued, so runFinished() is called from the event loop after the run's own code has
    // returned, not from inside it.
    connect(run_.get(), &SequenceRun::finished, this, &SequenceWindow::runFinished,
            Qt::QueuedConnection);
    // Remembered so that modelChanged() can tell whether the plan's times still hold.
    runCircumstances_ = viewModel_.circumstances();
    logView_->clear();
    // Must come before start(): the first commandFinished() already reads the new run through the
    // model, which until here points to the previous one.
    commandsModel_->setContent(&document_, run_.get(), viewModel_.locationStore().timeZone(),
                               locale());
    // Switched off again in runFinished(), which is reached however the run ends.
    inhibitor_->setActive(true);
    run_->start();
    // Has an effect only once the run is going, so it follows start().
    silenceWarnings();
    refreshButtons();
    // With a single camera, each name it stands in for is written to the log. This comes after the
    // log was cleared, so the lines stay.
    if (rig_->count() == 1 && !run_->standIns().isEmpty()) {
        for (const QString& name : run_->standIns())
            appendLog(localized(QStringLiteral("sequence.warning.cameraStandIn"), locale())
                          .arg(name, rig_->displayName(0)));
    }
}

// This cancels only what is planned at the moment, so modelChanged() calls it again during a run.
// runFinished() plans the announcements anew.
void SequenceWindow::silenceWarnings() {
    // A sequence with voice prompts speaks those instead of the built-in warnings: two voices at
    // once would push each other off the beat. The setting itself stays as the user left it.
    if (isRunning() && document_.hasVoicePrompts())
        viewModel_.announcer().cancelAll();
}

void SequenceWindow::runFinished() {
    // As the call is queued, a new run may have begun since; its sleep lock and silence must not
    // be undone.
    if (isRunning())
        return;
    inhibitor_->setActive(false);
    if (document_.hasVoicePrompts())
        viewModel_.replanAnnouncements();
    if (rehearsing_) {
        // Cleared before recompute(), whose change signal can lead straight back into this window.
        rehearsing_ = false;
        // Back to the day's own clock, as Return to Real Predictions does.
        if (viewModel_.isRehearsal())
            viewModel_.recompute();
    }
    appendLog(localized(QStringLiteral("sequence.window.finished"), locale())
                  .arg(run_ ? run_->problemCount() : 0));
    refreshButtons();
    refreshStatus(viewModel_.countdownEngine().now());
}

// The index is both the place in the plan and the table row. The row is redrawn first, then the
// same status text goes into the log beside the time, line number and command.
void SequenceWindow::commandFinished(int index) {
    commandsModel_->commandChanged(index);
    const PlannedCommand& c = run_->plan()[std::size_t(index)];
    const std::string_view name = commandName(c.kind);
    appendLog(QStringLiteral("%1  %2 %3  %4  %5")
                  .arg(timeText(c.instant, viewModel_.locationStore().timeZone()),
                       localized(QStringLiteral("Line"), locale()), QString::number(c.line),
                       QString::fromLatin1(name.data(), qsizetype(name.size())),
                       commandsModel_->statusText(index)));
    // Keeps the upcoming command in view; after the last one the table stays where it is.
    if (const auto next = run_->nextCommand())
        commandsView_->scrollTo(commandsModel_->index(int(*next), 0));
}

void SequenceWindow::jobReported(int camera, const CameraJobReport& report) {
    if (camera < 0 || camera >= lastResults_.size())
        return;
    // Indexed by the number of the result, so the order must follow that enum, and a value added
    // there needs a key here.
    static const char* const keys[] = {"sequence.result.ok", "sequence.result.skipped",
                                       "sequence.result.failed"};
    QString text = localized(QString::fromLatin1(keys[int(report.result)]), locale());
    if (!report.message.empty())
        text += QStringLiteral(": ") + QString::fromStdString(report.message);
    // Kept apart from the cell because refreshCameras() builds all cells anew and takes the text
    // from here.
    lastResults_[camera] = text;
    if (QTableWidgetItem* item = camerasTable_->item(camera, cameraResult))
        item->setText(text);
}

// Without a run the document is simply read again. During a run the cases below decide between
// stopping and carrying on, and their order matters.
void SequenceWindow::modelChanged() {
    if (!isRunning()) {
        reload();
        return;
    }
    // Tested before the circumstances, which may differ as well after such a return, so the log
    // gives the real cause.
    if (rehearsing_ && !viewModel_.isRehearsal()) {
        // Return to Real Predictions ended the rehearsal clock this run was on.
        appendLog(localized(QStringLiteral("sequence.window.rehearsalEnded"), locale()));
        stop(false);
        return;
    }
    // The plan's times were worked out for the circumstances at the start; with others they no
    // longer fit, so the run stops without asking.
    if (viewModel_.circumstances() != runCircumstances_) {
        appendLog(localized(QStringLiteral("sequence.window.placeChanged"), locale()));
        stop(false);
        return;
    }
    // The circumstances are the same, so the plan stands. Announcements may have been planned
    // again, and the run is told to look at its clock.
    silenceWarnings();
    run_->clockChanged();
}

// True means that no run is going any more, false that the user kept it. The key selects the
// question for stopping, closing or quitting.
bool SequenceWindow::askToStop(const QString& messageKey) {
    const QString loc = locale();
    QMessageBox box(QMessageBox::Question, localized(QStringLiteral("Camera Sequence"), loc),
                    localized(messageKey, loc), QMessageBox::NoButton, this);
    QPushButton* stopButton = box.addButton(localized(QStringLiteral("Stop the Sequence"), loc),
                                            QMessageBox::DestructiveRole);
    QPushButton* keep =
        box.addButton(localized(QStringLiteral("Keep Running"), loc), QMessageBox::RejectRole);
    // Both Enter and Escape keep the sequence running, so only a deliberate choice of the other
    // button ends it.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    if (box.clickedButton() != stopButton)
        return false;
    // Passing false avoids asking a second time. If the run ended by itself while the box was
    // open, this still gives true.
    return stop(false);
}

// Gives true whenever nothing is left running, also when nothing was. With ask set, the answer
// comes from askToStop(), which calls back here without asking.
bool SequenceWindow::stop(bool ask) {
    if (!isRunning())
        return true;
    if (ask)
        return askToStop(QStringLiteral("sequence.window.stopQuestion"));
    run_->stop();
    return true;
}

void SequenceWindow::closeEvent(QCloseEvent* event) {
    // An ignored event leaves the window open with its run. Otherwise closing goes on and deletes
    // the window, as set in the constructor.
    if (isRunning() && !askToStop(QStringLiteral("sequence.window.closeQuestion"))) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void SequenceWindow::appendLog(const QString& line) {
    // Added as plain text, so names and camera messages are not read as markup.
    logView_->appendPlainText(line);
}
