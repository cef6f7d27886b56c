#include "app/timing/EclipseAnnouncer.h"

#include "app/timing/Clock.h"
#include "platform/speech/SpeechSynthesizer.h"

#include <QPointer>
#include <algorithm>

EclipseAnnouncer::EclipseAnnouncer(Clock& clock, std::unique_ptr<SpeechSynthesizer> synthesizer,
                                   QObject* parent)
    : QObject(parent), clock_(clock), synthesizer_(std::move(synthesizer)) {}

EclipseAnnouncer::~EclipseAnnouncer() = default;

void EclipseAnnouncer::schedule(Instant event, AppLanguage language,
                                const std::vector<AnnouncementPhrase>& phrases) {
    const std::vector<PlannedAnnouncement> planned =
        planAnnouncements(event, language, phrases, clock_.now(), estimatedWordsPerMinute,
                          [this](const QString& text, const QString& languageCode) {
                              return synthesizer_->audibleSeconds(text, languageCode);
                          });
    for (const PlannedAnnouncement& announcement : planned) {
        const bool alreadyRun =
            std::any_of(planned_.begin(), planned_.end(), [&](const PlannedAnnouncement& done) {
                return done.text == announcement.text &&
                       done.announcedInstant == announcement.announcedInstant;
            });
        if (alreadyRun)
            continue;
        // The task holds the announcer weakly: one that outlives it does nothing.
        scheduledWorkItems_.push_back(
            clock_.runAt(announcement.speakAt, [self = QPointer(this), announcement] {
                if (self)
                    self->speak(announcement);
            }));
        planned_.push_back(announcement);
    }
}

void EclipseAnnouncer::cancelAll() {
    for (const auto& task : scheduledWorkItems_)
        task->cancel();
    scheduledWorkItems_.clear();
    planned_.clear();
    synthesizer_->stopSpeaking();
}

void EclipseAnnouncer::cancelPending() {
    // Tasks and plans were appended together, one for one.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < scheduledWorkItems_.size(); ++i) {
        if (scheduledWorkItems_[i]->isPending()) {
            scheduledWorkItems_[i]->cancel();
            continue;
        }
        scheduledWorkItems_[kept] = std::move(scheduledWorkItems_[i]);
        planned_[kept] = planned_[i];
        ++kept;
    }
    scheduledWorkItems_.resize(kept);
    planned_.resize(kept);
}

int EclipseAnnouncer::pendingTaskCount() const {
    return static_cast<int>(std::count_if(scheduledWorkItems_.begin(), scheduledWorkItems_.end(),
                                          [](const auto& task) { return task->isPending(); }));
}

void EclipseAnnouncer::speak(const PlannedAnnouncement& announcement) {
    // A task that runs after its moment (a stalled loop, a suspended machine) stays silent.
    if (clock_.now() > announcement.announcedInstant)
        return;
    synthesizer_->speak(announcement.text, announcement.languageCode);
}
