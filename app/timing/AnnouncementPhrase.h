#pragma once

#include "app/eclipse/solver/Instant.h"
#include "app/state/text/AppLanguage.h"

#include <QString>
#include <functional>
#include <vector>

// One spoken warning: its text in a language, and how many seconds before the event it must
// have been spoken completely.
struct AnnouncementPhrase {
    int secondsBefore = 0;
    std::function<QString(AppLanguage)> resolve;
};

// One minute and ten seconds before the central phase begins, then five to one.
const std::vector<AnnouncementPhrase>& totalityBeginPhrases();
// Ten seconds before the central phase ends, then five to one.
const std::vector<AnnouncementPhrase>& totalityEndPhrases();

// One utterance, timed to finish by announcedInstant.
struct PlannedAnnouncement {
    QString text;
    QString languageCode; // "en-US" or "es-ES"
    Instant speakAt;
    Instant announcedInstant;

    bool operator==(const PlannedAnnouncement&) const = default;
};

// Plans phrases against an event at the assumed speaking rate: each starts early enough to be
// finished by its moment. Phrases whose start is not strictly after `now` are left out; a
// warning spoken late would be wrong, not merely late.
std::vector<PlannedAnnouncement> planAnnouncements(Instant event, AppLanguage language,
                                                   const std::vector<AnnouncementPhrase>& phrases,
                                                   Instant now, double wordsPerMinute);
