#include "core/places/SharedGazetteer.h"

#include <QFutureInterface>
#include <QFutureWatcher>
#include <QPointer>
#include <QTextStream>
#include <QtConcurrent/QtConcurrentRun>

namespace SharedGazetteer {

namespace {

// The one reading of the file: its future exists from the first question on; the reading
// itself begins at once unless start-up holds it back.
struct Reading {
    QFutureInterface<Handle> promise;
    bool held = false;
    bool begun = false;

    Reading() { promise.reportStarted(); }

    void begin() {
        if (begun)
            return;
        begun = true;
        QFutureInterface<Handle> result = promise;
        (void)QtConcurrent::run([result]() mutable {
            std::optional<Gazetteer> gazetteer = Gazetteer::loadEmbedded();
            if (!gazetteer)
                QTextStream(stdout) << "Gazetteer: the embedded place list could not be read\n";
            result.reportResult(gazetteer ? std::make_shared<const Gazetteer>(std::move(*gazetteer))
                                          : Handle());
            result.reportFinished();
        });
    }

    QFuture<Handle> future() {
        if (!held)
            begin();
        return promise.future();
    }
};

Reading& reading() {
    static Reading shared;
    return shared;
}

} // namespace

void start() {
    reading().future();
}

void hold() {
    reading().held = true;
}

void release() {
    reading().held = false;
    reading().begin();
}

std::optional<Handle> ifRead() {
    const QFuture<Handle> future = reading().future();
    if (!future.isFinished())
        return std::nullopt;
    return future.result();
}

Handle wait() {
    release();
    return reading().future().result();
}

void whenReady(const QObject* context, std::function<void(const Handle&)> ready) {
    // The watcher answers through the event loop even when the file was read long ago, so the
    // answer never arrives inside this call.
    auto* watcher = new QFutureWatcher<Handle>();
    QPointer<QObject> guard(const_cast<QObject*>(context));
    const bool hasContext = context != nullptr;
    QObject::connect(watcher, &QFutureWatcher<Handle>::finished, watcher,
                     [watcher, guard, hasContext, ready = std::move(ready)] {
                         if (!hasContext || guard)
                             ready(watcher->result());
                         watcher->deleteLater();
                     });
    watcher->setFuture(reading().future());
}

} // namespace SharedGazetteer
