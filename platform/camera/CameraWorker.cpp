#include "platform/camera/CameraWorker.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::system_clock;
using SecondsD = std::chrono::duration<double>;

CameraInstant now() {
    return std::chrono::time_point_cast<SecondsD>(Clock::now());
}

std::string millisecondsText(SecondsD seconds) {
    return std::to_string(static_cast<long long>(seconds.count() * 1000 + 0.5)) + " ms";
}

std::string stateSummary(const CameraState& state) {
    std::string text;
    const auto add = [&text](const std::string& part) {
        if (part.empty())
            return;
        if (!text.empty())
            text += ", ";
        text += part;
    };
    add(state.batteryText.empty() ? std::string() : "battery " + state.batteryText);
    add(state.freeShots ? std::to_string(*state.freeShots) + " shots free" : std::string());
    add(state.shutter);
    add(state.aperture);
    add(state.iso.empty() ? std::string() : "ISO " + state.iso);
    return text;
}

// Worker threads still running, for waitForClosedCameras.
struct LiveThreads {
    std::mutex mutex;
    std::condition_variable ended;
    int count = 0;
};
LiveThreads& liveThreads() {
    static LiveThreads* threads = new LiveThreads; // outlives every thread, even at exit
    return *threads;
}

} // namespace

struct CameraWorker::Shared {
    Shared(std::string port, Opener opener, Listener listener, CameraWorkerOptions options)
        : port(std::move(port)), opener(std::move(opener)), listener(std::move(listener)),
          options(options) {}

    const std::string port;
    const Opener opener;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<CameraJob> jobs; // waiting, earliest first
    unsigned long generation = 0;
    bool stopping = false;
    // Held while the listener runs, so that the owner can take it away safely.
    std::mutex listenerMutex;
    Listener listener;
    const CameraWorkerOptions options;

    void report(const CameraJobReport& report) {
        std::lock_guard lock(listenerMutex);
        if (listener.report)
            listener.report(report);
    }
    void publish(const CameraStatus& status) {
        std::lock_guard lock(listenerMutex);
        if (listener.status)
            listener.status(status);
    }
};

namespace {

// The thread's own state: the open camera and what it knows about it.
class Runner {
  public:
    explicit Runner(std::shared_ptr<CameraWorker::Shared> shared) : shared_(std::move(shared)) {}

    void run() {
        while (!stopping()) {
            if (!device_ && !connect())
                continue;
            step();
        }
        device_.reset(); // closed on this thread, however long the camera takes
    }

  private:
    bool stopping() {
        std::lock_guard lock(shared_->mutex);
        return shared_->stopping;
    }

    // Waits until `deadline`, a change of the jobs or a stop; true when the deadline came.
    bool waitUntil(CameraInstant deadline, unsigned long generation) {
        std::unique_lock lock(shared_->mutex);
        return !shared_->changed.wait_until(
            lock, std::chrono::time_point_cast<Clock::duration>(deadline),
            [&] { return shared_->stopping || shared_->generation != generation; });
    }

    unsigned long generation() {
        std::lock_guard lock(shared_->mutex);
        return shared_->generation;
    }

    bool connect() {
        std::string error;
        device_ = shared_->opener(error);
        if (!device_) {
            status_ = CameraStatus{shared_->port, false,        status_.model,
                                   std::nullopt,  std::nullopt, error};
            shared_->publish(status_);
            skipPassed("the camera is not connected");
            // Looked for again every retry interval; new jobs do not hurry it.
            const CameraInstant retry = now() + shared_->options.retryInterval;
            while (!stopping() && now() < retry)
                waitUntil(retry, generation());
            return false;
        }
        status_.port = shared_->port;
        status_.connected = true;
        status_.model = device_->model();
        status_.message.clear();
        measureLatency();
        status_.state = device_->readState();
        shared_->publish(status_);
        return true;
    }

    void disconnect(const std::string& why) {
        device_.reset();
        applied_.reset();
        status_.connected = false;
        status_.message = why;
        shared_->publish(status_);
    }

    void measureLatency() {
        std::vector<double> trips;
        for (int i = 0; i < 3; ++i) {
            const CameraInstant start = now();
            if (!device_->ping().ok)
                break;
            trips.push_back((now() - start).count());
        }
        if (trips.empty())
            return;
        std::sort(trips.begin(), trips.end());
        status_.latencySeconds = std::clamp(trips[trips.size() / 2] / 2, 0.0, 1.0);
    }

    SecondsD latency() const { return SecondsD(status_.latencySeconds.value_or(0)); }

    // Reports every waiting job whose moment has gone by as skipped.
    void skipPassed(const std::string& why) {
        std::vector<CameraJob> passed;
        {
            std::lock_guard lock(shared_->mutex);
            const CameraInstant limit = now() - shared_->options.lateTolerance + latency();
            auto& jobs = shared_->jobs;
            const auto firstAhead =
                std::find_if(jobs.begin(), jobs.end(),
                             [&](const CameraJob& job) { return job.instant >= limit; });
            passed.assign(jobs.begin(), firstAhead);
            jobs.erase(jobs.begin(), firstAhead);
        }
        for (const CameraJob& job : passed)
            shared_->report({job.id, CameraJobResult::skipped, std::nullopt, std::nullopt, why});
    }

    void step() {
        skipPassed("its moment passed before the camera was ready");
        const unsigned long seen = generation();
        std::optional<CameraJob> next;
        {
            std::lock_guard lock(shared_->mutex);
            if (!shared_->jobs.empty())
                next = shared_->jobs.front();
        }
        if (!next) {
            if (waitUntil(now() + shared_->options.idleRefresh, seen))
                refreshState();
            return;
        }
        if (next->kind == CameraJob::Kind::shot && applied_ != next->exposure) {
            // The exposure goes to the camera now; only the shutter waits for its moment. What
            // the camera already has is not sent again, so a change of the job list just before
            // the moment costs nothing.
            const CameraOutcome set = checked(device_->applyExposure(next->exposure));
            if (set.lostConnection)
                return disconnect(set.message);
            if (!set.ok)
                return finish(*next, seen,
                              {next->id, CameraJobResult::failed, {}, {}, set.message});
            applied_ = next->exposure;
            exposureNote_ = set.message;
        }
        const std::string note =
            next->kind == CameraJob::Kind::shot ? exposureNote_ : std::string();
        const CameraInstant sendAt = next->instant - latency();
        if (!waitUntil(sendAt, seen))
            return; // stopped, or the jobs changed: think again
        const CameraInstant sent = now();
        if (sent > sendAt + shared_->options.lateTolerance) {
            return finish(*next, seen,
                          {next->id,
                           CameraJobResult::skipped,
                           {},
                           {},
                           "too late by " + millisecondsText(sent - sendAt)});
        }
        const CameraOutcome outcome = checked(carryOut(*next));
        CameraJobReport report{next->id, outcome.ok ? CameraJobResult::ok : CameraJobResult::failed,
                               sent, now(),
                               outcome.ok && outcome.message.empty() ? note : outcome.message};
        finish(*next, seen, report);
        if (outcome.lostConnection)
            disconnect(outcome.message);
    }

    CameraOutcome carryOut(const CameraJob& job) {
        switch (job.kind) {
        case CameraJob::Kind::shot: {
            CameraOutcome outcome = device_->trigger();
            if (outcome.ok) {
                for (CameraPicture& picture : device_->takeAddedFiles(0))
                    pictures_.push_back(std::move(picture));
            }
            return outcome;
        }
        case CameraJob::Kind::sync: {
            // Someone may have turned a dial since: the next shot sets its exposure afresh.
            applied_.reset();
            measureLatency();
            status_.state = device_->readState();
            if (!status_.state)
                return CameraOutcome::failure("the camera did not answer", true);
            shared_->publish(status_);
            return CameraOutcome::success(stateSummary(*status_.state) + ", latency " +
                                          millisecondsText(latency()));
        }
        case CameraJob::Kind::download: {
            std::error_code error;
            std::filesystem::create_directories(job.folder, error);
            if (error)
                return CameraOutcome::failure("cannot create " + job.folder + ": " +
                                              error.message());
            // A camera announces a picture once it is on the card, a moment after the shot.
            for (CameraPicture& picture : device_->takeAddedFiles(2000))
                pictures_.push_back(std::move(picture));
            int copied = 0;
            std::string problems;
            for (const CameraPicture& picture : pictures_) {
                const CameraOutcome outcome = device_->download(picture, job.folder);
                if (outcome.ok)
                    ++copied;
                else
                    problems = picture.name + ": " + outcome.message;
                if (outcome.lostConnection)
                    return outcome;
            }
            pictures_.clear();
            std::string message = std::to_string(copied) + " pictures copied to " + job.folder;
            if (!problems.empty())
                return CameraOutcome::failure(message + "; " + problems);
            return CameraOutcome::success(message);
        }
        }
        return CameraOutcome::failure("unknown job");
    }

    // A failure the camera explained keeps the connection; one it did not answer at all (a
    // closed socket reads as a plain error in libgphoto2) is found by asking once more.
    CameraOutcome checked(CameraOutcome outcome) {
        if (!outcome.ok && !outcome.lostConnection && !device_->ping().ok)
            outcome.lostConnection = true;
        return outcome;
    }

    // Takes the job off the list (unless the list was replaced meanwhile) and reports it.
    void finish(const CameraJob& job, unsigned long seen, const CameraJobReport& report) {
        {
            std::lock_guard lock(shared_->mutex);
            auto& jobs = shared_->jobs;
            if (shared_->generation == seen && !jobs.empty() && jobs.front().id == job.id)
                jobs.erase(jobs.begin());
            else
                std::erase_if(jobs, [&](const CameraJob& j) { return j.id == job.id; });
        }
        shared_->report(report);
    }

    void refreshState() {
        std::optional<CameraState> state = device_->readState();
        if (!state)
            return disconnect("the camera did not answer");
        status_.state = std::move(state);
        shared_->publish(status_);
    }

    std::shared_ptr<CameraWorker::Shared> shared_;
    std::unique_ptr<CameraDevice> device_;
    CameraStatus status_;
    std::vector<CameraPicture> pictures_;   // taken and not yet copied
    std::optional<CameraExposure> applied_; // what the camera was last set to, this connection
    std::string exposureNote_;              // what setting it said (a lens without aperture)
};

} // namespace

CameraWorker::CameraWorker(std::string port, Opener opener, Listener listener,
                           CameraWorkerOptions options)
    : shared_(std::make_shared<Shared>(std::move(port), std::move(opener), std::move(listener),
                                       options)) {
    LiveThreads& live = liveThreads();
    {
        std::lock_guard lock(live.mutex);
        ++live.count;
    }
    std::thread([shared = shared_, &live] {
        Runner(shared).run();
        std::lock_guard lock(live.mutex);
        --live.count;
        live.ended.notify_all();
    }).detach();
}

bool CameraWorker::waitForClosedCameras(std::chrono::duration<double> limit) {
    LiveThreads& live = liveThreads();
    std::unique_lock lock(live.mutex);
    return live.ended.wait_for(lock, limit, [&] { return live.count == 0; });
}

CameraWorker::~CameraWorker() {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        shared_->jobs.clear();
    }
    shared_->changed.notify_all();
    // Waits for a listener call under way, then silences the thread for good.
    std::lock_guard lock(shared_->listenerMutex);
    shared_->listener = {};
}

void CameraWorker::setJobs(std::vector<CameraJob> jobs) {
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const CameraJob& a, const CameraJob& b) { return a.instant < b.instant; });
    {
        std::lock_guard lock(shared_->mutex);
        shared_->jobs = std::move(jobs);
        ++shared_->generation;
    }
    shared_->changed.notify_all();
}

const std::string& CameraWorker::port() const {
    return shared_->port;
}
