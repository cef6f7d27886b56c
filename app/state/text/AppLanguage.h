#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One of the two interface languages. Never stored: it is always derived from the user's
// LanguageOverride.
class AppLanguage {
  public:
    enum Value { english, spanish };

    constexpr AppLanguage(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    // english, spanish.
    static const QList<AppLanguage>& allCases();
    // "English" or "Español"; only an exact match converts back.
    QString rawText() const;
    static std::optional<AppLanguage> fromRawText(const QString& text);

    // "en" or "es": the interface locale identifier, and the name of its text tables.
    QString localeIdentifier() const;
    // "en-US" or "es-ES": the voice language of the spoken warnings.
    QString speechLanguageCode() const;

    // Follows the first of the user's preferred languages: Spanish when it begins with "es" in
    // any letter case (es-MX, ES-419), English otherwise and when the list is empty.
    static AppLanguage systemPreferred();
    static AppLanguage systemPreferred(const QStringList& preferredLanguages);

  private:
    Value value_;
};
