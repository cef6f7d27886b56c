// What the eclipse picker solves when the place changes: the visibility of every entry of the
// built-in catalog at one place (one local-circumstances solve each). It runs on a change of
// place or catalog, never on the clock's tick; the goal is well under a millisecond.
#include "app/eclipse/EclipseCatalogFile.h"
#include "app/eclipse/EclipseVisibility.h"

#include <benchmark/benchmark.h>

namespace {

void visibilityOfEveryEntry(benchmark::State& state) {
    static const auto catalog =
        std::get<std::vector<EclipseElements>>(EclipseCatalogFile::loadBuiltIn());
    // Luxor, Madrid, Sydney: a total, a partial and an unseen eclipse among them.
    const double places[][3] = {
        {25.6872, 32.6396, 89}, {40.4168, -3.7038, 657}, {-33.8688, 151.2093, 58}};
    const auto& place = places[state.range(0)];
    const Instant now = instantFromSecondsSince1970(1767225600); // 2026-01-01
    for (auto _ : state) {
        for (const EclipseElements& eclipse : catalog)
            benchmark::DoNotOptimize(eclipseVisibility(eclipse, place[0], place[1], place[2], now));
    }
    state.counters["entries"] = double(catalog.size());
}
BENCHMARK(visibilityOfEveryEntry)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
