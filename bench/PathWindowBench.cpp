// The path window's map at 1000 x 700: the first drawing (path, base map, contours, marks,
// labels and place names) and a redraw while the map is dragged. With --save-images DIR,
// writes the pictures of docs/ (the opening view from Luxor for 2027-08-02, the opening
// close-up from Chicago for 2024-04-08 in light and dark, the whole Earth for 2024-04-08) and
// stops.
#include "app/eclipse/EclipseCatalogFile.h"
#include "app/windows/EclipsePathView.h"
#include "bench/BenchEclipse.h"
#include "core/places/SharedGazetteer.h"
#include "ui/AppearanceSetting.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstring>

namespace {

ManualLocation chicago() {
    ManualLocation place;
    place.name = QStringLiteral("Chicago, Illinois, United States");
    place.latitude = 41.8781;
    place.longitude = -87.6298;
    place.elevationMeters = 181;
    return place;
}

const QTimeZone chicagoZone("America/Chicago");

// The window sets the observer first, then the eclipse: the opening view knows the observer.
void open(EclipsePathView& view, const EclipseElements& eclipse, const ManualLocation& observer,
          const QTimeZone& zone) {
    view.resize(1000, 700);
    view.setObserver(observer, zone);
    view.setEclipse(eclipse);
}

void firstDraw(benchmark::State& state) {
    QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        EclipsePathView view;
        open(view, april2024(), chicago(), chicagoZone);
        view.render(&image);
    }
}

// The heaviest view: the whole Earth, with every curve, contour and the most place names.
void firstDrawWholeEarth(benchmark::State& state) {
    QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        EclipsePathView view;
        open(view, april2024(), chicago(), chicagoZone);
        view.showWholeEarth();
        view.render(&image);
    }
}

void redrawWhilePanning(benchmark::State& state) {
    QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
    EclipsePathView view;
    open(view, april2024(), chicago(), chicagoZone);
    view.render(&image);
    QPointF at(500, 350);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    int step = 0;
    for (auto _ : state) {
        at += QPointF((step++ % 40) < 20 ? 3 : -3, 1);
        QMouseEvent move(QEvent::MouseMove, at, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &move);
        view.render(&image);
    }
}

void saveImages(const QString& directory) {
    const auto catalog = std::get<std::vector<EclipseElements>>(EclipseCatalogFile::loadBuiltIn());
    const auto luxorEclipse = std::find_if(catalog.begin(), catalog.end(),
                                           [](const auto& e) { return e.id == "SE2027Aug02T"; });
    ManualLocation luxor;
    luxor.name = QStringLiteral("Luxor, Egypt");
    luxor.latitude = 25.6872;
    luxor.longitude = 32.6396;
    luxor.elevationMeters = 89;
    // Each eclipse's view is remembered: the close-ups first, then the whole Earth.
    for (const bool dark : {true, false}) {
        QApplication::setPalette(dark ? Appearance::darkPalette() : QPalette());
        EclipsePathView view;
        view.setPalette(QApplication::palette());
        open(view, april2024(), chicago(), chicagoZone);
        view.grab().save(directory + QStringLiteral("/path-window-closeup%1.png")
                                         .arg(dark ? QStringLiteral("-dark") : QString()));
    }
    EclipsePathView earth;
    open(earth, april2024(), chicago(), chicagoZone);
    earth.showWholeEarth();
    earth.grab().save(directory + QStringLiteral("/path-window-earth.png"));
    EclipsePathView opening;
    open(opening, *luxorEclipse, luxor, QTimeZone("Africa/Cairo"));
    opening.grab().save(directory + QStringLiteral("/path-window-luxor.png"));
}

} // namespace

BENCHMARK(firstDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(firstDrawWholeEarth)->Unit(benchmark::kMillisecond);
BENCHMARK(redrawWhilePanning)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    SharedGazetteer::wait(); // place names from the first drawing on, as once the file is read
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--save-images") == 0) {
            saveImages(QString::fromLocal8Bit(argv[i + 1]));
            return 0;
        }
    }
    {
        // The very first drawing also indexes the gazetteer's places, once per run.
        QImage image(1000, 700, QImage::Format_ARGB32_Premultiplied);
        const std::clock_t start = std::clock();
        EclipsePathView view;
        open(view, april2024(), chicago(), chicagoZone);
        view.render(&image);
        std::printf("PathWindowBench: first drawing after start-up %.0f ms of CPU\n",
                    double(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
