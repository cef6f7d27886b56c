#include "app/windows/MapImageWindow.h"

#include "app/maps/MapImageCache.h"

#include <QBuffer>
#include <QMovie>
#include <QResizeEvent>
#include <QVBoxLayout>

MapImageWindow* MapImageWindow::open(const MapWindowKey& key, const QString& title) {
    const std::optional<QByteArray> data = MapImageCache::cachedData(QUrl(key.mapURL));
    if (!data)
        return nullptr;
    auto* window = new MapImageWindow(*data, title);
    window->setObjectName(key.windowIdentifier());
    window->show();
    return window;
}

MapImageWindow::MapImageWindow(const QByteArray& data, const QString& title)
    : QWidget(nullptr, Qt::Window), view_(new QLabel(this)), data_(data) {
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
}

void MapImageWindow::rescale() {
    if (movie_) {
        movie_->setScaledSize(movieSize_.scaled(view_->size(), Qt::KeepAspectRatio));
    } else if (!still_.isNull()) {
        view_->setPixmap(still_.scaled(view_->size() * devicePixelRatioF(), Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation));
    }
}
