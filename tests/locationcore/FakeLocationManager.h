#pragma once

#include "platform/position/OneShotLocationManaging.h"

#include <functional>

// A location service driven by the test: it records what it is asked and answers only when told.
class FakeManager final : public OneShotLocationManaging {
public:
    OneShotLocationDelegate* delegate() const override { return delegate_; }
    void setDelegate(OneShotLocationDelegate* delegate) override { delegate_ = delegate; }
    double desiredAccuracy() const override { return accuracy; }
    void setDesiredAccuracy(double metres) override {
        accuracy = metres;
        if (onAccuracySet)
            onAccuracySet();
    }
    LocationAuthorizationStatus authorizationStatus() const override { return status; }
    void requestWhenInUseAuthorization() override { ++authorizationRequests; }
    void requestLocation() override { ++locationRequests; }

    void changeAuthorization(LocationAuthorizationStatus newStatus) {
        status = newStatus;
        delegate_->locationManagerDidChangeAuthorization(*this);
    }
    void deliver(const QList<LocationFix>& fixes) {
        delegate_->locationManagerDidUpdateLocations(*this, fixes);
    }
    void fail(LocationServiceError::Code code) {
        delegate_->locationManagerDidFailWithError(*this, {code, "service says no"});
    }

    LocationAuthorizationStatus status = LocationAuthorizationStatus::authorizedWhenInUse;
    double accuracy = 0;
    int authorizationRequests = 0;
    int locationRequests = 0;
    // Lets a test act while the finder is still setting up its request.
    std::function<void()> onAccuracySet;

private:
    OneShotLocationDelegate* delegate_ = nullptr;
};
