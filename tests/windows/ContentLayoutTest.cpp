#include "app/windows/ContentLayout.h"

#include <gtest/gtest.h>

using namespace ContentLayout;

TEST(ContentLayout, WideFrom820Points) {
    EXPECT_FALSE(isWide(819));
    EXPECT_FALSE(isWide(819.99));
    EXPECT_TRUE(isWide(820));
}

TEST(ContentLayout, UnmeasuredOrEmptySpaceNeverScales) {
    EXPECT_EQ(fitScale(900, 600, {}), 1);
    EXPECT_EQ(fitScale(0, 600, {500, 40, {400, 300}, {200, 500}}), 1);
    EXPECT_EQ(fitScale(900, -1, {500, 40, {400, 300}, {200, 500}}), 1);
}

TEST(ContentLayout, WideShrinksToFitTheTallerOfSectionsAndStackedRows) {
    const Measurements m{600, 40, {470, 300}, {250, 500}};
    EXPECT_EQ(fitScale(900, 700, m), 1);          // 672 fits
    EXPECT_DOUBLE_EQ(fitScale(900, 336, m), 0.5); // sections + note + 32 = 672
    const Measurements tallRows{300, 40, {470, 300}, {250, 800}};
    EXPECT_DOUBLE_EQ(fitScale(900, 400, tallRows), 0.5);
}

TEST(ContentLayout, NarrowShrinksUntilSideBySideRowsFit) {
    const Measurements m{600, 40, {470, 300}, {250, 500}};
    EXPECT_EQ(fitScale(600, 1000, m), 1);         // 300 + 672 fits
    EXPECT_DOUBLE_EQ(fitScale(600, 486, m), 0.5); // height decides: 486 / 972
    // Too narrow for the side-by-side rows: the stacked ones must fit, else width decides too.
    EXPECT_EQ(fitScale(400, 1200, m), 1);
    EXPECT_DOUBLE_EQ(fitScale(235, 1000, m), 0.5); // sh = 1000/972 >= 1, sw = 0.5
    EXPECT_DOUBLE_EQ(fitScale(235, 486, m), 0.5);
    EXPECT_EQ(fitScale(400, 600, {600, 40, {0, 0}, {0, 0}}), 1);
}

TEST(RowsArrangement, PrefersSideBySideUnlessStackedIsClearlyLarger) {
    const QSizeF side(400, 200), stacked(200, 400);
    // Room for side by side at 1.5, stacked at 1.25.
    EXPECT_EQ(arrangeRows(side, stacked, {600, 500}, std::nullopt), (RowsArrangement{false, 1.5}));
    // Tall space: stacked 1.5 vs side by side 1.0.
    EXPECT_EQ(arrangeRows(side, stacked, {400, 600}, std::nullopt), (RowsArrangement{true, 1.5}));
    // Stacked only 0.05 larger: side by side stays.
    EXPECT_EQ(arrangeRows(side, stacked, {420, 420}, std::nullopt).stacked, false);
    // Side by side wider than the space: stacked, never shrunk below 1.
    EXPECT_EQ(arrangeRows(side, stacked, {300, 100}, std::nullopt), (RowsArrangement{true, 1}));
    // The main window's cap of 20/13.
    EXPECT_DOUBLE_EQ(arrangeRows(side, stacked, {4000, 4000}, rowsMaxScale).scale, 20.0 / 13.0);
    // Unmeasured: scale 1, side by side when it fits.
    EXPECT_EQ(arrangeRows({}, {}, {500, 500}, rowsMaxScale), (RowsArrangement{false, 1}));
}
