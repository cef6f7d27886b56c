#include "app/timing/AnnouncementPhrase.h"

#include "app/state/text/Localized.h"

#include <QStringList>

namespace {

AnnouncementPhrase keyPhrase(int secondsBefore, const QString& key) {
    return {secondsBefore,
            [key](AppLanguage language) { return localized(key, language.localeIdentifier()); }};
}

// A numeral reads the same in every language.
AnnouncementPhrase numeralPhrase(int secondsBefore) {
    return {secondsBefore, [secondsBefore](AppLanguage) { return QString::number(secondsBefore); }};
}

std::vector<AnnouncementPhrase> withFinalCount(std::vector<AnnouncementPhrase> phrases) {
    for (int n = 5; n >= 1; --n)
        phrases.push_back(numeralPhrase(n));
    return phrases;
}

int wordCount(const QString& text) {
    return static_cast<int>(text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
}

} // namespace

const std::vector<AnnouncementPhrase>& totalityBeginPhrases() {
    static const std::vector<AnnouncementPhrase> phrases =
        withFinalCount({keyPhrase(60, QStringLiteral("announcer.totalityBegin.60s")),
                        keyPhrase(10, QStringLiteral("announcer.totalityBegin.10s"))});
    return phrases;
}

const std::vector<AnnouncementPhrase>& totalityEndPhrases() {
    static const std::vector<AnnouncementPhrase> phrases =
        withFinalCount({keyPhrase(10, QStringLiteral("announcer.totalityEnd.10s"))});
    return phrases;
}

std::vector<PlannedAnnouncement> planAnnouncements(Instant event, AppLanguage language,
                                                   const std::vector<AnnouncementPhrase>& phrases,
                                                   Instant now, double wordsPerMinute) {
    const QString languageCode = language.speechLanguageCode();
    std::vector<PlannedAnnouncement> planned;
    for (const AnnouncementPhrase& phrase : phrases) {
        const QString text = phrase.resolve(language);
        const Instant announcedInstant = event - Seconds(phrase.secondsBefore);
        const Instant speakAt = announcedInstant - Seconds(wordCount(text) / wordsPerMinute * 60.0);
        if (speakAt > now)
            planned.push_back({text, languageCode, speakAt, announcedInstant});
    }
    return planned;
}
