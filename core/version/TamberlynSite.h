#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The maker's web site: one root address whose path ends in "/tamberlyn/", and a folder per
// product under it.
namespace TamberlynSite {

// The maker's products that have pages on the site, in the site's order.
enum class App { marrowby, corvexa, pennacott };

// The product's folder name in the site's paths ("corvexa").
QString identifier(App app);
// Exact match of an identifier only.
std::optional<App> appFromIdentifier(const QString& identifier);

// The settings key whose text, when it is an absolute address, replaces the built-in root, so
// that tests and staging servers can stand in for the real site.
inline const QString rootOverrideKey = QStringLiteral("siteRootOverride");

// The built-in root (the build's CORVEXA_SITE_ROOT) unless the standard settings store holds an
// override.
QUrl root();

QUrl group();
QUrl homepage(App app);
QUrl downloadPage(App app);
QUrl versionFile(App app);

// Whether an address may be offered as a download: https, on the root's host, under the root's
// path, with no ".." anywhere in its path.
bool isSiteAddress(const QUrl& address);
bool isSiteAddress(const QUrl& address, const QUrl& siteRoot);

} // namespace TamberlynSite
