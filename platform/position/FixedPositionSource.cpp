#include "platform/position/FixedPositionSource.h"

#include <QLocale>
#include <QStringList>
#include <QTimer>
#include <cmath>

std::optional<LocationFix> FixedPositionSource::parse(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2 && parts.size() != 3)
        return std::nullopt;
    double numbers[3] = {0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        numbers[i] = QLocale::c().toDouble(parts[i].trimmed(), &ok);
        if (!ok || !std::isfinite(numbers[i]))
            return std::nullopt;
    }
    if (std::fabs(numbers[0]) > 90 || std::fabs(numbers[1]) > 180)
        return std::nullopt;
    LocationFix fix;
    fix.latitude = numbers[0];
    fix.longitude = numbers[1];
    if (parts.size() == 3) {
        fix.altitude = numbers[2];
        fix.verticalAccuracy = 0;
    }
    return fix;
}

void FixedPositionSource::requestWhenInUseAuthorization() {
    QTimer::singleShot(0, this, [this] {
        if (delegate_)
            delegate_->locationManagerDidChangeAuthorization(*this);
    });
}

void FixedPositionSource::requestLocation() {
    QTimer::singleShot(0, this, [this] {
        if (delegate_)
            delegate_->locationManagerDidUpdateLocations(*this, {fix_});
    });
}
