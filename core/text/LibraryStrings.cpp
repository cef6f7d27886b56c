#include "core/text/LibraryStrings.h"

#include "core/text/PreferredLanguages.h"
#include "core/text/TextTables.h"

#include <QLocale>
#include <cstdio>
#include <cstdlib>

namespace LibraryLanguage {

const QStringList& shipped() {
    static const QStringList languages{QStringLiteral("en"), QStringLiteral("es")};
    return languages;
}

namespace {
// The language code of a locale identifier as QLocale reads it: "es" for es, es_MX and es-419.
// Identifiers QLocale cannot read (the empty text, "C", "Base") have no language.
QString languageCodeOf(const QString& localeIdentifier) {
    const QLocale::Language language = QLocale(localeIdentifier).language();
    if (language == QLocale::C || language == QLocale::AnyLanguage)
        return QStringLiteral("en");
    return QLocale::languageToCode(language);
}

QString cutAtSeparator(const QString& entry) {
    const QString lowered = entry.toLower();
    for (qsizetype i = 0; i < lowered.size(); ++i) {
        if (lowered[i] == u'-' || lowered[i] == u'_')
            return lowered.left(i);
    }
    return lowered;
}
} // namespace

QString resolve(const std::optional<QString>& forcing, const QStringList& hostLocalizations) {
    if (forcing) {
        const QString code = languageCodeOf(*forcing);
        return shipped().contains(code) ? code : QStringLiteral("en");
    }
    for (const QString& entry : hostLocalizations) {
        const QString code = cutAtSeparator(entry);
        if (shipped().contains(code))
            return code;
    }
    return QStringLiteral("en");
}

QStringList hostLocalizations() {
    QStringList result;
    for (const QString& language : PreferredLanguages::system()) {
        if (shipped().contains(cutAtSeparator(language)))
            result.append(language);
    }
    return result;
}

} // namespace LibraryLanguage

namespace LibraryStrings {

namespace {
QString setOf(LibraryBundle bundle) {
    return bundle == LibraryBundle::Core ? QStringLiteral("core") : QStringLiteral("ui");
}

// A library without its tables is a broken installation: it could show no text at all.
void requireTables(LibraryBundle bundle) {
    static const bool coreFound = TextTables::hasSet(QStringLiteral("core"));
    static const bool uiFound = TextTables::hasSet(QStringLiteral("ui"));
    if (bundle == LibraryBundle::Core ? coreFound : uiFound)
        return;
    std::fprintf(stderr, "unable to find bundle named TamberlynLib_%s\n",
                 bundle == LibraryBundle::Core ? "TamberlynCore" : "TamberlynUI");
    std::abort();
}
} // namespace

QString string(const QString& key, LibraryBundle bundle, const std::optional<QString>& forcing,
               const QStringList& hostLocalizations) {
    requireTables(bundle);
    const QString language = LibraryLanguage::resolve(forcing, hostLocalizations);
    const QString text = TextTables::lookup(setOf(bundle), language, key);
    return text.isNull() ? key : text;
}

QString string(const QString& key, const std::optional<QString>& forcing) {
    return string(key, LibraryBundle::Core, forcing, LibraryLanguage::hostLocalizations());
}

QString uiString(const QString& key, const std::optional<QString>& forcing) {
    return string(key, LibraryBundle::UI, forcing, LibraryLanguage::hostLocalizations());
}

} // namespace LibraryStrings

namespace LibraryInfo {

QString aboutLine(const std::optional<QString>& locale) {
    return LibraryStrings::string(QStringLiteral("about.libraryVersion"), locale)
        .arg(name, version, build);
}

} // namespace LibraryInfo
