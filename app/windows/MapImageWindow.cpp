#include "app/windows/MapImageWindow.h"

#include "app/maps/MapKind.h"
#include "app/maps/MapWindowFrames.h"
#include "app/maps/OpenMapWindows.h"
#include "app/state/CorvexaViewModel.h"
#include "app/windows/MapWindowContent.h"
#include "ui/WindowChrome.h"

#include <QApplication>
#include <QHash>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

QHash<MapWindowKey, QPointer<MapImageWindow>>& openWindows() {
    static QHash<MapWindowKey, QPointer<MapImageWindow>> windows;
    return windows;
}

// The screen a new window belongs on: the one the user is working on.
QScreen* targetScreen() {
    if (const QWidget* active = QApplication::activeWindow())
        return active->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

MapImageWindow* MapImageWindow::open(const MapWindowKey& key, CorvexaViewModel& viewModel) {
    if (MapImageWindow* existing = find(key)) {
        existing->showNormal();
        existing->raise();
        existing->activateWindow();
        return existing;
    }
    auto* window = new MapImageWindow(key, viewModel);
    openWindows().insert(key, window);
    window->configure();
    window->show();
    return window;
}

MapImageWindow* MapImageWindow::find(const MapWindowKey& key) {
    return openWindows().value(key);
}

MapImageWindow::MapImageWindow(const MapWindowKey& key, CorvexaViewModel& viewModel)
    : QWidget(nullptr, Qt::Window), key_(key), viewModel_(&viewModel),
      content_(new MapWindowContent(key, viewModel.interfaceLocale(), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_);
    // Escape, Ctrl+W (or Ctrl+F4) close it; assistive technology reads it as a window.
    WindowChrome::setUpSecondaryWindow(this);
    setMinimumSize(
        MapKinds::baseSize(key.kind).scaled(QSizeF(160, 160), Qt::KeepAspectRatio).toSize());
    connect(&viewModel, &CorvexaViewModel::languageOverrideChanged, this,
            &MapImageWindow::retranslate);
    retranslate();
}

void MapImageWindow::retranslate() {
    if (!viewModel_)
        return;
    content_->setLocale(viewModel_->interfaceLocale());
    setWindowTitle(content_->title());
}

// A remembered frame is used as it is when it still fits a screen. Otherwise the window takes
// the kind's base size scaled down to the screen; it is centred only when it replaces a
// remembered frame (the display it was on may be gone), else the window system places it.
void MapImageWindow::configure() {
    setObjectName(key_.windowIdentifier());
    const auto remembered = MapWindowFrames::shared().frame(key_.kind, key_.eclipseDate);
    if (remembered && fitsOnScreen(*remembered)) {
        setGeometry(remembered->toRect());
    } else if (QScreen* screen = targetScreen()) {
        const QRect available = screen->availableGeometry();
        const QSizeF size = mapContentSize(key_.kind, QRectF(available));
        resize(std::lround(size.width()), std::lround(size.height()));
        if (remembered) {
            move(available.center() - QPoint(width() / 2, height() / 2));
        }
    }
    OpenMapWindows::shared().add(key_);
    configured_ = true;
}

void MapImageWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    keepAspectRatio(event->oldSize(), event->size());
    saveFrame();
}

void MapImageWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    saveFrame();
}

// Closed by the user, the window is not reopened at the next launch; closed by quitting, it is.
void MapImageWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    content_->cancelLoading();
    openWindows().remove(key_);
    OpenMapWindows::shared().remove(key_);
}

void MapImageWindow::saveFrame() {
    if (configured_ && isVisible())
        MapWindowFrames::shared().save(key_.kind, key_.eclipseDate, QRectF(geometry()));
}

// The window system offers no aspect-ratio hint through Qt, so a size the user dragged to is
// corrected afterwards: the side they changed most wins, within the screen's available area.
void MapImageWindow::keepAspectRatio(QSize before, QSize now) {
    if (!configured_ || keepingAspect_ || isMaximized() || isFullScreen() || now.isEmpty())
        return;
    const QSizeF base = MapKinds::baseSize(key_.kind);
    const double widthChange =
        before.width() > 0 ? std::abs(now.width() - before.width()) / double(before.width()) : 0;
    const double heightChange =
        before.height() > 0 ? std::abs(now.height() - before.height()) / double(before.height())
                            : 0;
    QSizeF wanted = widthChange >= heightChange
                        ? QSizeF(now.width(), now.width() * base.height() / base.width())
                        : QSizeF(now.height() * base.width() / base.height(), now.height());
    if (const QScreen* screen = this->screen()) {
        const QSizeF available = screen->availableGeometry().size();
        if (wanted.width() > available.width() || wanted.height() > available.height())
            wanted = wanted.scaled(available, Qt::KeepAspectRatio);
    }
    const QSize target(std::lround(wanted.width()), std::lround(wanted.height()));
    const bool scheduled = pendingAspectSize_.isValid();
    if (std::abs(target.width() - now.width()) <= 1 &&
        std::abs(target.height() - now.height()) <= 1) {
        pendingAspectSize_ = {};
        return;
    }
    // One correction after a burst of resizes (a drag), to the last size asked for.
    pendingAspectSize_ = target;
    if (scheduled)
        return;
    QTimer::singleShot(0, this, [this] {
        const QSize size = std::exchange(pendingAspectSize_, QSize());
        if (!size.isValid())
            return;
        keepingAspect_ = true;
        resize(size);
        keepingAspect_ = false;
    });
}
