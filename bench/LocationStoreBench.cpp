// Start-up with a legacy favourites list from an earlier version: the store reads it, merges it
// into the recents and trims them. Earlier versions kept any number of favourites; 100 000 must
// migrate within a second.
#include "app/location/LocationStore.h"
#include "platform/settings/ValueSettingsStore.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// `count` distinct places on a grid, every tenth one repeating an earlier place.
QByteArray favoritesJson(int count) {
    QList<ManualLocation> favorites;
    favorites.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int place = i % 10 == 9 ? i / 2 : i;
        favorites.append({QStringLiteral("Favourite %1").arg(i), -80 + (place % 1600) * 0.1,
                          -170 + (place / 1600) * 0.1, double(i % 3000)});
    }
    return *ManualLocation::listToJson(favorites);
}

void LegacyFavoritesMigration(benchmark::State& state) {
    const QByteArray json = favoritesJson(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        MemorySettingsStore settings;
        settings.setData(LocationStore::favoriteLocationsKey, json);
        state.ResumeTiming();
        LocationStore store(settings);
        benchmark::DoNotOptimize(store.recentLocations().size());
    }
    state.counters["favourites"] = double(state.range(0));
}
BENCHMARK(LegacyFavoritesMigration)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
