#include "app/timing/CountdownEngine.h"

#include "app/timing/Clock.h"

CountdownEngine::CountdownEngine(Clock& clock, QObject* parent)
    : QObject(parent), clock_(clock), now_(clock.now()) {
    timer_.setTimerType(Qt::CoarseTimer);
    timer_.setInterval(tickMilliseconds);
    // The timer is a member: it dies with the engine, so no firing can outlive it.
    connect(&timer_, &QTimer::timeout, this, &CountdownEngine::tick);
    timer_.start();
}

void CountdownEngine::tick() {
    now_ = clock_.now();
    emit nowChanged(now_);
}
