#include "app/timing/Clock.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// A Qt timer measures elapsed time, not the wall clock, and takes at most ~24 days. Waiting in
// legs of at most an hour and re-reading the wall clock before each leg keeps a task that is
// planned days ahead (or survives a suspend or a clock correction) on its wall-clock instant.
constexpr double maximumLegSeconds = 3600.0;

class TimerTask final : public DelayedTask {
public:
    TimerTask(const Clock& clock, Instant at, std::function<void()> task)
        : clock_(clock), at_(at), task_(std::move(task)) {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { onTimeout(); });
        armNextLeg();
    }

    void cancel() override {
        timer_.stop();
        task_ = nullptr;
    }
    bool isPending() const override { return static_cast<bool>(task_); }

private:
    void armNextLeg() {
        const double remaining = (at_ - clock_.now()).count();
        const double leg = std::clamp(remaining, 0.0, maximumLegSeconds);
        timer_.start(static_cast<int>(std::ceil(leg * 1000.0)));
    }

    void onTimeout() {
        if (clock_.now() < at_) {
            armNextLeg();
            return;
        }
        // The task may destroy this object (an announcer cancelling its own list), so it runs
        // from a local copy and nothing touches members afterwards.
        std::function<void()> task = std::move(task_);
        task_ = nullptr;
        if (task)
            task();
    }

    const Clock& clock_;
    Instant at_;
    std::function<void()> task_;
    QTimer timer_;
};

SystemClock& systemClock() {
    static SystemClock clock;
    return clock;
}

Clock* replacement = nullptr;

} // namespace

Instant SystemClock::now() const {
    return std::chrono::time_point_cast<Seconds>(std::chrono::system_clock::now());
}

std::unique_ptr<DelayedTask> SystemClock::runAt(Instant at, std::function<void()> task) {
    return std::make_unique<TimerTask>(*this, at, std::move(task));
}

Clock& Clock::standard() { return replacement ? *replacement : systemClock(); }

void Clock::setStandard(Clock* clock) { replacement = clock; }
