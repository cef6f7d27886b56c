#include "app/windows/MapImageWindow.h"

#include "app/maps/MapImageCache.h"
#include "app/maps/MapWindowFrames.h"
#include "app/maps/OpenMapWindows.h"

#include <QHash>
#include <QPointer>

#include <QBuffer>
#include <QMovie>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
QHash<MapWindowKey, QPointer<MapImageWindow>>& openWindows() {
    static QHash<MapWindowKey, QPointer<MapImageWindow>> windows;
    return windows;
}
} // namespace

MapImageWindow* MapImageWindow::open(const MapWindowKey& key, const QString& title) {
    if (QPointer<MapImageWindow> existing = openWindows().value(key)) {
        existing->show();
        existing->raise();
        existing->activateWindow();
        return existing;
    }
    const std::optional<QByteArray> data = MapImageCache::cachedData(QUrl(key.mapURL));
    if (!data)
        return nullptr;
    auto* window = new MapImageWindow(key, *data, title);
    window->setObjectName(key.windowIdentifier());
    if (const auto frame = MapWindowFrames::shared().frame(key.kind, key.eclipseDate);
        frame && fitsOnScreen(*frame)) {
        window->setGeometry(frame->toRect());
    }
    openWindows().insert(key, window);
    OpenMapWindows::shared().add(key);
    window->show();
    return window;
}

MapImageWindow::MapImageWindow(const MapWindowKey& key, const QByteArray& data,
                               const QString& title)
    : QWidget(nullptr, Qt::Window), key_(key), view_(new QLabel(this)), data_(data) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_->setAlignment(Qt::AlignCenter);
    view_->setMinimumSize(1, 1);
    view_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(view_);

    auto* buffer = new QBuffer(&data_, this);
    buffer->open(QIODevice::ReadOnly);
    auto* movie = new QMovie(buffer, QByteArray(), this);
    if (movie->isValid() && movie->frameCount() > 1) {
        movie_ = movie;
        movie_->jumpToFrame(0);
        movieSize_ = movie_->currentImage().size();
        view_->setMovie(movie_);
        movie_->start();
    } else {
        delete movie;
        still_.loadFromData(data_);
    }
    const QSize natural = movie_ ? movieSize_ : still_.size();
    resize(natural.isValid() ? natural.boundedTo(QSize(700, 500)).expandedTo(QSize(300, 200))
                             : QSize(700, 500));
}

void MapImageWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    rescale();
    saveFrame();
}

void MapImageWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    saveFrame();
}

// Closed by the user: it is not reopened at the next launch (quitting keeps the list).
void MapImageWindow::closeEvent(QCloseEvent* event) {
    openWindows().remove(key_);
    OpenMapWindows::shared().remove(key_);
    QWidget::closeEvent(event);
}

void MapImageWindow::saveFrame() {
    if (isVisible())
        MapWindowFrames::shared().save(key_.kind, key_.eclipseDate, QRectF(geometry()));
}

void MapImageWindow::rescale() {
    if (movie_) {
        movie_->setScaledSize(movieSize_.scaled(view_->size(), Qt::KeepAspectRatio));
    } else if (!still_.isNull()) {
        view_->setPixmap(still_.scaled(view_->size() * devicePixelRatioF(), Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation));
    }
}
