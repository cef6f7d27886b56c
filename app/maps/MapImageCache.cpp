#include "app/maps/MapImageCache.h"

#include "app/maps/MapImageCheck.h"
#include "app/state/text/Localized.h"
#include "platform/http/NetworkHttpClient.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>

namespace MapImageCache {

namespace {

constexpr auto everyEntry = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

QString filePath(const QString& name) {
    return directory() + QLatin1Char('/') + name;
}

// Renames the file an earlier version kept for the map's address, when there is one and the map
// has no file of its own yet. Of two addresses that shared an earlier name, the first one asked
// for takes the file over.
void adoptEarlierFile(const MapSource& map) {
    const QString path = filePath(fileName(map));
    if (QFileInfo::exists(path))
        return;
    const QFileInfo earlier(filePath(earlierFileName(map.address)));
    if (earlier.isFile() && !earlier.isSymLink())
        QFile::rename(earlier.filePath(), path);
}

} // namespace

QString directory() {
    static const QString path = [] {
        const QString directory =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/EclipseMaps";
        setUpDirectory(directory, QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                      "/EclipseMaps");
        return directory;
    }();
    return path;
}

void setUpDirectory(const QString& directory, const QString& legacyDirectory) {
    QDir().mkpath(directory);
    // Linux has no exclude-from-backup attribute that backup tools agree on, and a marker file
    // would break the rule that the directory holds map files only.
    QDir legacy(legacyDirectory);
    if (!legacy.exists())
        return;
    for (const QString& name : legacy.entryList(everyEntry, QDir::NoSort)) {
        const QString target = directory + QLatin1Char('/') + name;
        const QFileInfo existing(target);
        if (!existing.exists() && !existing.isSymLink())
            QDir().rename(legacy.filePath(name), target);
    }
    legacy.removeRecursively();
}

std::optional<QUrl> parseAddress(const std::string& text) {
    const QUrl address(QString::fromStdString(text), QUrl::StrictMode);
    if (text.empty() || !address.isValid())
        return std::nullopt;
    return address;
}

std::optional<MapSource> source(MapKind kind, const EclipseElements& eclipse) {
    const auto address = parseAddress(MapKinds::address(kind, eclipse));
    if (!address)
        return std::nullopt;
    return MapSource{kind, QString::fromStdString(eclipse.date), *address};
}

std::optional<MapSource> source(const MapWindowKey& key) {
    const auto address = parseAddress(key.mapURL.toStdString());
    if (!address)
        return std::nullopt;
    return MapSource{key.kind, key.eclipseDate, *address};
}

QString fileName(const MapSource& map) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9-]"));
    const QString date = QString(map.eclipseDate).remove(unsafe).left(32);
    const QByteArray digest =
        QCryptographicHash::hash(map.address.toEncoded(), QCryptographicHash::Sha256).toHex();
    QStringList parts{MapKinds::rawValue(map.kind)};
    if (!date.isEmpty())
        parts.append(date);
    parts.append(QString::fromLatin1(digest));
    return parts.join(QLatin1Char('-'));
}

QString earlierFileName(const QUrl& address) {
    static const QRegularExpression replaced(QStringLiteral("[^A-Za-z0-9._-]"));
    return QString::fromUtf8(address.toEncoded()).replace(replaced, QStringLiteral("_"));
}

QUrl fileURL(const MapSource& map) {
    return QUrl::fromLocalFile(filePath(fileName(map)));
}

std::optional<QByteArray> cachedData(const MapSource& map) {
    adoptEarlierFile(map);
    QFile file(filePath(fileName(map)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool isCached(const MapSource& map) {
    adoptEarlierFile(map);
    const QFileInfo info(filePath(fileName(map)));
    return info.isFile() && info.isReadable();
}

StoreOutcome store(const MapSource& map, const HttpResponse& response) {
    if (response.status != 200 || response.body.size() > maximumMapSize ||
        !MapImageCheck::isComplete(response.body))
        return StoreOutcome::notAMap;
    QSaveFile file(filePath(fileName(map)));
    if (!file.open(QIODevice::WriteOnly) || file.write(response.body) != response.body.size() ||
        !file.commit())
        return StoreOutcome::writeFailed;
    return StoreOutcome::stored;
}

HttpClient& session() {
    // Lives as long as the process, like the downloads it may still be running at exit.
    static NetworkHttpClient* client = new NetworkHttpClient();
    return *client;
}

HttpRequest request(const QUrl& address) {
    HttpRequest result;
    result.url = address;
    result.cachePolicy = HttpCachePolicy::ReloadIgnoringLocalCache;
    result.stallWindow = stallWindow;
    result.stallBytes = stallBytes;
    result.maximumBodySize = maximumMapSize;
    return result;
}

std::shared_ptr<HttpTask> download(const MapSource& map, const QObject* context,
                                   std::function<void(const MapDownloadResult&)> completion) {
    const QPointer<const QObject> guard(context);
    const bool hasContext = context != nullptr;
    return session().get(request(map.address), context, [=](const HttpResult& result) {
        if (const auto* error = std::get_if<HttpError>(&result)) {
            completion(*error);
            return;
        }
        const HttpResponse response = std::get<HttpResponse>(result);
        QtConcurrent::run([map, response] {
            return store(map, response);
        }).then(qApp, [=](StoreOutcome outcome) {
            if (hasContext && !guard)
                return;
            if (outcome == StoreOutcome::notAMap)
                completion(notAMapError(response.status));
            else
                completion(response.body);
        });
    });
}

bool isOffline(const HttpError& error) { return error.isConnectivityFailure(); }

HttpError notAMapError(int status) {
    return HttpError{HttpErrorKind::Other,
                     QStringLiteral("the answer (status %1) is not a map image").arg(status)};
}

QString downloadFailureMessage(const HttpError& error, const QString& mapTitle,
                               const QString& locale) {
    const QString key = isOffline(error) ? QStringLiteral("content.error.offline")
                                         : QStringLiteral("content.error.downloadFailed");
    return localized(key, locale).arg(mapTitle);
}

qint64 sizeInBytes() {
    const QDir cache(directory());
    if (!cache.exists())
        return 0;
    qint64 total = 0;
    for (const QFileInfo& entry : cache.entryInfoList(everyEntry, QDir::NoSort)) {
        if (entry.isFile())
            total += entry.size();
    }
    return total;
}

void purge() {
    HttpClient::clearSharedCache();
    QDir cache(directory());
    if (!cache.exists())
        return;
    for (const QFileInfo& entry : cache.entryInfoList(everyEntry, QDir::NoSort)) {
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
}

} // namespace MapImageCache
