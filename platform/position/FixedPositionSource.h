#pragma once

#include "platform/position/OneShotLocationManaging.h"

#include <QObject>
#include <optional>

// A position written in the settings, answered to every request; no permission involved.
class FixedPositionSource final : public QObject, public OneShotLocationManaging {
    Q_OBJECT
public:
    // "LAT,LON" or "LAT,LON,ELEV" in degrees and metres; none when it does not read or lies
    // outside the globe.
    static std::optional<LocationFix> parse(const QString& text);

    explicit FixedPositionSource(LocationFix fix) : fix_(fix) {}

    OneShotLocationDelegate* delegate() const override { return delegate_; }
    void setDelegate(OneShotLocationDelegate* delegate) override { delegate_ = delegate; }
    double desiredAccuracy() const override { return desiredAccuracy_; }
    void setDesiredAccuracy(double metres) override { desiredAccuracy_ = metres; }
    LocationAuthorizationStatus authorizationStatus() const override {
        return LocationAuthorizationStatus::authorizedAlways;
    }
    void requestWhenInUseAuthorization() override;
    void requestLocation() override;

private:
    LocationFix fix_;
    OneShotLocationDelegate* delegate_ = nullptr;
    double desiredAccuracy_ = 0;
};
