#pragma once

#include "app/maps/MapKind.h"
#include "app/maps/MapWindowKey.h"
#include "platform/http/HttpClient.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

class QObject;

// The flat disk cache of map images: one file per map under the user's data location, holding
// exactly the image bytes the server sent. Files never expire; a purge empties the directory.
// Every function here may be called from any thread unless it says otherwise.
namespace MapImageCache {

// A map image as the cache knows it: its address, and the kind and eclipse date that make its
// file's name readable to people who look in the folder.
struct MapSource {
    MapKind kind = MapKind::orthographic;
    QString eclipseDate;
    QUrl address;
};

// The catalog's address text as an address; absent when it is not one.
std::optional<QUrl> parseAddress(const std::string& text);
// The eclipse's map of this kind; absent when the catalog's address for it is not an address.
std::optional<MapSource> source(MapKind kind, const EclipseElements& eclipse);
// The map a window shows; absent when its address is not an address.
std::optional<MapSource> source(const MapWindowKey& key);

// The cache directory, set up on first use (created, and the files of the cache location that
// earlier versions used moved in). Concurrent first uses wait for the one set-up.
QString directory();

// Creates `directory` and moves the entries of `legacyDirectory` into it (an entry whose name is
// taken already is dropped), then removes `legacyDirectory`. Failures are ignored.
void setUpDirectory(const QString& directory, const QString& legacyDirectory);

// "animated-2024-04-08-" and the SHA-256 of the whole address in hex: no two addresses share a
// file. The date keeps only letters, digits and "-" (it comes from the catalog).
QString fileName(const MapSource& map);
// The name earlier versions gave the file: the address's full text with every character other
// than A-Z, a-z, 0-9, ".", "_" and "-" replaced by "_", so that addresses differing only in
// those characters shared one file.
QString earlierFileName(const QUrl& address);
// The cache file of a map (a local file URL).
QUrl fileURL(const MapSource& map);

// The cached bytes; absent when the file is missing or unreadable. A file an earlier version
// cached under the address's earlier name is taken over first (renamed), so that maps fetched
// before going offline stay usable.
std::optional<QByteArray> cachedData(const MapSource& map);
// Whether cachedData would yield bytes, without reading them.
bool isCached(const MapSource& map);

// No map comes near this size (the largest animations are a few megabytes); a larger answer is
// refused while it downloads.
inline constexpr qint64 maximumMapSize = 32 * 1024 * 1024;
// A download has stalled when fewer bytes than this arrive within the window. A satellite phone
// in the field moves a few kilobytes a second and may take many minutes over a map, so the
// whole download has no time limit; a link down to a trickle fails, as does one that is silent
// for the idle time-out.
inline constexpr qint64 stallBytes = 1024;
inline constexpr std::chrono::milliseconds stallWindow{30'000};

enum class StoreOutcome {
    stored,
    // Not a 200 answer whose body is a whole image (every frame of an animation decodes, the
    // data runs to its end marker): an error page or a cut download must never be served as
    // the map for ever after.
    notAMap,
    // The file could not be written; the cache is unchanged.
    writeFailed,
};
// Stores an answer as the address's cache file. The bytes go to a temporary file beside it that
// is renamed into place, so readers see the old file or the whole new one, never a part.
// Decodes the image, so call it away from the main thread.
StoreOutcome store(const MapSource& map, const HttpResponse& response);

// The one client of every map download: no response cache, nothing kept on disk. Created on
// first use, which must be on the main thread; completions arrive there.
HttpClient& session();
// A plain GET of a map address that never answers from a local cache, under the stall rule and
// the size limit.
HttpRequest request(const QUrl& address);

// A map download: the image bytes (stored in the cache, unless the write failed, which callers
// need not care about), or why there is no image.
using MapDownloadResult = std::variant<QByteArray, HttpError>;

// Fetches a map through the session and stores the answer away from the main thread. The
// completion runs once on the main thread, unless context is destroyed first. An answer that
// is not a map fails with notAMapError. Main thread; cancelling the task abandons the fetch.
std::shared_ptr<HttpTask> download(const MapSource& map, const QObject* context,
                                   std::function<void(const MapDownloadResult&)> completion);

// Connectivity failures, which the user is told about as being offline.
bool isOffline(const HttpError& error);
// The failure of an answer that is not a map (see StoreOutcome::notAMap), as an error value.
HttpError notAMapError(int status);

// "content.error.offline" or "content.error.downloadFailed", formatted with the map title.
QString downloadFailureMessage(const HttpError& error, const QString& mapTitle,
                               const QString& locale);

// Sum of the cache files' sizes; 0 when the directory cannot be listed.
qint64 sizeInBytes();

// Empties the cache directory (which stays) and the shared HTTP response cache. Main thread.
void purge();

} // namespace MapImageCache
