// The plain parts of the path window's map: label placement by priority, contours only in
// daylight, a graticule's spacing and labels.
#include "app/pathmap/Graticule.h"
#include "app/pathmap/LabelPlacement.h"
#include "app/pathmap/MagnitudeContours.h"

#include <gtest/gtest.h>

using LabelPlacement::Box;

TEST(LabelPlacement, higherPriorityWinsLowerMovesOrIsLeftOutAndSymbolsStayClear) {
    const Box area{0, 0, 400, 300};
    std::vector<LabelPlacement::Label> labels(4);
    // A place name (low priority) listed first, wanting the observer's spot.
    labels[0] = {4, {{100, 100, 80, 14}}, {}};
    labels[1] = {0, LabelPlacement::around(95, 107, 80, 14, 8), {{89, 101, 12, 12}}};
    // A time mark whose only place would cover the observer's symbol.
    labels[2] = {3, {{85, 95, 40, 14}}, {}};
    // A label that fits nowhere inside the map.
    labels[3] = {2, {{390, 290, 40, 14}}, {}};
    const auto placed = LabelPlacement::place(labels, area);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].label, 1u); // the observer, at its first place
    EXPECT_EQ(placed[0].box.left, 103);

    labels[0].places.push_back({200, 200, 80, 14}); // somewhere else to go
    const auto again = LabelPlacement::place(labels, area);
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1].label, 0u);
    EXPECT_EQ(again[1].box.left, 200);
}

TEST(MagnitudeContours, contoursStopWhereTheSunIsDown) {
    // Magnitude rising to the right; the Sun up on the top half only.
    MagnitudeContours::Grid grid;
    grid.columns = 11;
    grid.rows = 11;
    grid.step = 10;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            grid.magnitude.push_back(c / 10.0);
            grid.sunAltitude.push_back(45 - 10.0 * r); // zero at row 4.5 (y = 45)
        }
    }
    const auto half = MagnitudeContours::segments(grid, 0.55);
    ASSERT_FALSE(half.empty());
    double lowest = 0;
    for (const auto& s : half) {
        EXPECT_NEAR(s.x1, 55, 1e-9);
        lowest = std::max({lowest, s.y1, s.y2});
    }
    EXPECT_NEAR(lowest, 45, 1e-9);
    const auto spots = MagnitudeContours::labelSpots(half, 110, 110, 20);
    ASSERT_FALSE(spots.empty());
    EXPECT_LT(spots[0].y, 45);
}

TEST(Graticule, spacingAndLabels) {
    EXPECT_EQ(Graticule::spacingDegrees(360), 0);
    EXPECT_EQ(Graticule::spacingDegrees(100), 15);
    EXPECT_EQ(Graticule::spacingDegrees(80), 10);
    EXPECT_EQ(Graticule::spacingDegrees(30), 5);
    EXPECT_EQ(Graticule::spacingDegrees(5), 1);
    EXPECT_EQ(Graticule::lines(-12, 11, 5), (std::vector<double>{-10, -5, 0, 5, 10}));
    const auto west = Graticule::longitudeLabel(-45);
    EXPECT_EQ(west.degrees, 45);
    EXPECT_EQ(west.hemisphere, 'W');
    EXPECT_EQ(Graticule::longitudeLabel(200).hemisphere, 'W');
    EXPECT_EQ(Graticule::longitudeLabel(180).hemisphere, 0);
    EXPECT_EQ(Graticule::latitudeLabel(-15).hemisphere, 'S');
    EXPECT_EQ(Graticule::latitudeLabel(0).hemisphere, 0);
}
