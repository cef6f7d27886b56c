/*
 * Handles one location request at a time, and the stored completion is what marks it as pending.
 * currentLocation() asks for permission, asks for a fix or queues a refusal, depending on the
 * authorization status. The service's callbacks are queued onto this object's thread before they
 * read or change its state. An answer goes out through finish(), which empties the completion, so
 * late callbacks find nothing pending.
 */
#include "core/location/CurrentLocationFinder.h"

#include "platform/position/PositionSources.h"
#include "platform/settings/SettingsStore.h"

#include <QPointer>
#include <QTimer>

CurrentLocationFinder::CurrentLocationFinder(QObject* parent)
    : CurrentLocationFinder(PositionSources::fromSettings(SettingsStore::standard()), {}, parent) {}

CurrentLocationFinder::CurrentLocationFinder(std::unique_ptr<OneShotLocationManaging> manager,
                                             Pause pause, QObject* parent)
    : QObject(parent), manager_(std::move(manager)), pause_(std::move(pause)) {
    if (!pause_)
        pause_ = [this](std::chrono::milliseconds delay, std::function<void()> action) {
            // With this finder as the timer's context, the action is dropped if the finder is
            // destroyed first.
            QTimer::singleShot(delay, this, std::move(action));
        };
}

CurrentLocationFinder::~CurrentLocationFinder() {
    // Withdraws only its own registration, as another delegate may have been set through
    // manager().
    if (manager_->delegate() == this)
        manager_->setDelegate(nullptr);
}

void CurrentLocationFinder::currentLocation(Completion completion) {
    continuation_ = std::move(completion);
    // Makes queued refusals and retry pauses of a replaced request recognisable as stale.
    ++request_;
    retriesLeft_ = retriesPerRequest;
    manager_->setDelegate(this);
    manager_->setDesiredAccuracy(desiredAccuracyMeters);
    switch (manager_->authorizationStatus()) {
    case LocationAuthorizationStatus::restricted:
    case LocationAuthorizationStatus::denied:
        // Answered later all the same, so callers see one behaviour whatever the status.
        QMetaObject::invokeMethod(
            this, [this, request = request_] {
                // A denial callback of the service may have ended the request first.
                if (isPending() && request == request_)
                    finish(LocationError::permissionDenied);
            },
            Qt::QueuedConnection);
        break;
    case LocationAuthorizationStatus::notDetermined:
        // The request stays pending until authorizationChanged() sees the user's decision.
        manager_->requestWhenInUseAuthorization();
        break;
    case LocationAuthorizationStatus::authorizedAlways:
    case LocationAuthorizationStatus::authorizedWhenInUse:
        manager_->requestLocation();
        break;
    }
}

void CurrentLocationFinder::locationManagerDidChangeAuthorization(OneShotLocationManaging&) {
    QMetaObject::invokeMethod(this, [this] { authorizationChanged(); }, Qt::QueuedConnection);
}

void CurrentLocationFinder::locationManagerDidUpdateLocations(OneShotLocationManaging&,
                                                              const QList<LocationFix>& fixes) {
    // The fixes are captured by value, because the referenced list may be gone when the queued
    // call runs.
    QMetaObject::invokeMethod(this, [this, fixes] { locationsUpdated(fixes); },
                              Qt::QueuedConnection);
}

void CurrentLocationFinder::locationManagerDidFailWithError(OneShotLocationManaging&,
                                                            const LocationServiceError& error) {
    QMetaObject::invokeMethod(this, [this, error] { failed(error); }, Qt::QueuedConnection);
}

void CurrentLocationFinder::authorizationChanged() {
    switch (manager_->authorizationStatus()) {
    case LocationAuthorizationStatus::restricted:
    case LocationAuthorizationStatus::denied:
        if (isPending())
            finish(LocationError::permissionDenied);
        break;
    case LocationAuthorizationStatus::authorizedAlways:
    case LocationAuthorizationStatus::authorizedWhenInUse:
        // Asked even when nothing is pending; a fix that then arrives finds no request.
        manager_->requestLocation();
        break;
    case LocationAuthorizationStatus::notDetermined:
        break;
    }
}

void CurrentLocationFinder::locationsUpdated(const QList<LocationFix>& fixes) {
    // An empty list is no answer, so the request goes on waiting.
    if (!fixes.isEmpty() && isPending())
        finish(fixes.first());
}

void CurrentLocationFinder::failed(const LocationServiceError& error) {
    if (!isPending())
        return;
    // Only locationUnknown counts as temporary; other errors end the request at once. With six
    // retries, the seventh such failure is passed to the caller.
    if (error.code == LocationServiceError::Code::locationUnknown && retriesLeft_ >= 1) {
        --retriesLeft_;
        // A supplied Pause may keep the action longer than this finder lives, so the action checks
        // a guarded pointer first.
        const QPointer<CurrentLocationFinder> self(this);
        pause_(retryDelay, [self, request = request_] {
            if (self && self->isPending() && self->request_ == request)
                self->manager_->requestLocation();
        });
        return;
    }
    finish(error);
}

void CurrentLocationFinder::finish(const Result& result) {
    // Cleared before the call, so a completion may start the next request.
    Completion completion = std::move(continuation_);
    // A moved-from std::function has an unspecified value, and isPending() needs an empty one.
    continuation_ = nullptr;
    if (completion)
        completion(result);
}
