#pragma once

#include "app/timing/Clock.h"

#include <map>
#include <memory>

// A clock for tests: time stands still until advance() or setNow() moves it, and delayed tasks
// run inside those calls, in order of their instants, each seeing now() equal to its instant.
class FakeClock final : public Clock {
public:
    explicit FakeClock(Instant start = instantFromSecondsSince1970(1'700'000'000.0));
    ~FakeClock() override;

    Instant now() const override { return now_; }
    std::unique_ptr<DelayedTask> runAt(Instant at, std::function<void()> task) override;

    void advance(Seconds by);
    // Moves to `to` (also backwards, like a corrected system clock), first running every task
    // due by then.
    void setNow(Instant to);

    // Moves time without running anything, as a suspended machine or a stalled event loop
    // does: tasks already due then run late, at the next advance, seeing the later now().
    void jump(Seconds by) { now_ += by; }

    // Instants of the tasks still waiting, earliest first.
    std::vector<Instant> pendingInstants() const;

    struct Entry;

private:
    Instant now_;
    // Entries are shared with their handles, so that a handle outliving the clock stays safe.
    std::multimap<Instant, std::shared_ptr<Entry>> queue_;
};
