#include "core/version/TamberlynSite.h"

#include "BuildInfo.h"
#include "platform/settings/SettingsStore.h"

namespace TamberlynSite {

namespace {
QUrl relative(const QString& path) { return QUrl(root().toString() + path); }
} // namespace

QString identifier(App app) {
    switch (app) {
    case App::marrowby:
        return QStringLiteral("marrowby");
    case App::corvexa:
        return QStringLiteral("corvexa");
    case App::pennacott:
        return QStringLiteral("pennacott");
    }
    return {};
}

std::optional<App> appFromIdentifier(const QString& text) {
    for (App app : {App::marrowby, App::corvexa, App::pennacott}) {
        if (identifier(app) == text)
            return app;
    }
    return std::nullopt;
}

QUrl root() {
    if (const auto override = SettingsStore::standard().string(rootOverrideKey)) {
        const QUrl url(*override, QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty())
            return url;
    }
    return QUrl(QStringLiteral(CORVEXA_SITE_ROOT));
}

QUrl group() { return relative(QStringLiteral("index.html")); }

QUrl homepage(App app) { return relative(identifier(app) + QStringLiteral("/index.html")); }

QUrl downloadPage(App app) {
    return relative(identifier(app) + QStringLiteral("/index.html#download"));
}

QUrl versionFile(App app) { return relative(identifier(app) + QStringLiteral("/version.txt")); }

bool isSiteAddress(const QUrl& address) { return isSiteAddress(address, root()); }

bool isSiteAddress(const QUrl& address, const QUrl& siteRoot) {
    // Decoded paths, so that an encoded "%2e%2e" counts as the ".." it stands for.
    const QString path = address.path(QUrl::FullyDecoded);
    return address.isValid() && address.scheme() == QLatin1String("https") &&
           address.host() == siteRoot.host() &&
           path.startsWith(siteRoot.path(QUrl::FullyDecoded)) &&
           !path.contains(QLatin1String(".."));
}

} // namespace TamberlynSite
