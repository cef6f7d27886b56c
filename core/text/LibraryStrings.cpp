#include "core/text/LibraryStrings.h"

#include "core/text/TextTables.h"

#include <QLocale>
#include <QRegularExpression>

namespace LibraryLanguage {

const QStringList& shipped() {
    static const QStringList languages{QStringLiteral("en"), QStringLiteral("es")};
    return languages;
}

namespace {
QString languageCodeOf(const QString& localeIdentifier) {
    const QLocale locale(localeIdentifier);
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return QStringLiteral("en");
    return QLocale::languageToCode(locale.language());
}

QString cutAtSeparator(const QString& entry) {
    QString lowered = entry.toLower();
    const qsizetype cut = lowered.indexOf(QRegularExpression(QStringLiteral("[-_]")));
    return cut < 0 ? lowered : lowered.left(cut);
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
    for (const QString& language : QLocale::system().uiLanguages()) {
        const QString code = cutAtSeparator(language);
        if (shipped().contains(code))
            result.append(language);
    }
    return result;
}

} // namespace LibraryLanguage

namespace LibraryStrings {

QString string(const QString& key, LibraryBundle bundle, const std::optional<QString>& forcing,
               const QStringList& hostLocalizations) {
    const QString language = LibraryLanguage::resolve(forcing, hostLocalizations);
    const QString set = bundle == LibraryBundle::Core ? QStringLiteral("core") : QStringLiteral("ui");
    const QString text = TextTables::lookup(set, language, key);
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
