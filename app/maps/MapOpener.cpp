#include "app/maps/MapOpener.h"

#include "app/maps/MapImageCache.h"
#include "app/state/text/Localized.h"

bool MapOpener::isLoading(MapKind kind) const {
    return kind == MapKind::orthographic ? loadingOrthographic_ : loadingAnimated_;
}

void MapOpener::open(MapKind kind, const EclipseElements& eclipse, const QString& locale) {
    if (isLoading(kind))
        return;
    locale_ = locale;
    const QString date = QString::fromStdString(eclipse.date);
    const auto map = MapImageCache::source(kind, eclipse);
    if (!map) {
        setMapLoadError(LocalizedMessage([](const QString& in) {
            return localized(QStringLiteral("That map doesn't have a valid address."), in);
        }));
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
        *map, this, [this, key](const MapImageCache::MapDownloadResult& result) {
            if (const auto* error = std::get_if<HttpError>(&result))
                setMapLoadError(LocalizedMessage([error = *error, key](const QString& in) {
                    return MapImageCache::downloadFailureMessage(
                        error, MapKinds::title(key.kind, key.eclipseDate, in), in);
                }));
            else
                emit openMapWindowRequested(key);
            setLoading(key.kind, false);
        });
}

void MapOpener::setMapLoadError(LocalizedMessage error) {
    if (error.isEmpty() && mapLoadError_.isEmpty())
        return;
    mapLoadError_ = std::move(error);
    emit mapLoadErrorChanged();
}

void MapOpener::setLoading(MapKind kind, bool loading) {
    bool& flag = kind == MapKind::orthographic ? loadingOrthographic_ : loadingAnimated_;
    if (flag == loading)
        return;
    flag = loading;
    emit loadingChanged(kind);
}
