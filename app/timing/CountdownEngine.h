#pragma once

#include "app/eclipse/solver/Instant.h"

#include <QObject>
#include <QTimer>

class Clock;

// The one shared clock of every countdown: republishes the current time ten times a second.
// A QTimer keeps firing while menus are open or windows are resized, because Qt delivers timer
// events from the nested loops of menus and drags as well. The coarse timer type lets the
// system coalesce the wake-ups (5% of 100 ms), so the ticking costs next to nothing.
class CountdownEngine : public QObject {
    Q_OBJECT
public:
    static constexpr int tickMilliseconds = 100;

    // Starts ticking at once; destroying the engine stops the timer.
    explicit CountdownEngine(Clock& clock, QObject* parent = nullptr);

    Instant now() const { return now_; }
    const QTimer& timer() const { return timer_; }

    // Reads the clock and publishes the time; the timer calls it, tests may too.
    void tick();

signals:
    void nowChanged(Instant now);

private:
    Clock& clock_;
    Instant now_;
    QTimer timer_;
};
