// The path window's map: what it tells a screen reader, zooming about the pointer, picking a
// place with the mouse and the keyboard, and naming the picked place.
#include "app/windows/EclipsePathView.h"
#include "app/windows/EclipsePathWindow.h"
#include "app/windows/PathExport.h"
#include "core/places/SharedGazetteer.h"
#include "tests/support/BuiltInEclipse.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QRectF>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const EclipseElements& eclipse(const std::string& id) {
    return builtInEclipse(id);
}

ManualLocation chicago() {
    ManualLocation place;
    place.name = QStringLiteral("Chicago");
    place.latitude = 41.8781;
    place.longitude = -87.6298;
    return place;
}

} // namespace

TEST(EclipsePathView, screenReadersHearWhatIsDrawnInEitherLanguage) {
    EclipsePathView view;
    view.resize(1000, 700);
    view.setEclipse(eclipse("SE2024Apr08T"));
    view.setObserver(chicago());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    // Qt owns this interface, so it is not deleted here. The same pointer is asked again after the
    // language switch below, which shows that the name and description follow the view's current
    // state.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Total solar eclipse of 2024-04-08");
    const QString description = accessible->text(QAccessible::Description);
    EXPECT_TRUE(description.contains("The central path runs from")) << description.toStdString();
    EXPECT_TRUE(description.contains("Your place: Chicago (41.9°N 87.6°W)."));
    // The distance may be any whole number, but the direction is fixed: the path lies south-east
    // of Chicago.
    EXPECT_TRUE(description.contains(QRegularExpression("Totality \\d+ km SE \\(")))
        << description.toStdString();

    view.setLocale(QStringLiteral("es"));
    EXPECT_EQ(accessible->text(QAccessible::Name), "Eclipse solar total del 2024-04-08");
    EXPECT_TRUE(accessible->text(QAccessible::Description).contains("Totalidad a "));

    // This view is neither shown nor given an observer, so the description has to work without a
    // window or a place.
    EclipsePathView partial;
    partial.setEclipse(eclipse("SE2025Mar29P"));
    EXPECT_TRUE(partial.description().contains("there is no central path"));
}

TEST(EclipsePathView, zoomKeepsThePlaceUnderThePointerAndKeysMoveAndPick) {
    EclipsePathView view;
    view.resize(1000, 700);
    view.setEclipse(eclipse("SE2024Apr08T"));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    const QPointF pointer(700, 250);
    const QPointF before = view.placeAt(pointer);
    const double scale = view.pixelsPerDegree();
    // An angle delta of 360 is three wheel notches of 120 each. The pixel delta is left empty, so
    // the zoom has to come from the angle alone.
    QWheelEvent wheel(pointer, view.mapToGlobal(pointer), QPoint(), QPoint(0, 360), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &wheel);
    // Each notch multiplies the scale by 1.25, so three make it about 1.95 times as large.
    EXPECT_NEAR(view.pixelsPerDegree(), scale * std::pow(1.25, 3), 1e-9);
    // The same pixel is converted back at the new scale. If the zoom worked about the centre
    // instead, this place would have moved, as (700, 250) is off centre.
    const QPointF after = view.placeAt(pointer);
    EXPECT_NEAR(after.x(), before.x(), 1e-6);
    EXPECT_NEAR(after.y(), before.y(), 1e-6);

    // Down to a few kilometres across, and no further.
    for (int i = 0; i < 80; ++i)
        QTest::keyClick(&view, Qt::Key_Plus);
    // The view is 1000 pixels wide and a degree of latitude is about 111.2 km. Staying between 0.5
    // and 5 km across means a scale between 22,240 and 222,400 pixels per degree.
    const double acrossKm = 1000 / view.pixelsPerDegree() * 111.2;
    EXPECT_LT(acrossKm, 5);
    EXPECT_GT(acrossKm, 0.5);
    // The whole Earth fills the width once: one copy of the world, never two side by side.
    QTest::keyClick(&view, Qt::Key_0);
    // 1000 pixels over 360 degrees is about 2.78 pixels per degree. This is also the lower limit:
    // the five Minus keys below must leave it unchanged.
    EXPECT_NEAR(view.pixelsPerDegree(), 1000 / 360.0, 1e-9);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(&view, Qt::Key_Minus);
    EXPECT_NEAR(view.pixelsPerDegree(), 1000 / 360.0, 1e-9);

    const QPointF centre = view.centre();
    QTest::keyClick(&view, Qt::Key_Right);
    // Only the direction is checked, not the length of a step: east is a growing longitude.
    EXPECT_GT(view.centre().x(), centre.x());

    // An optional tells "never called" apart from a picked place whose coordinates happen to be 0,
    // 0.
    std::optional<QPointF> picked;
    // The callback passes latitude first, while the view's points hold longitude as x and latitude
    // as y, hence the swap.
    view.onPlacePicked = [&](double latitude, double longitude) {
        picked = QPointF(longitude, latitude);
    };
    QTest::keyClick(&view, Qt::Key_Return);
    ASSERT_TRUE(picked);
    EXPECT_NEAR(picked->x(), view.centre().x(), 1e-9);
    // Emptied so that the double click has to report a place itself and can't pass on what the
    // Return key left.
    picked.reset();
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(500, 350));
    ASSERT_TRUE(picked);
    EXPECT_NEAR(picked->x(), view.placeAt(QPointF(500, 350)).x(), 1e-9);
}

// The answers come through callbacks, so both lookups are started first and then awaited together,
// in whichever order they finish.
TEST(EclipsePathWindow, aPickedPlaceIsNamedAfterTheLocalityWithin50KmElseItsCoordinates) {
    std::optional<ManualLocation> dallas;
    std::optional<ManualLocation> ocean;
    QObject context;
    EclipsePathWindow::pickLocation(32.78, -96.80, &context,
                                    [&](const ManualLocation& l) { dallas = l; });
    EclipsePathWindow::pickLocation(-30.0, -120.0, &context,
                                    [&](const ManualLocation& l) { ocean = l; });
    QTRY_VERIFY_WITH_TIMEOUT(dallas && ocean, 20000);
    EXPECT_TRUE(dallas->name.startsWith("Dallas")) << dallas->name.toStdString();
    // Only the name comes from the locality; the coordinates stay exactly those picked.
    EXPECT_DOUBLE_EQ(dallas->latitude, 32.78);
    // With no locality near, the name is made of the coordinates: four decimals, with S and W in
    // place of the minus signs.
    EXPECT_EQ(ocean->name, "30.0000°S, 120.0000°W");
}

// File ▸ Export Path… and Export Nearest Totality…: the files the window writes carry the
// names of the interface language; the nearest totality is there only for a central eclipse.
TEST(EclipsePathWindow, exportsThePathAndTheNearestTotalityInTheInterfaceLanguage) {
    // The window is never shown: setContent alone has to prepare the actions, the path and the
    // nearest point used below.
    EclipsePathWindow window;
    window.setContent(eclipse("SE2024Apr08T"), chicago(), QStringLiteral("es"));
    EXPECT_EQ(window.exportPathAction()->text(), QString::fromUtf8("Exportar trayectoria…"));
    EXPECT_TRUE(window.exportNearestAction()->isEnabled());

    QTemporaryDir dir;
    // Reads the file afresh at each call. One that could not be opened gives an empty text, so the
    // contains checks fail.
    const auto read = [](const QString& path) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    };
    const QString kml = dir.filePath("path.kml");
    // writePath returns an error text on failure and nothing on success, so false means that the
    // file was written.
    EXPECT_FALSE(PathExport::writePath(kml, PathExport::PathFormat::kml, eclipse("SE2024Apr08T"),
                                       window.view()->path(), QStringLiteral("es")));
    EXPECT_TRUE(read(kml).contains("<name>Eclipse solar total del 2024-04-08</name>"));
    EXPECT_TRUE(read(kml).contains(QString::fromUtf8("<name>Límite norte de la franja central")));
    const QString geoJson = dir.filePath("path.geojson");
    EXPECT_FALSE(PathExport::writePath(geoJson, PathExport::PathFormat::geoJson,
                                       eclipse("SE2024Apr08T"), window.view()->path(),
                                       QStringLiteral("es")));
    EXPECT_TRUE(read(geoJson).startsWith("{\"type\":\"FeatureCollection\""));
    const QString gpx = dir.filePath("drive.gpx");
    // nearest() is dereferenced, which needs an eclipse with a central path and an observer;
    // setContent has given the view both.
    EXPECT_FALSE(PathExport::writeNearest(gpx, eclipse("SE2024Apr08T"), *window.view()->nearest(),
                                          chicago(), QStringLiteral("es")));
    EXPECT_TRUE(read(gpx).contains(QRegularExpression("<name>Totalidad \\d+ km SE, ")));
    EXPECT_TRUE(read(gpx).contains(QString::fromUtf8("<name>Línea central ")));
    EXPECT_TRUE(read(gpx).contains("<name>Eclipse del 2024-04-08 desde Chicago</name>"));

    // The folder "missing" does not exist in the temporary directory, so writing fails. The
    // failure comes back as a text in the language passed in, here English.
    const auto failure =
        PathExport::writePath(dir.filePath("missing/path.kml"), PathExport::PathFormat::kml,
                              eclipse("SE2024Apr08T"), window.view()->path(), QStringLiteral("en"));
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->startsWith("Could not write ")) << failure->toStdString();

    // The same window is given a partial eclipse: the action has to change its language and also
    // go from enabled to disabled.
    window.setContent(eclipse("SE2025Mar29P"), chicago(), QStringLiteral("en"));
    EXPECT_EQ(window.exportNearestAction()->text(), QString::fromUtf8("Export Nearest Totality…"));
    EXPECT_FALSE(window.exportNearestAction()->isEnabled());
}

// Labels never overlap one another, at the whole Earth, a country-wide view and a close-up, and the
// higher ones win: the observer's name and the nearest point's distance are always there, time
// marks in the place's zone with UTC in the tooltip, place names when the map has room for them.
TEST(EclipsePathView, labelsNeverOverlapAtThreeZoomLevels) {
    // The gazetteer has to be ready before the layers are rendered, since Indianapolis is expected
    // among the labels.
    SharedGazetteer::wait();
    EclipsePathView view;
    view.resize(1000, 700);
    // The zone is given outright, so the time marks don't depend on the machine's own. In April
    // Chicago keeps daylight time, hence the CDT looked for below.
    view.setObserver(chicago(), QTimeZone("America/Chicago"));
    view.setEclipse(eclipse("SE2024Apr08T"));
    // 0 stands for the whole Earth, which is set through its own call. At 20 pixels per degree the
    // width covers 50 degrees of longitude, at 120 a little over 8.
    for (const double pixelsPerDegree : {0.0, 20.0, 120.0}) {
        SCOPED_TRACE(pixelsPerDegree);
        if (pixelsPerDegree > 0)
            view.setView(-86.5, 40.8, pixelsPerDegree);
        else
            view.showWholeEarth();
        // The view is never shown here, so the layers are rendered by hand before the labels are
        // read.
        view.renderLayers();
        const auto& labels = view.drawnLabels();
        // With few or no labels the overlap checks would pass without proving much.
        ASSERT_GT(labels.size(), 8u);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_TRUE(QRectF(0, 0, 1000, 700).contains(labels[i].box));
            // Starting at i + 1 compares each pair once and no label with itself: nine labels make
            // 36 pairs.
            for (std::size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(labels[i].box.intersects(labels[j].box))
                    << labels[i].text.toStdString() << " / " << labels[j].text.toStdString();
        }
        QStringList texts;
        bool timeMark = false;
        for (const auto& label : labels) {
            texts << label.text;
            if (label.text.endsWith(" CDT")) {
                timeMark = true;
                EXPECT_TRUE(label.toolTip.endsWith(" UTC")) << label.toolTip.toStdString();
            }
        }
        EXPECT_TRUE(texts.contains("Chicago")) << texts.join(", ").toStdString();
        // A screen reader hears every one of them.
        EXPECT_TRUE(view.description().contains("Labels on the map: " + texts.join(", ") + "."));
        // The pattern is anchored at both ends, so only a label that is nothing but the distance
        // counts, and there must be exactly one.
        EXPECT_TRUE(texts.filter(QRegularExpression("^\\d+ km SE$")).size() == 1);
        EXPECT_TRUE(timeMark);
        // The whole Earth has under 3 pixels per degree, too little room to insist on a city's
        // name.
        if (pixelsPerDegree >= 20) {
            EXPECT_TRUE(texts.contains("Indianapolis")) << texts.join(", ").toStdString();
        }
    }
}

// The map opens on the observer's part of the path, or on the whole path from far away; an
// eclipse's view comes back as it was left.
TEST(EclipsePathView, opensOnTheNearestPartOfThePathAndRemembersEachEclipsesView) {
    EclipsePathView view;
    view.resize(1000, 700);
    view.setObserver(chicago());
    view.setEclipse(eclipse("SE2024Apr08T"));
    // Copied, so the point stays at hand whatever the view does later.
    const auto nearest = *view.nearest();
    for (const auto& [latitude, longitude] :
         {std::pair{41.8781, -87.6298},
          std::pair{nearest.nearestInside.latitude, nearest.nearestInside.longitude}}) {
        // The pairs hold latitude first, but pointOf takes longitude first.
        const QPointF p = view.pointOf(longitude, latitude);
        EXPECT_TRUE(QRectF(0, 0, 1000, 700).contains(p)) << p.x() << " " << p.y();
    }
    // At 41° north a degree of longitude is shorter by the cosine, about 0.755, so some 84 km;
    // 0.01745 turns degrees into radians. The bounds of 600 and 2000 km then mean roughly 140 and
    // 42 pixels per degree.
    const double acrossKm = 1000 / view.pixelsPerDegree() * 111.2 * std::cos(41.0 * 0.01745);
    EXPECT_GT(acrossKm, 600);
    EXPECT_LT(acrossKm, 2000);

    // Moved by hand, then another eclipse (Madrid is far from 2024's path) and back.
    view.setView(-100, 30, 8);
    ManualLocation madrid;
    madrid.name = QStringLiteral("Madrid");
    madrid.latitude = 40.4168;
    madrid.longitude = -3.7038;
    // The observer moves as well, so framing 2024 anew for Madrid would not give the view set by
    // hand. Only a remembered view can bring back these three numbers.
    view.setObserver(madrid);
    view.setEclipse(eclipse("SE2027Aug02T"));
    view.setEclipse(eclipse("SE2024Apr08T"));
    EXPECT_NEAR(view.pixelsPerDegree(), 8, 1e-9);
    EXPECT_NEAR(view.centre().x(), -100, 1e-9);
    EXPECT_NEAR(view.centre().y(), 30, 1e-9);

    // A new view has nothing remembered, so the opening is worked out from Sydney, far from the
    // path.
    EclipsePathView far;
    far.resize(1000, 700);
    ManualLocation sydney;
    sydney.name = QStringLiteral("Sydney");
    sydney.latitude = -33.87;
    sydney.longitude = 151.21;
    far.setObserver(sydney);
    far.setEclipse(eclipse("SE2026Aug12T"));
    // The whole path of 2026 runs from Siberia over Greenland to Spain.
    for (const auto& [latitude, longitude] : {std::pair{75.0, 113.0}, std::pair{39.0, 5.0}})
        EXPECT_TRUE(QRectF(0, 0, 1000, 700).contains(far.pointOf(longitude, latitude)));
}
