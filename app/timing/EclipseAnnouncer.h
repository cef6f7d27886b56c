#pragma once

#include "app/timing/AnnouncementPhrase.h"

#include <QObject>
#include <memory>
#include <vector>

class Clock;
class DelayedTask;
class SpeechSynthesizer;

// Speaks the warnings before the central phase begins and ends. Each utterance is a delayed
// task timed to finish speaking at its moment; every replanning starts by cancelling them all.
// Main thread only.
class EclipseAnnouncer : public QObject {
    Q_OBJECT
public:
    static constexpr double estimatedWordsPerMinute = 155.0;

    EclipseAnnouncer(Clock& clock, std::unique_ptr<SpeechSynthesizer> synthesizer,
                     QObject* parent = nullptr);
    ~EclipseAnnouncer() override;

    // Plans the phrases against the event and schedules those whose start is still ahead and
    // that have not run since the last cancelAll.
    void schedule(Instant event, AppLanguage language, const std::vector<AnnouncementPhrase>& phrases);

    // Cancels every scheduled task and silences speech at once, mid-word.
    void cancelAll();
    // Cancels the tasks that have not run and leaves speech alone: a phrase being spoken ends,
    // and the phrases already run stay planned, so that scheduling again skips them instead of
    // saying them twice.
    void cancelPending();

    // What was scheduled since the last cancelAll, in order, including tasks that already ran.
    const std::vector<PlannedAnnouncement>& scheduledAnnouncements() const { return planned_; }
    // How many scheduled tasks have neither run nor been cancelled.
    int pendingTaskCount() const;

    SpeechSynthesizer& synthesizer() { return *synthesizer_; }

private:
    void speak(const PlannedAnnouncement& announcement);

    Clock& clock_;
    std::unique_ptr<SpeechSynthesizer> synthesizer_;
    std::vector<std::unique_ptr<DelayedTask>> scheduledWorkItems_;
    std::vector<PlannedAnnouncement> planned_;
};
