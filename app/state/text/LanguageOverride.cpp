#include "app/state/text/LanguageOverride.h"

#include "app/state/SettingsKeys.h"
#include "core/text/PreferredLanguages.h"
#include "platform/settings/SettingsStore.h"

const QList<LanguageOverride>& LanguageOverride::allCases() {
    static const QList<LanguageOverride> cases{automatic, english, spanish};
    return cases;
}

QString LanguageOverride::rawText() const {
    switch (value_) {
    case english:
        return AppLanguage(AppLanguage::english).rawText();
    case spanish:
        return AppLanguage(AppLanguage::spanish).rawText();
    case automatic:
        break;
    }
    return QStringLiteral("Automatic");
}

LanguageOverride LanguageOverride::fromStoredText(const std::optional<QString>& text) {
    if (text == LanguageOverride(english).rawText())
        return english;
    if (text == LanguageOverride(spanish).rawText())
        return spanish;
    return automatic;
}

LanguageOverride LanguageOverride::read(const SettingsStore& store) {
    return fromStoredText(store.string(SettingsKeys::languageOverride));
}

void LanguageOverride::write(SettingsStore& store) const {
    store.setString(SettingsKeys::languageOverride, rawText());
}

AppLanguage LanguageOverride::effectiveLanguage() const {
    return effectiveLanguage(PreferredLanguages::system());
}

AppLanguage LanguageOverride::effectiveLanguage(const QStringList& preferredLanguages) const {
    switch (value_) {
    case english:
        return AppLanguage::english;
    case spanish:
        return AppLanguage::spanish;
    case automatic:
        break;
    }
    return AppLanguage::systemPreferred(preferredLanguages);
}

QString LanguageOverride::interfaceLocale() const {
    return effectiveLanguage().localeIdentifier();
}

QString LanguageOverride::interfaceLocale(const QStringList& preferredLanguages) const {
    return effectiveLanguage(preferredLanguages).localeIdentifier();
}
