#pragma once

#include "app/sequence/SequencePlan.h"
#include "app/sequence/run/SequenceLog.h"
#include "app/state/text/AppLanguage.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class CameraRig;
class DelayedTask;
class ShiftedClock;
class SpeechSynthesizer;
struct CameraJobReport;

// One run of a planned sequence, on the countdown's clock: shots and state reads go to the
// cameras' workers, timed on the system clock the countdown is shifted from (a clock
// correction and a rehearsal move them with it); voice prompts are spoken like the warnings,
// timed to end on their moment. A command whose moment has passed is skipped and logged, never
// carried out late; nothing happens before start(). Main thread only.
class SequenceRun : public QObject {
    Q_OBJECT
  public:
    enum class Result { pending, ok, skipped, failed };
    struct CommandState {
        Result result = Result::pending;
        std::optional<Instant> sent; // on the machine's clock (corrected, not rehearsed)
        std::optional<Instant> acknowledged;
        QString camera;
        QString message;
    };
    struct Setup {
        std::vector<PlannedCommand> plan;
        ShiftedClock* clock = nullptr;
        CameraRig* cameras = nullptr;        // none: a dry run, every command at its instant
        SpeechSynthesizer* speech = nullptr; // none: prompts are only logged
        AppLanguage language = AppLanguage::english;
        QString logPath;        // empty: no log file
        bool rehearsal = false; // marks the log's lines
        QString downloadFolder; // empty: the pictures stay on the cards
    };
    // How late a command may still go out.
    static constexpr double lateToleranceSeconds = 0.05;

    explicit SequenceRun(Setup setup, QObject* parent = nullptr);
    ~SequenceRun() override;

    void start();
    // Skips whatever has not happened yet; the cameras stop at once.
    void stop();
    bool isRunning() const { return running_; }

    const std::vector<PlannedCommand>& plan() const { return setup_.plan; }
    const std::vector<CommandState>& states() const { return states_; }
    // The first command still to come.
    std::optional<std::size_t> nextCommand() const;
    // Names of the script that the only camera takes although it answers to another name.
    const QStringList& standIns() const { return standIns_; }
    // How many commands went wrong: failed, or skipped after the run began.
    int problemCount() const { return problems_; }

    // Times everything still to come afresh after the clock's correction or rehearsal shift
    // changed.
    void clockChanged();

  signals:
    void commandFinished(int index);
    void finished();

  private:
    void schedule();
    // Which camera takes each shot; true when that changed.
    bool routeCameras();
    void sendJobs();
    void onJobReported(int camera, const CameraJobReport& report);
    void sweep();
    void settle(std::size_t index, Result result, std::optional<Instant> sent,
                std::optional<Instant> acknowledged, const QString& camera, const QString& message);
    void finishIfDone();
    Instant machineTime(Instant onRunClock) const;
    Instant systemTime(Instant onRunClock) const;

    Setup setup_;
    std::vector<CommandState> states_;
    std::vector<std::unique_ptr<DelayedTask>> tasks_;
    // For each shot: the camera that takes it, once known.
    std::vector<std::optional<int>> cameraOf_;
    // A state read or the download goes to every camera and is done when all have answered.
    struct Fanout {
        std::set<int> answered;
        QStringList messages;
        Result worst = Result::ok;
        std::optional<Instant> sent;
        std::optional<Instant> acknowledged;
        void add(int camera, Result result, const QString& message);
    };
    std::map<std::size_t, Fanout> fanouts_; // by command
    std::optional<Fanout> download_;
    QStringList standIns_;
    SequenceLog log_;
    QTimer sweeper_;
    bool running_ = false;
    int problems_ = 0;
    double offsetSeconds_ = 0;
    Instant startedAt_;
};
