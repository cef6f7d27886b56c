#include "app/state/text/AppLanguage.h"

#include "core/text/PreferredLanguages.h"

const QList<AppLanguage>& AppLanguage::allCases() {
    static const QList<AppLanguage> cases{english, spanish};
    return cases;
}

QString AppLanguage::rawText() const {
    return value_ == spanish ? QStringLiteral("Español") : QStringLiteral("English");
}

std::optional<AppLanguage> AppLanguage::fromRawText(const QString& text) {
    for (AppLanguage language : allCases()) {
        if (language.rawText() == text)
            return language;
    }
    return std::nullopt;
}

QString AppLanguage::localeIdentifier() const {
    return value_ == spanish ? QStringLiteral("es") : QStringLiteral("en");
}

QString AppLanguage::speechLanguageCode() const {
    return value_ == spanish ? QStringLiteral("es-ES") : QStringLiteral("en-US");
}

AppLanguage AppLanguage::systemPreferred() {
    return systemPreferred(PreferredLanguages::system());
}

AppLanguage AppLanguage::systemPreferred(const QStringList& preferredLanguages) {
    const QString first =
        preferredLanguages.isEmpty() ? QStringLiteral("en") : preferredLanguages.first().toLower();
    return first.startsWith(QLatin1String("es")) ? spanish : english;
}
