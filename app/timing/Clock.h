#pragma once

#include "app/eclipse/solver/Instant.h"

#include <functional>
#include <memory>

// A task that runs once, later, on the main thread. Destroying the handle cancels it; a task
// that has already run is unaffected by either.
class DelayedTask {
public:
    virtual ~DelayedTask() = default;
    virtual void cancel() = 0;
    // True until the task has run or been cancelled.
    virtual bool isPending() const = 0;
};

// The one place where timing code learns the time and waits. The application uses
// SystemClock; tests use FakeClock, which moves time forward without sleeping.
class Clock {
public:
    virtual ~Clock() = default;

    virtual Instant now() const = 0;

    // Runs task on the main thread once the clock reads `at` or later. An instant already past
    // runs at the next turn of the event loop (SystemClock) or the next advance (FakeClock).
    virtual std::unique_ptr<DelayedTask> runAt(Instant at, std::function<void()> task) = 0;

    // The process-wide clock; a SystemClock unless replaced.
    static Clock& standard();
    // Replaces what standard() hands out (nullptr restores the system clock). Tests and tools.
    static void setStandard(Clock* clock);
};

// Wall-clock time from the system, waits through Qt timers on the main thread.
class SystemClock final : public Clock {
public:
    Instant now() const override;
    std::unique_ptr<DelayedTask> runAt(Instant at, std::function<void()> task) override;
};
