// The offline gazetteer's budgets: reading the shipped file under 300 ms, a reverse lookup under
// 1 ms, a name search under 30 ms, the suggestions for what is typed under 16 ms (a frame), and
// under 60 MB of resident memory for it.
#include "core/places/Gazetteer.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

const Gazetteer& gazetteer() {
    static const Gazetteer loaded = *Gazetteer::loadEmbedded();
    return loaded;
}

void GazetteerLoad(benchmark::State& state) {
    QFile file(QStringLiteral(":/gazetteer/places.dat"));
    file.open(QIODevice::ReadOnly);
    const QByteArray compressed = file.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(Gazetteer::fromCompressed(compressed));
    state.counters["places"] = double(gazetteer().size());
}
BENCHMARK(GazetteerLoad)->Unit(benchmark::kMillisecond);

// The two halves of a load: inflating the shipped file, then checking it and building the grid.
void GazetteerInflate(benchmark::State& state) {
    QFile file(QStringLiteral(":/gazetteer/places.dat"));
    file.open(QIODevice::ReadOnly);
    const QByteArray compressed = file.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(qUncompress(compressed));
}
BENCHMARK(GazetteerInflate)->Unit(benchmark::kMillisecond);

void GazetteerCheckAndIndex(benchmark::State& state) {
    QFile file(QStringLiteral(":/gazetteer/places.dat"));
    file.open(QIODevice::ReadOnly);
    const QByteArray data = qUncompress(file.readAll());
    for (auto _ : state)
        benchmark::DoNotOptimize(Gazetteer::fromData(data));
}
BENCHMARK(GazetteerCheckAndIndex)->Unit(benchmark::kMillisecond);

// Resident memory of the whole process before and after the first read of the gazetteer,
// measured in main() before any benchmark has run.
double residentBefore = 0;
double residentAfter = 0;

void GazetteerResidentMemory(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(residentAfter);
    state.counters["processMB"] = residentAfter;
    state.counters["gazetteerMB"] = residentAfter - residentBefore;
}
BENCHMARK(GazetteerResidentMemory)->Iterations(1);

// Near localities (a known place moved by up to 0.3°) and anywhere on Earth (mostly sea, where
// the search widens to 500 km before it gives up).
void ReverseLookup(benchmark::State& state) {
    const Gazetteer& places = gazetteer();
    std::mt19937 random(7);
    std::vector<GeoCoordinate> positions;
    for (int i = 0; i < 4096; ++i) {
        if (state.range(0) == 0) {
            const GazetteerEntry entry = places.entry(random() % places.size());
            std::uniform_real_distribution<double> jitter(-0.3, 0.3);
            positions.push_back({std::clamp(entry.latitude + jitter(random), -90.0, 90.0),
                                 entry.longitude + jitter(random)});
        } else {
            std::uniform_real_distribution<double> z(-1, 1), longitude(-180, 180);
            positions.push_back({std::asin(z(random)) * 180 / M_PI, longitude(random)});
        }
    }
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(places.placeAt(positions[i++ % positions.size()]));
}
BENCHMARK(ReverseLookup)->Arg(0)->Arg(1)->ArgNames({"anywhere"})->Unit(benchmark::kMicrosecond);

void ForwardSearch(benchmark::State& state) {
    const Gazetteer& places = gazetteer();
    const QString texts[] = {QStringLiteral("Moorhead, Minnesota"), QStringLiteral("Nueva York"),
                             QStringLiteral("san jose, costa rica"), QStringLiteral("Atlantis"),
                             QStringLiteral("Saint-Étienne, Francia")};
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(places.search(texts[i++ % std::size(texts)]));
}
BENCHMARK(ForwardSearch)->Unit(benchmark::kMicrosecond);

// What the location dialog offers as a person types: one letter (the widest prefix), a few, a
// whole name, a name with the start of its country.
void Suggestions(benchmark::State& state) {
    const Gazetteer& places = gazetteer();
    const QString texts[] = {QStringLiteral("s"), QStringLiteral("vall"),
                             QStringLiteral("Valladolid"), QStringLiteral("Valladolid, Sp")};
    const QString& text = texts[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(places.matches(text, Gazetteer::suggestionCount));
    state.SetLabel(text.toStdString());
}
BENCHMARK(Suggestions)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    residentBefore = residentMegabytes();
    gazetteer();
    residentAfter = residentMegabytes();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
