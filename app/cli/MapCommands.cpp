// corvexa-cli maps and check-update: the map cache and the update check without a window, for
// preparing a field computer before it goes offline and for checking a release.
#include "app/cli/CliCommand.h"
#include "app/cli/CliOptions.h"
#include "app/eclipse/EclipseCatalog.h"
#include "app/eclipse/EclipseCatalogFile.h"
#include "app/maps/MapImageCache.h"
#include "app/maps/MapKind.h"
#include "app/state/text/LanguageOverride.h"
#include "app/state/text/Localized.h"
#include "core/version/UpdateCheck.h"
#include "platform/settings/SettingsStore.h"

#include <QCommandLineParser>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString mapsUsage =
    QStringLiteral("fetch ECLIPSE [--kind orthographic|animated] [--catalog FILE] | size | purge");
const QCommandLineOption kindOption(QStringLiteral("kind"),
                                    QStringLiteral("Only this map: orthographic or animated."),
                                    QStringLiteral("KIND"));
const QCommandLineOption catalogOption = Cli::catalogOption();
const QList<QCommandLineOption> mapsOptions{kindOption, catalogOption};
const QString checkUpdateUsage = QStringLiteral("[--json]");
const QList<QCommandLineOption> checkUpdateOptions{Cli::jsonOption()};

MapImageCache::MapDownloadResult download(const MapImageCache::MapSource& map) {
    std::optional<MapImageCache::MapDownloadResult> result;
    QEventLoop loop;
    MapImageCache::download(map, &loop, [&](const MapImageCache::MapDownloadResult& answer) {
        result = answer;
        loop.quit();
    });
    loop.exec();
    return *result;
}

// Whether the map of this kind is in the cache afterwards.
bool fetchMap(MapKind kind, const EclipseElements& eclipse, const QString& locale) {
    const QString title = MapKinds::title(kind, QString::fromStdString(eclipse.date), locale);
    const auto map = MapImageCache::source(kind, eclipse);
    if (!map) {
        Cli::error(QStringLiteral("%1: %2").arg(
            title, localized(QStringLiteral("That map doesn't have a valid address."), locale)));
        return false;
    }
    if (MapImageCache::isCached(*map)) {
        Cli::error(QStringLiteral("%1: already cached").arg(title));
        return true;
    }
    Cli::error(QStringLiteral("%1: downloading %2").arg(title, map->address.toString()));
    const MapImageCache::MapDownloadResult result = download(*map);
    HttpError failure;
    if (const auto* bytes = std::get_if<QByteArray>(&result)) {
        if (MapImageCache::isCached(*map)) {
            Cli::error(QStringLiteral("%1: cached (%2 bytes)").arg(title).arg(bytes->size()));
            return true;
        }
        failure = HttpError{
            HttpErrorKind::Other,
            QStringLiteral("cannot write %1").arg(MapImageCache::fileURL(*map).toLocalFile())};
    } else {
        failure = std::get<HttpError>(result);
    }
    Cli::error(MapImageCache::downloadFailureMessage(failure, title, locale));
    Cli::error(QStringLiteral("MapImageCache: %1").arg(failure.description));
    return false;
}

// The eclipse named by id or date, in the built-in catalog or the file of --catalog; absent
// after reporting why.
std::optional<EclipseElements> findEclipse(const QString& idOrDate,
                                           const std::optional<QString>& catalogFile) {
    std::vector<EclipseElements> eclipses;
    if (catalogFile) {
        EclipseCatalogFile::LoadResult loaded = EclipseCatalogFile::loadFile(*catalogFile);
        if (const auto* failure = std::get_if<EclipseCatalogFile::LoadError>(&loaded)) {
            Cli::error(failure->diagnostic);
            return std::nullopt;
        }
        eclipses = std::move(std::get<std::vector<EclipseElements>>(loaded));
    } else {
        eclipses = EclipseCatalog(SettingsStore::standard()).eclipses();
    }
    if (const EclipseElements* eclipse = Cli::findEclipse(eclipses, idOrDate))
        return *eclipse;
    Cli::error(QStringLiteral("maps fetch: no eclipse with the id or date \"%1\" in %2")
                   .arg(idOrDate, catalogFile.value_or(QStringLiteral("the catalog"))));
    return std::nullopt;
}

int fetch(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(mapsOptions);
    if (!parser.parse(QStringList{QStringLiteral("corvexa-cli maps fetch")} + arguments) ||
        parser.positionalArguments().size() != 1) {
        if (!parser.errorText().isEmpty())
            Cli::error(QStringLiteral("maps fetch: %1").arg(parser.errorText()));
        Cli::error(QStringLiteral("usage: corvexa-cli maps %1").arg(mapsUsage));
        return 2;
    }
    QList<MapKind> kinds(allMapKinds.begin(), allMapKinds.end());
    if (parser.isSet(kindOption)) {
        const auto kind = MapKinds::fromRawValue(parser.value(kindOption));
        if (!kind) {
            Cli::error(QStringLiteral("maps fetch: --kind takes orthographic or animated"));
            return 2;
        }
        kinds = {*kind};
    }
    const QString wanted = parser.positionalArguments().first();
    std::optional<QString> catalogFile;
    if (parser.isSet(catalogOption))
        catalogFile = parser.value(catalogOption);
    const auto eclipse = findEclipse(wanted, catalogFile);
    if (!eclipse)
        return 2;
    const QString locale = LanguageOverride::read(SettingsStore::standard()).interfaceLocale();
    bool allCached = true;
    for (MapKind kind : kinds)
        allCached = fetchMap(kind, *eclipse, locale) && allCached;
    return allCached ? 0 : 1;
}

int maps(const QStringList& arguments) {
    const QString action = arguments.value(0);
    if (action == QLatin1String("fetch"))
        return fetch(arguments.mid(1));
    if (action == QLatin1String("size") && arguments.size() == 1) {
        Cli::print(QString::number(MapImageCache::sizeInBytes()));
        return 0;
    }
    if (action == QLatin1String("purge") && arguments.size() == 1) {
        MapImageCache::purge();
        return 0;
    }
    Cli::error(QStringLiteral("usage: corvexa-cli maps %1").arg(mapsUsage));
    return 2;
}

QJsonValue versionJson(const VersionNumber& number) {
    return QJsonObject{{QStringLiteral("version"), number.version},
                       {QStringLiteral("build"), number.build}};
}

QString failureName(const UpdateCheckFailure& failure) {
    switch (failure.kind) {
    case UpdateCheckFailure::Kind::httpStatus:
        return QStringLiteral("httpStatus");
    case UpdateCheckFailure::Kind::network:
        return QStringLiteral("network");
    case UpdateCheckFailure::Kind::unreadable:
        return QStringLiteral("unreadable");
    }
    return {};
}

QJsonObject resultJson(const UpdateCheckResult& result) {
    QJsonObject json{{QStringLiteral("result"), QJsonValue()},
                     {QStringLiteral("installed"), QJsonValue()},
                     {QStringLiteral("online"), QJsonValue()},
                     {QStringLiteral("download"), QJsonValue()},
                     {QStringLiteral("failure"), QJsonValue()},
                     {QStringLiteral("status"), QJsonValue()}};
    if (const auto* upToDate = std::get_if<UpdateCheckResult::UpToDate>(&result.value)) {
        json[QStringLiteral("result")] = QStringLiteral("upToDate");
        json[QStringLiteral("installed")] = versionJson(upToDate->installed);
    } else if (const auto* available =
                   std::get_if<UpdateCheckResult::UpdateAvailable>(&result.value)) {
        json[QStringLiteral("result")] = QStringLiteral("updateAvailable");
        json[QStringLiteral("installed")] = versionJson(available->installed);
        json[QStringLiteral("online")] = versionJson(available->online);
        json[QStringLiteral("download")] = available->download.toString();
    } else {
        const UpdateCheckFailure failure = std::get<UpdateCheckResult::Failed>(result.value).failure;
        json[QStringLiteral("result")] = QStringLiteral("failed");
        json[QStringLiteral("failure")] = failureName(failure);
        if (failure.kind == UpdateCheckFailure::Kind::httpStatus)
            json[QStringLiteral("status")] = failure.status;
    }
    return json;
}

QString resultText(const UpdateCheckResult& result) {
    if (const auto* upToDate = std::get_if<UpdateCheckResult::UpToDate>(&result.value))
        return QStringLiteral("Up to date: %1").arg(upToDate->installed.display());
    if (const auto* available = std::get_if<UpdateCheckResult::UpdateAvailable>(&result.value)) {
        return QStringLiteral("Update available: %1 (installed %2), %3")
            .arg(available->online.display(), available->installed.display(),
                 available->download.toString());
    }
    const UpdateCheckFailure failure = std::get<UpdateCheckResult::Failed>(result.value).failure;
    switch (failure.kind) {
    case UpdateCheckFailure::Kind::httpStatus:
        return QStringLiteral("Update check failed: the site answered with status %1")
            .arg(failure.status);
    case UpdateCheckFailure::Kind::network:
        return QStringLiteral("Update check failed: the site could not be reached");
    case UpdateCheckFailure::Kind::unreadable:
        return QStringLiteral("Update check failed: a version could not be read");
    }
    return {};
}

int checkUpdate(const QStringList& arguments) {
    const bool json = arguments == QStringList{QStringLiteral("--json")};
    if (!json && !arguments.isEmpty()) {
        Cli::error(QStringLiteral("usage: corvexa-cli check-update %1").arg(checkUpdateUsage));
        return 2;
    }
    std::optional<UpdateCheckResult> result;
    QEventLoop loop;
    UpdateCheck::check(TamberlynSite::App::corvexa, VersionNumber::installed(),
                       UpdateCheck::fetchOverTheNetwork, [&](const UpdateCheckResult& answer) {
                           result = answer;
                           loop.quit();
                       });
    if (!result)
        loop.exec();
    if (json)
        Cli::print(QString::fromUtf8(QJsonDocument(resultJson(*result)).toJson(QJsonDocument::Compact)));
    else
        Cli::print(resultText(*result));
    return std::holds_alternative<UpdateCheckResult::Failed>(result->value) ? 1 : 0;
}

} // namespace

QList<CliCommand> mapCommands() {
    return {{QStringLiteral("maps"), mapsUsage,
             QStringLiteral("Downloads the maps of an eclipse into the map cache for use offline "
                            "(ECLIPSE: an id or a date), tells the cache's size in bytes, or "
                            "empties it."),
             mapsOptions, maps},
            {QStringLiteral("check-update"), checkUpdateUsage,
             QStringLiteral("Asks the maker's site whether a newer version is published."),
             checkUpdateOptions, checkUpdate}};
}
