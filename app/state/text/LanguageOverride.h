#pragma once

#include "app/state/text/AppLanguage.h"

#include <QList>
#include <QString>
#include <optional>

class SettingsStore;

// The user's choice of interface language: follow the system, or force English or Spanish.
// Stored under "languageOverride" as its raw text.
class LanguageOverride {
  public:
    enum Value { automatic, english, spanish };

    constexpr LanguageOverride(Value value) : value_(value) {}
    constexpr operator Value() const { return value_; }

    // automatic, english, spanish: the order the settings picker shows.
    static const QList<LanguageOverride>& allCases();
    // "Automatic", "English" or "Español"; also the picker labels' keys in the application table.
    QString rawText() const;
    // Only "English" and "Español" force a language; any other text, and no text at all, reads
    // as automatic, so a damaged value falls back to following the system.
    static LanguageOverride fromStoredText(const std::optional<QString>& text);

    static LanguageOverride read(const SettingsStore& store);
    void write(SettingsStore& store) const;

    // Evaluated afresh on each call: with automatic, a change of the system's language list
    // shows at the next redraw.
    AppLanguage effectiveLanguage() const;
    AppLanguage effectiveLanguage(const QStringList& preferredLanguages) const;
    // The interface locale's identifier, exactly "en" or "es"; pass it to localized() and to
    // every library component.
    QString interfaceLocale() const;
    QString interfaceLocale(const QStringList& preferredLanguages) const;

  private:
    Value value_;
};
