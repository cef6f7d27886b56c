#include "platform/position/PositionSources.h"

#include "platform/position/FixedPositionSource.h"
#include "platform/position/QtPositionSource.h"
#include "platform/settings/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QNmeaPositionInfoSource>
#include <QTextStream>

namespace {

std::unique_ptr<OneShotLocationManaging> unavailable(const QString& reason) {
    QTextStream(stdout) << "PositionSources: " << reason << Qt::endl;
    return std::make_unique<QtPositionSource>(nullptr, reason);
}

std::unique_ptr<OneShotLocationManaging> system() {
    QGeoPositionInfoSource* source = QGeoPositionInfoSource::createDefaultSource(nullptr);
    if (!source)
        return unavailable(QStringLiteral("no location service on this desktop"));
    return std::make_unique<QtPositionSource>(source, QString());
}

std::unique_ptr<OneShotLocationManaging> nmea(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return unavailable(QStringLiteral("no NMEA source at %1").arg(path));
    if (!info.isFile()) {
        // A receiver's serial device: Qt's NMEA plugin opens and configures the port.
        QVariantMap parameters{{QStringLiteral("nmea.source"), QStringLiteral("serial:") + path}};
        QGeoPositionInfoSource* source =
            QGeoPositionInfoSource::createSource(QStringLiteral("nmea"), parameters, nullptr);
        if (!source)
            return unavailable(QStringLiteral("cannot read the NMEA device %1").arg(path));
        return std::make_unique<QtPositionSource>(source, QString());
    }
    // A log file is replayed at the pace of its time stamps.
    auto* file = new QFile(path);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        return unavailable(QStringLiteral("cannot open the NMEA log %1").arg(path));
    }
    auto* source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode);
    source->setDevice(file);
    return std::make_unique<QtPositionSource>(source, QString(), file);
}

} // namespace

namespace PositionSources {

std::unique_ptr<OneShotLocationManaging> fromSettings(const SettingsStore& settings) {
    return fromDescription(settings.string(settingsKey).value_or(QString()));
}

std::unique_ptr<OneShotLocationManaging> fromDescription(const QString& description) {
    const QString text = description.trimmed();
    if (text.isEmpty() || text == QLatin1String("system"))
        return system();
    if (text.startsWith(QLatin1String("nmea:")))
        return nmea(text.mid(5));
    if (text.startsWith(QLatin1String("fixed:"))) {
        if (const auto fix = FixedPositionSource::parse(text.mid(6)))
            return std::make_unique<FixedPositionSource>(*fix);
        return unavailable(QStringLiteral("the fixed position does not read: %1").arg(text));
    }
    return unavailable(QStringLiteral("unknown position source: %1").arg(text));
}

} // namespace PositionSources
