#include "app/maps/MapOpener.h"

#include "app/maps/MapImageCache.h"
#include "app/state/text/Localized.h"

bool MapOpener::isLoading(MapKind kind) const {
    return kind == MapKind::orthographic ? loadingOrthographic_ : loadingAnimated_;
}

void MapOpener::open(MapKind kind, const EclipseElements& eclipse, const QString& locale) {
    if (isLoading(kind))
        return;
    const QString date = QString::fromStdString(eclipse.date);
    const QString title = MapKinds::title(kind, date, locale);
    const auto map = MapImageCache::source(kind, eclipse);
    if (!map) {
        setMapLoadError(localized(QStringLiteral("That map doesn't have a valid address."), locale));
        return;
    }
    setMapLoadError({});
    const MapWindowKey key{kind, date, map->address.toString(QUrl::FullyEncoded)};
    if (MapImageCache::isCached(*map)) {
        emit openMapWindowRequested(key);
        return;
    }
    setLoading(kind, true);
    MapImageCache::download(
        *map, this, [this, key, title, locale](const MapImageCache::MapDownloadResult& result) {
            if (const auto* error = std::get_if<HttpError>(&result))
                setMapLoadError(MapImageCache::downloadFailureMessage(*error, title, locale));
            else
                emit openMapWindowRequested(key);
            setLoading(key.kind, false);
        });
}

void MapOpener::setMapLoadError(const QString& text) {
    if (mapLoadError_ == text)
        return;
    mapLoadError_ = text;
    emit mapLoadErrorChanged();
}

void MapOpener::setLoading(MapKind kind, bool loading) {
    bool& flag = kind == MapKind::orthographic ? loadingOrthographic_ : loadingAnimated_;
    if (flag == loading)
        return;
    flag = loading;
    emit loadingChanged(kind);
}
