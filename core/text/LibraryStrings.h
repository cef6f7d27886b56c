#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The text tables of the two shared libraries. A locale is given by its identifier ("es",
// "es_MX", "en-GB", ...); a missing table or key yields the key itself. A library whose tables
// are not linked in at all stops the program at its first lookup ("unable to find bundle named
// TamberlynLib_TamberlynUI"): that is a broken build, not a missing translation.
enum class LibraryBundle { Core, UI };

namespace LibraryLanguage {
// The languages the libraries carry tables for, in order.
const QStringList& shipped();
// Which table to use: the forced locale's language when shipped (else "en"); without a forced
// locale the first host localization whose language is shipped; "en" otherwise.
QString resolve(const std::optional<QString>& forcing, const QStringList& hostLocalizations);
// The application's preferred localizations: PreferredLanguages::system() filtered to the
// languages the application has tables for, most preferred first.
QStringList hostLocalizations();
} // namespace LibraryLanguage

namespace LibraryStrings {
// Core library text in the core library's tables.
QString string(const QString& key, const std::optional<QString>& forcing = std::nullopt);
// Text of the given library's tables.
QString string(const QString& key, LibraryBundle bundle, const std::optional<QString>& forcing,
               const QStringList& hostLocalizations);
// UI library text, with the host localizations read now.
QString uiString(const QString& key, const std::optional<QString>& forcing = std::nullopt);
} // namespace LibraryStrings

namespace LibraryInfo {
inline const QString name = QStringLiteral("TamberlynLib");
inline const QString version = QStringLiteral("1.0");
inline const QString build = QStringLiteral("13");
// "about.libraryVersion" filled with name, version and build.
QString aboutLine(const std::optional<QString>& locale = std::nullopt);
} // namespace LibraryInfo
