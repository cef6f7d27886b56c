#include "app/timing/Clock.h"
#include "app/timing/CountdownEngine.h"
#include "app/timing/FakeClock.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(FakeClock, RunsDueTasksInOrderAtTheirInstants) {
    FakeClock clock;
    const Instant start = clock.now();
    std::vector<double> ranAt;
    auto record = [&] { ranAt.push_back((clock.now() - start).count()); };
    auto late = clock.runAt(start + Seconds(5), record);
    auto early = clock.runAt(start + Seconds(2), record);
    auto cancelled = clock.runAt(start + Seconds(3), record);
    cancelled->cancel();
    {
        auto dropped = clock.runAt(start + Seconds(4), record); // handle destroyed: cancelled
    }
    clock.advance(Seconds(10));
    EXPECT_EQ(ranAt, (std::vector<double>{2.0, 5.0}));
    EXPECT_EQ((clock.now() - start).count(), 10.0);
    EXPECT_FALSE(early->isPending());
}

TEST(FakeClock, TaskMayScheduleAnotherDueInTheSameAdvance) {
    FakeClock clock;
    std::unique_ptr<DelayedTask> second;
    int runs = 0;
    auto first = clock.runAt(clock.now() + Seconds(1), [&] {
        ++runs;
        second = clock.runAt(clock.now() + Seconds(1), [&] { ++runs; });
    });
    clock.advance(Seconds(3));
    EXPECT_EQ(runs, 2);
}

TEST(SystemClock, RunsTaskOnTheEventLoopAndCancelStopsIt) {
    SystemClock clock;
    bool ran = false;
    bool cancelledRan = false;
    auto task = clock.runAt(clock.now() + Seconds(0.02), [&] { ran = true; });
    auto cancelled = clock.runAt(clock.now() + Seconds(0.01), [&] { cancelledRan = true; });
    cancelled->cancel();
    EXPECT_TRUE(task->isPending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 2000));
    EXPECT_FALSE(cancelledRan);
    EXPECT_FALSE(task->isPending());
}

TEST(SystemClock, PastInstantRunsAtNextTurnOfTheLoop) {
    SystemClock clock;
    bool ran = false;
    auto task = clock.runAt(clock.now() - Seconds(100), [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 1000));
}

TEST(CountdownEngine, TicksEveryTenthOnACoarseTimerFromTheClock) {
    FakeClock clock;
    auto engine = std::make_unique<CountdownEngine>(clock);
    EXPECT_EQ(engine->now(), clock.now());
    EXPECT_TRUE(engine->timer().isActive());
    EXPECT_EQ(engine->timer().interval(), 100);
    EXPECT_EQ(engine->timer().timerType(), Qt::CoarseTimer);

    QSignalSpy spy(engine.get(), &CountdownEngine::nowChanged);
    clock.advance(Seconds(2.5));
    ASSERT_TRUE(spy.wait(1000)); // the real timer fires and reads the fake clock
    EXPECT_EQ(engine->now(), clock.now());
}
