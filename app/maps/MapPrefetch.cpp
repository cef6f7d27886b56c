#include "app/maps/MapPrefetch.h"

#include "app/maps/MapImageCache.h"

#include <QtConcurrent/QtConcurrentRun>

MapPrefetch::MapPrefetch(EclipseElements eclipse, QObject* parent)
    : QObject(parent), eclipse_(std::move(eclipse)) {}

void MapPrefetch::start() {
    if (started_)
        return;
    started_ = true;
    nextKind();
}

void MapPrefetch::cancel() {
    if (finished_ || cancelled_)
        return;
    cancelled_ = true;
    if (download_)
        download_->cancel();
    else if (!started_)
        finish();
}

void MapPrefetch::nextKind() {
    if (cancelled_ || nextKindIndex_ == allMapKinds.size()) {
        finish();
        return;
    }
    const MapKind kind = allMapKinds[nextKindIndex_++];
    const auto map = MapImageCache::source(kind, eclipse_);
    if (!map) {
        nextKind();
        return;
    }
    QtConcurrent::run([map = *map] {
        return MapImageCache::isCached(map);
    }).then(this, [this, map = *map](bool cached) {
        if (cached || cancelled_)
            nextKind();
        else
            download(map);
    });
}

void MapPrefetch::download(const MapImageCache::MapSource& map) {
    download_ = MapImageCache::download(
        map, this, [this, kind = map.kind](const MapImageCache::MapDownloadResult& result) {
            download_.reset();
            if (std::holds_alternative<QByteArray>(result))
                downloaded_.append(kind);
            nextKind();
        });
}

void MapPrefetch::finish() {
    if (finished_)
        return;
    finished_ = true;
    emit finished();
}

void MapPrefetchScheduler::update(bool downloadMapsInAdvance,
                                  const std::optional<EclipseElements>& selected) {
    const QString key = QStringLiteral("%1-%2").arg(
        downloadMapsInAdvance ? QStringLiteral("true") : QStringLiteral("false"),
        selected ? QString::fromStdString(selected->id) : QString());
    if (key_ == key)
        return;
    key_ = key;
    if (current_) {
        MapPrefetch* previous = current_;
        current_ = nullptr;
        connect(previous, &MapPrefetch::finished, previous, &QObject::deleteLater);
        if (previous->isFinished())
            previous->deleteLater();
        else
            previous->cancel();
    }
    if (!downloadMapsInAdvance || !selected)
        return;
    current_ = new MapPrefetch(*selected, this);
    current_->start();
}
