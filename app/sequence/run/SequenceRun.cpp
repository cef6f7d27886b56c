/*
 * Carries a planned sequence from start to finish, settling each command once as ok, skipped or
 * failed. Voice prompts and dry runs are timed on this thread by schedule; shots and syncs go to
 * camera workers through sendJobs and return through onJobReported, while sweep settles those no
 * camera can take. All these paths meet in settle, which records, logs and signals the outcome and
 * then asks finishIfDone whether the run is over. A download from the cameras may follow the last
 * command before finished is emitted.
 */
#include "app/sequence/run/SequenceRun.h"

#include "app/sequence/CameraRouting.h"
#include "app/sequence/run/CameraRig.h"
#include "app/sequence/run/SequenceTexts.h"
#include "app/timing/AnnouncementPhrase.h"
#include "app/timing/EclipseAnnouncer.h"
#include "app/timing/ShiftedClock.h"
#include "platform/speech/SpeechSynthesizer.h"

#include <algorithm>

namespace {

// settle compares messages with this text to leave such skips out of the problem count, so start
// must pass this very constant.
const QString beforeStart = QStringLiteral("before the run began");
// Job ids of commands are plan indexes from 0 up, so a negative id cannot clash with them.
constexpr int downloadJob = -1;

QString resultName(SequenceRun::Result result) {
    switch (result) {
    case SequenceRun::Result::ok:
        return QStringLiteral("ok");
    case SequenceRun::Result::skipped:
        return QStringLiteral("skipped");
    case SequenceRun::Result::failed:
        return QStringLiteral("failed");
    case SequenceRun::Result::pending:
        break;
    }
    return QStringLiteral("pending");
}

SequenceRun::Result fromJob(CameraJobResult result) {
    switch (result) {
    case CameraJobResult::ok:
        return SequenceRun::Result::ok;
    case CameraJobResult::skipped:
        return SequenceRun::Result::skipped;
    case CameraJobResult::failed:
        break;
    }
    return SequenceRun::Result::failed;
}

// Shots go to the one camera routed to them, syncs to all cameras of the rig.
bool needsCamera(const PlannedCommand& command) {
    return command.takesPicture() || command.kind == ScriptCommandKind::syncCameras;
}

// A worker's instant (system clock) on the machine's corrected clock.
std::optional<Instant> fromCamera(const std::optional<CameraInstant>& instant, double correction) {
    if (!instant)
        return std::nullopt;
    return Instant(instant->time_since_epoch()) + Seconds(correction);
}

} // namespace

// The later initialisers read setup_, so it has to be declared before them. states_ and cameraOf_
// run parallel to the plan and share its indexes.
SequenceRun::SequenceRun(Setup setup, QObject* parent)
    : QObject(parent), setup_(std::move(setup)), states_(setup_.plan.size()),
      cameraOf_(setup_.plan.size()), log_(setup_.logPath) {
    sweeper_.setInterval(1000);
    sweeper_.setTimerType(Qt::CoarseTimer);
    connect(&sweeper_, &QTimer::timeout, this, &SequenceRun::sweep);
    if (setup_.cameras) {
        connect(setup_.cameras, &CameraRig::jobReported, this, &SequenceRun::onJobReported);
        // A camera that answers for the first time may take names nobody took so far.
        connect(setup_.cameras, &CameraRig::statusChanged, this, [this] {
            // routeCameras returns true when an assignment changed, so a mere battery update does
            // not send the jobs again.
            if (running_ && routeCameras())
                sendJobs();
        });
    }
}

SequenceRun::~SequenceRun() {
    if (running_)
        stop();
}

// Takes out the rehearsal shift: with a shift of 3600 s, 10000 on the run clock becomes 6400.
// Logged times use this clock.
Instant SequenceRun::machineTime(Instant onRunClock) const {
    return onRunClock - Seconds(setup_.clock->rehearsalShift());
}

// Takes out the whole offset, giving the system clock that the workers time their jobs by.
Instant SequenceRun::systemTime(Instant onRunClock) const {
    return onRunClock - Seconds(setup_.clock->offset());
}

std::optional<std::size_t> SequenceRun::nextCommand() const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].result == Result::pending)
            return i;
    }
    return std::nullopt;
}

// Does nothing while already running or without a clock. Routing has to come before sendJobs,
// which reads cameraOf_.
void SequenceRun::start() {
    if (running_ || !setup_.clock)
        return;
    running_ = true;
    startedAt_ = setup_.clock->now();
    offsetSeconds_ = setup_.clock->offset().count();
    for (std::size_t i = 0; i < setup_.plan.size(); ++i) {
        // Starting at 100, a command at 99 is skipped while one at exactly 100 stays pending.
        if (setup_.plan[i].instant < startedAt_)
            settle(i, Result::skipped, {}, {}, {}, beforeStart);
    }
    schedule();
    if (setup_.cameras) {
        routeCameras();
        sendJobs();
    }
    sweeper_.start();
    // With an empty plan settle is never called, so this check ends the run.
    finishIfDone();
}

void SequenceRun::stop() {
    if (!running_)
        return;
    // Cleared first, so that the settle calls below do not end the run through finishIfDone;
    // finished is emitted once, at the end. Reports still on their way find no pending command and
    // no download, and are ignored.
    running_ = false;
    sweeper_.stop();
    tasks_.clear();
    download_.reset();
    if (setup_.cameras)
        setup_.cameras->clearJobs();
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].result == Result::pending)
            settle(i, Result::skipped, {}, {}, {}, QStringLiteral("the run was stopped"));
    }
    emit finished();
}

void SequenceRun::clockChanged() {
    // Pending times are derived from the offset, so an unchanged one needs no new timers or jobs.
    if (!running_ || setup_.clock->offset().count() == offsetSeconds_)
        return;
    offsetSeconds_ = setup_.clock->offset().count();
    schedule();
    sendJobs();
}

// The commands this thread carries out itself: voice prompts, and everything in a dry run.
void SequenceRun::schedule() {
    // Rebuilt from the pending commands at each call; tasks left from before would fire at the old
    // offset.
    tasks_.clear();
    ShiftedClock& clock = *setup_.clock;
    const Instant now = clock.now();
    const AppLanguage language = setup_.language;
    for (std::size_t i = 0; i < setup_.plan.size(); ++i) {
        const PlannedCommand& command = setup_.plan[i];
        if (states_[i].result != Result::pending)
            continue;
        if (command.kind == ScriptCommandKind::voicePrompt) {
            // Planned exactly as a warning would be: its last sound on the command's moment.
            const AnnouncementPhrase phrase{0, [voice = command.voice](AppLanguage language) {
                                                return SequenceTexts::spokenPrompt(
                                                    voice, language.localeIdentifier());
                                            }};
            SpeechSynthesizer* speech = setup_.speech;
            const std::vector<PlannedAnnouncement> planned = planAnnouncements(
                command.instant, language, {phrase}, now, EclipseAnnouncer::estimatedWordsPerMinute,
                [speech](const QString& text, const QString& code) {
                    return speech ? speech->audibleSeconds(text, code) : std::nullopt;
                });
            // One phrase goes in, and front() relies on at least one announcement coming back.
            const PlannedAnnouncement& announcement = planned.front();
            // The start lies ahead of the command's moment by the length of the speech: a 3 s
            // prompt for 100 has to begin near 97, so at 98 it is skipped rather than cut short.
            if (announcement.speakAt <= now) {
                settle(i, Result::skipped, {}, {}, {},
                       QStringLiteral("too late to be spoken in full"));
                continue;
            }
            // The announcement is captured by value, since the planned list is gone when the task
            // runs.
            tasks_.push_back(clock.runAt(announcement.speakAt, [this, i, announcement] {
                const Instant at = setup_.clock->now();
                // A task may fire late, for instance after the machine was busy, and a cue spoken
                // well after its time would mislead.
                if (at > announcement.speakAt + Seconds(lateToleranceSeconds)) {
                    settle(i, Result::skipped, {}, {}, {}, QStringLiteral("too late to speak"));
                    return;
                }
                if (setup_.speech)
                    setup_.speech->speak(announcement.text, announcement.languageCode);
                // The camera name stays empty, which keeps prompts from counting as pictures in
                // finishIfDone.
                settle(i, Result::ok, machineTime(at), {}, {},
                       QStringLiteral("“%1”").arg(announcement.text));
            }));
        } else if (!setup_.cameras) {
            // Without a rig, commands other than prompts are just marked ok at their time. With
            // one, nothing is scheduled here, as the workers keep the time.
            tasks_.push_back(clock.runAt(command.instant, [this, i] {
                const Instant at = setup_.clock->now();
                const bool late = at > setup_.plan[i].instant + Seconds(lateToleranceSeconds);
                if (late)
                    settle(i, Result::skipped, {}, {}, {}, QStringLiteral("too late"));
                else
                    settle(i, Result::ok, machineTime(at), {}, {}, QStringLiteral("dry run"));
            }));
        }
    }
}

// Assigns a camera to each shot and tells whether anything changed. Names are gathered once each
// in order of first use, and routing.cameraOf runs parallel to them: shots for A, B, A give names
// A, B, and the first and third shot both take entry 0.
bool SequenceRun::routeCameras() {
    const std::vector<std::optional<int>> before = cameraOf_;
    CameraRig& rig = *setup_.cameras;
    std::vector<RoutedCamera> cameras;
    for (int c = 0; c < rig.count(); ++c)
        cameras.push_back({rig.camera(c).alias.toStdString(), rig.status(c).model});
    std::vector<std::string> names;
    for (const PlannedCommand& command : setup_.plan) {
        if (command.takesPicture() &&
            std::find(names.begin(), names.end(), command.camera) == names.end())
            names.push_back(command.camera);
    }
    // The leading colons pick the free function; without them the member of the same name would be
    // found.
    const CameraRouting routing = ::routeCameras(names, cameras);
    standIns_.clear();
    for (const std::string& name : routing.standIns)
        standIns_ << QString::fromStdString(name);
    for (std::size_t i = 0; i < setup_.plan.size(); ++i) {
        const PlannedCommand& command = setup_.plan[i];
        if (!command.takesPicture())
            continue;
        // The search cannot miss, since names was filled from these same commands.
        const auto name = std::find(names.begin(), names.end(), command.camera) - names.begin();
        const std::optional<std::size_t> camera = routing.cameraOf[std::size_t(name)];
        cameraOf_[i] = camera ? std::optional<int>(int(*camera)) : std::nullopt;
    }
    return cameraOf_ != before;
}

void SequenceRun::sendJobs() {
    // Once the download has been handed out, no command jobs may follow it.
    if (!setup_.cameras || !running_ || download_)
        return;
    CameraRig& rig = *setup_.cameras;
    for (int c = 0; c < rig.count(); ++c) {
        std::vector<CameraJob> jobs;
        for (std::size_t i = 0; i < setup_.plan.size(); ++i) {
            const PlannedCommand& command = setup_.plan[i];
            if (states_[i].result != Result::pending || !needsCamera(command))
                continue;
            const bool sync = command.kind == ScriptCommandKind::syncCameras;
            // A sync is not sent again to a camera that has answered it, so resending after a
            // clock change asks just the others. A shot with no camera compares unequal to each
            // index and goes to nobody; sweep settles it later.
            if (sync ? fanouts_[i].answered.contains(c) : cameraOf_[i] != c)
                continue;
            CameraJob job;
            // onJobReported uses the id as the index of the command.
            job.id = static_cast<int>(i);
            job.kind = sync ? CameraJob::Kind::sync : CameraJob::Kind::shot;
            job.instant = CameraInstant(systemTime(command.instant).time_since_epoch());
            job.exposure = {command.exposure.shutterSeconds, command.exposure.fNumber,
                            command.exposure.iso};
            jobs.push_back(job);
        }
        // Sent even when empty, so that a camera whose shots were routed elsewhere is told so.
        rig.setJobs(c, std::move(jobs));
    }
}

// Keeps the worst outcome, failed over skipped over ok: the answers ok, failed, skipped leave
// failed, because a skip replaces ok alone.
void SequenceRun::Fanout::add(int camera, Result result, const QString& message) {
    answered.insert(camera);
    messages << message;
    if (result == Result::failed || (result == Result::skipped && worst == Result::ok))
        worst = result;
}

// Settles a shot on its one report, but a sync or the download when as many cameras have answered
// as the rig lists. Times arrive on the system clock and are corrected to the machine's clock for
// the log.
void SequenceRun::onJobReported(int camera, const CameraJobReport& report) {
    CameraRig& rig = *setup_.cameras;
    const QString name = rig.displayName(camera);
    const double correction = setup_.clock->correction().count();
    const std::optional<Instant> sent = fromCamera(report.sent, correction);
    const std::optional<Instant> acknowledged = fromCamera(report.acknowledged, correction);
    const Result result = fromJob(report.result);
    const QString message = QString::fromStdString(report.message);

    if (report.id == downloadJob) {
        // No download is open, for instance after stop, so the report is dropped.
        if (!download_)
            return;
        log_.append({0, QStringLiteral("download"), name, machineTime(setup_.clock->now()), sent,
                     acknowledged, resultName(result), message, setup_.rehearsal});
        download_->add(camera, result, message);
        if (int(download_->answered.size()) >= rig.count()) {
            // Both are reset before the signal, so a slot of finished sees a run that has ended.
            download_.reset();
            running_ = false;
            sweeper_.stop();
            emit finished();
        }
        return;
    }
    if (report.id < 0 || std::size_t(report.id) >= states_.size())
        return;
    const std::size_t i = std::size_t(report.id);
    // The first outcome stands; a report for a command already settled would otherwise log and
    // count it twice.
    if (states_[i].result != Result::pending)
        return;
    if (setup_.plan[i].kind != ScriptCommandKind::syncCameras) {
        settle(i, result, sent, acknowledged, name, message);
        return;
    }
    Fanout& fanout = fanouts_[i];
    fanout.add(camera, result, QStringLiteral("%1: %2").arg(name, message));
    // Holds the first sent time that any camera reports.
    if (!fanout.sent)
        fanout.sent = sent;
    fanout.acknowledged = acknowledged;
    // With three cameras the first two answers are just collected, and the third settles the
    // command with all messages joined.
    if (int(fanout.answered.size()) >= rig.count())
        settle(i, fanout.worst, fanout.sent, fanout.acknowledged, {},
               fanout.messages.join(QStringLiteral("; ")));
}

// Commands that no camera can take get no report, and would stay pending and keep the run open.
// This settles them once they are overdue; until then a camera may still connect and take them.
void SequenceRun::sweep() {
    if (!running_)
        return;
    const Instant now = setup_.clock->now();
    const int cameras = setup_.cameras ? setup_.cameras->count() : 0;
    for (std::size_t i = 0; i < setup_.plan.size(); ++i) {
        const PlannedCommand& command = setup_.plan[i];
        if (states_[i].result != Result::pending || !setup_.cameras || !needsCamera(command))
            continue;
        if (command.instant + Seconds(lateToleranceSeconds) >= now)
            break; // the plan is in time order
        // A shot that has a camera is left pending however late it is, because its worker will
        // report it.
        if (command.kind == ScriptCommandKind::syncCameras ? cameras == 0 : !cameraOf_[i]) {
            settle(i, Result::skipped, {}, {}, {},
                   command.kind == ScriptCommandKind::syncCameras
                       ? QStringLiteral("no camera")
                       : QStringLiteral("no camera named “%1”")
                             .arg(QString::fromStdString(command.camera)));
        }
    }
}

// The state is stored before the signal so that slots can read it, and finishIfDone comes last so
// that the final commandFinished precedes finished.
void SequenceRun::settle(std::size_t index, Result result, std::optional<Instant> sent,
                         std::optional<Instant> acknowledged, const QString& camera,
                         const QString& message) {
    CommandState& state = states_[index];
    state.result = result;
    state.sent = sent;
    state.acknowledged = acknowledged;
    state.camera = camera;
    state.message = message;
    if (result == Result::failed || (result == Result::skipped && message != beforeStart))
        ++problems_;

    const PlannedCommand& command = setup_.plan[index];
    SequenceLogEntry entry;
    entry.line = command.line;
    // The length is passed along, so the name needs no terminating zero.
    entry.command = QString::fromLatin1(commandName(command.kind).data(),
                                        qsizetype(commandName(command.kind).size()));
    entry.camera = camera;
    entry.planned = machineTime(command.instant);
    entry.sent = sent;
    entry.acknowledged = acknowledged;
    entry.result = resultName(result);
    entry.message = message;
    entry.rehearsal = setup_.rehearsal;
    log_.append(entry);
    emit commandFinished(static_cast<int>(index));
    finishIfDone();
}

// Ends the run when nothing is pending, or starts the download first; running_ then stays true
// until onJobReported has the last answer.
void SequenceRun::finishIfDone() {
    if (!running_ || download_ || nextCommand())
        return;
    CameraRig* rig = setup_.cameras;
    // Just shots are settled with a camera name; syncs, prompts and dry runs leave it empty and do
    // not call for a download.
    const bool tookPictures = std::any_of(states_.begin(), states_.end(), [](const auto& s) {
        return s.result == Result::ok && !s.camera.isEmpty();
    });
    if (rig && rig->count() > 0 && !setup_.downloadFolder.isEmpty() && tookPictures) {
        // After the last command, once: every camera copies what it took.
        download_ = Fanout{};
        const CameraInstant now(systemTime(setup_.clock->now()).time_since_epoch());
        for (int c = 0; c < rig->count(); ++c)
            rig->setJobs(c, {CameraJob{downloadJob,
                                       CameraJob::Kind::download,
                                       now,
                                       {},
                                       setup_.downloadFolder.toStdString()}});
        // Emptied so that the download cannot start a second time; the jobs hold their own copy of
        // the path.
        setup_.downloadFolder.clear();
        return;
    }
    running_ = false;
    sweeper_.stop();
    emit finished();
}
