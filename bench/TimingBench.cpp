// The countdown's per-tick work and the warning planner, in isolation.
#include "app/location/LocationStore.h"
#include "app/state/CorvexaViewModel.h"
#include "app/timing/CountdownEngine.h"
#include "app/timing/EclipseAnnouncer.h"
#include "app/timing/FakeClock.h"
#include "app/timing/TimeTexts.h"
#include "platform/settings/ValueSettingsStore.h"
#include "platform/speech/RecordingSpeechSynthesizer.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

const Instant eclipse = instantFromSecondsSince1970(1712600835.3);

void BM_durationText(benchmark::State& state) {
    double remaining = 93784.56;
    for (auto _ : state) {
        benchmark::DoNotOptimize(durationText(remaining));
        remaining -= 0.1;
    }
}
BENCHMARK(BM_durationText);

void BM_timeText(benchmark::State& state) {
    const QTimeZone zone("America/Chicago");
    for (auto _ : state)
        benchmark::DoNotOptimize(timeText(eclipse, zone));
}
BENCHMARK(BM_timeText);

// One tick as the terminal countdown runs it: publish now, then six rows each rewrite their
// running countdown (the clock times of the targets do not change between ticks).
void BM_tickWithSixRows(benchmark::State& state) {
    FakeClock clock(eclipse - Seconds(3600));
    CountdownEngine engine(clock);
    QString rows[6];
    QObject::connect(&engine, &CountdownEngine::nowChanged, [&rows](Instant now) {
        for (int i = 0; i < 6; ++i)
            rows[i] = durationText((eclipse + Seconds(i * 40.0) - now).count());
    });
    for (auto _ : state) {
        clock.advance(Seconds(0.1));
        engine.tick();
    }
    benchmark::DoNotOptimize(rows);
}
BENCHMARK(BM_tickWithSixRows);

void BM_planTotality(benchmark::State& state) {
    const Instant now = eclipse - Seconds(120);
    for (auto _ : state) {
        auto begin = planAnnouncements(eclipse, AppLanguage::english, totalityBeginPhrases(), now,
                                       155);
        auto end = planAnnouncements(eclipse + Seconds(240), AppLanguage::english,
                                     totalityEndPhrases(), now, 155);
        benchmark::DoNotOptimize(begin);
        benchmark::DoNotOptimize(end);
    }
}
BENCHMARK(BM_planTotality);

// What every replanning costs the announcer: cancel everything, schedule both phrase lists.
void BM_replanWithSystemTimers(benchmark::State& state) {
    SystemClock clock;
    EclipseAnnouncer announcer(clock, std::make_unique<RecordingSpeechSynthesizer>());
    const Instant c2 = clock.now() + Seconds(3600);
    for (auto _ : state) {
        announcer.cancelAll();
        announcer.schedule(c2, AppLanguage::spanish, totalityBeginPhrases());
        announcer.schedule(c2 + Seconds(240), AppLanguage::spanish, totalityEndPhrases());
    }
}
BENCHMARK(BM_replanWithSystemTimers);

// What a change of place or eclipse costs the view model: solve, publish, replan (Dallas sees
// totality, so both warning lists are scheduled on real timers).
void BM_recomputeAndReplan(benchmark::State& state) {
    MemorySettingsStore settings;
    settings.setString("selectedEclipseID", "SE2024Apr08T");
    settings.setString("languageOverride", "English");
    FakeClock clock(eclipse - Seconds(7200));
    CorvexaViewModel::Environment environment;
    environment.settings = &settings;
    environment.clock = &clock;
    environment.synthesizer = std::make_unique<RecordingSpeechSynthesizer>();
    CorvexaViewModel model(std::move(environment));
    model.locationStore().setLocation({"Dallas", 32.7767, -96.797, 139});
    for (auto _ : state)
        model.recompute();
    if (model.announcer().scheduledAnnouncements().size() != 13)
        state.SkipWithError("Dallas should get 13 warnings");
}
BENCHMARK(BM_recomputeAndReplan);

void BM_simulateTestEclipse(benchmark::State& state) {
    MemorySettingsStore settings;
    FakeClock clock(eclipse);
    CorvexaViewModel::Environment environment;
    environment.settings = &settings;
    environment.clock = &clock;
    environment.synthesizer = std::make_unique<RecordingSpeechSynthesizer>();
    CorvexaViewModel model(std::move(environment));
    for (auto _ : state)
        model.simulateTestEclipse();
}
BENCHMARK(BM_simulateTestEclipse);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
