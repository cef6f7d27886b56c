#pragma once

#include "platform/position/OneShotLocationManaging.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

// Asks a location service for one fix: waits for the user's permission when the service needs
// it, and asks again a few times while the service has no fix yet. Lives on the main thread; the
// service's callbacks may come from anywhere and are carried over before they touch anything.
class CurrentLocationFinder : public QObject, private OneShotLocationDelegate {
    Q_OBJECT
public:
    enum class LocationError { permissionDenied, unavailable };

    // A fix, the permission refusal, or the service's own error as it came.
    using Result = std::variant<LocationFix, LocationError, LocationServiceError>;
    using Completion = std::function<void(const Result&)>;
    // Runs the action after the delay without blocking; the real one is a timer on this
    // finder, tests put in a clock of their own.
    using Pause = std::function<void(std::chrono::milliseconds delay, std::function<void()> action)>;

    static constexpr std::chrono::milliseconds retryDelay{2000};
    static constexpr int retriesPerRequest = 6;
    // The one-kilometre accuracy class: a town-level fix is all an eclipse needs.
    static constexpr double desiredAccuracyMeters = 1000;

    // Over the position source the user's settings choose.
    explicit CurrentLocationFinder(QObject* parent = nullptr);
    explicit CurrentLocationFinder(std::unique_ptr<OneShotLocationManaging> manager,
                                   Pause pause = {}, QObject* parent = nullptr);
    ~CurrentLocationFinder() override;

    // The completion runs once, later, on the main thread. A request still pending is replaced
    // without an answer, so callers start no second one meanwhile.
    void currentLocation(Completion completion);

    bool isPending() const { return static_cast<bool>(continuation_); }
    int retriesLeft() const { return retriesLeft_; }
    OneShotLocationManaging& manager() { return *manager_; }

private:
    void locationManagerDidChangeAuthorization(OneShotLocationManaging& manager) override;
    void locationManagerDidUpdateLocations(OneShotLocationManaging& manager,
                                           const QList<LocationFix>& fixes) override;
    void locationManagerDidFailWithError(OneShotLocationManaging& manager,
                                         const LocationServiceError& error) override;

    void authorizationChanged();
    void locationsUpdated(const QList<LocationFix>& fixes);
    void failed(const LocationServiceError& error);
    void finish(const Result& result);

    std::unique_ptr<OneShotLocationManaging> manager_;
    Pause pause_;
    Completion continuation_;
    quint64 request_ = 0; // tells a retry pause of an earlier request from the current one
    int retriesLeft_ = 0;
};
