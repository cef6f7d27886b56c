#pragma once

#include "app/eclipse/solver/EclipseElements.h"
#include "app/maps/MapImageCache.h"
#include "app/maps/MapKind.h"
#include "platform/http/HttpClient.h"

#include <QObject>
#include <memory>
#include <optional>

// One background run that downloads the maps of one eclipse that are not cached yet, in kind
// order, silently: a kind whose address is invalid, whose download fails or whose answer is not
// a map is skipped, and nothing is retried. File work runs on the thread pool; the downloads
// run on the main thread's event loop. Create and use on the main thread.
class MapPrefetch : public QObject {
    Q_OBJECT

public:
    explicit MapPrefetch(EclipseElements eclipse, QObject* parent = nullptr);

    void start();
    // Stops before the next kind and abandons a download in flight; finished() still follows.
    void cancel();

    bool isFinished() const { return finished_; }
    // The kinds whose map this run downloaded.
    const QList<MapKind>& downloaded() const { return downloaded_; }

signals:
    void finished();

private:
    void nextKind();
    void download(const MapImageCache::MapSource& map);
    void finish();

    EclipseElements eclipse_;
    std::size_t nextKindIndex_ = 0;
    bool started_ = false;
    bool cancelled_ = false;
    bool finished_ = false;
    std::shared_ptr<HttpTask> download_;
    QList<MapKind> downloaded_;
};

// Keeps one prefetch running for the main window's key: whether maps are downloaded in advance
// and which eclipse is selected. A change of either cancels the running prefetch and starts
// another when the setting is on and an eclipse is selected.
class MapPrefetchScheduler : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void update(bool downloadMapsInAdvance, const std::optional<EclipseElements>& selected);

    // The running or last run; null when none has started.
    MapPrefetch* current() const { return current_; }

private:
    std::optional<QString> key_;
    MapPrefetch* current_ = nullptr;
};
