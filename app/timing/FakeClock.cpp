#include "app/timing/FakeClock.h"

struct FakeClock::Entry {
    std::function<void()> task;
};

namespace {

class FakeTask final : public DelayedTask {
public:
    explicit FakeTask(std::shared_ptr<FakeClock::Entry> entry) : entry_(std::move(entry)) {}
    ~FakeTask() override { cancel(); }
    void cancel() override { entry_->task = nullptr; }
    bool isPending() const override { return static_cast<bool>(entry_->task); }

private:
    std::shared_ptr<FakeClock::Entry> entry_;
};

} // namespace

FakeClock::FakeClock(Instant start) : now_(start) {}

FakeClock::~FakeClock() = default;

std::unique_ptr<DelayedTask> FakeClock::runAt(Instant at, std::function<void()> task) {
    auto entry = std::make_shared<Entry>(Entry{std::move(task)});
    queue_.emplace(at, entry);
    return std::make_unique<FakeTask>(entry);
}

void FakeClock::advance(Seconds by) { setNow(now_ + by); }

void FakeClock::setNow(Instant to) {
    // A task may schedule or cancel others, so the queue is re-read after every run.
    while (!queue_.empty() && queue_.begin()->first <= to) {
        auto first = queue_.begin();
        std::shared_ptr<Entry> entry = first->second;
        if (first->first > now_)
            now_ = first->first;
        queue_.erase(first);
        std::function<void()> task = std::move(entry->task);
        entry->task = nullptr;
        if (task)
            task();
    }
    now_ = to;
}

std::vector<Instant> FakeClock::pendingInstants() const {
    std::vector<Instant> instants;
    for (const auto& [at, entry] : queue_) {
        if (entry->task)
            instants.push_back(at);
    }
    return instants;
}
