#pragma once

#include "platform/position/OneShotLocationManaging.h"

#include <QGeoPositionInfoSource>
#include <QObject>
#include <QPointer>
#include <memory>

class QIODevice;

// One-shot requests over a Qt Positioning source (the desktop service or an NMEA stream). Qt has
// no permission dialog of its own: the status reads authorized until the source reports an
// access error, which turns it into denied.
class QtPositionSource final : public QObject, public OneShotLocationManaging {
    Q_OBJECT
public:
    // Longest wait for one fix before the request fails as "location unknown" (and the finder
    // asks again).
    static constexpr int updateTimeoutMs = 10000;

    // Takes over the source (and the device it reads, if any); a null source fails every
    // request as unavailable with the given reason.
    QtPositionSource(QGeoPositionInfoSource* source, QString unavailableReason,
                     QIODevice* device = nullptr);
    ~QtPositionSource() override;

    OneShotLocationDelegate* delegate() const override { return delegate_; }
    void setDelegate(OneShotLocationDelegate* delegate) override { delegate_ = delegate; }
    double desiredAccuracy() const override { return desiredAccuracy_; }
    void setDesiredAccuracy(double metres) override;
    LocationAuthorizationStatus authorizationStatus() const override { return status_; }
    void requestWhenInUseAuthorization() override;
    void requestLocation() override;

    static LocationFix fixFrom(const QGeoPositionInfo& info);

private:
    void positionUpdated(const QGeoPositionInfo& info);
    void errorOccurred(QGeoPositionInfoSource::Error error);
    void fail(LocationServiceError error);

    QPointer<QGeoPositionInfoSource> source_;
    QIODevice* device_ = nullptr;
    QString unavailableReason_;
    OneShotLocationDelegate* delegate_ = nullptr;
    double desiredAccuracy_ = 0;
    LocationAuthorizationStatus status_ = LocationAuthorizationStatus::authorizedAlways;
};
