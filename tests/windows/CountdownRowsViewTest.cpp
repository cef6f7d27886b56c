/*
 * Drives the countdown rows with a fake clock and checks what they show, how large they measure
 * and which row they emphasise. Content is handed to the view by setContent(), while time reaches
 * it only when the clock is advanced and the engine then ticks, so the tests do both in that
 * order. Signal spies count new measures and changes of emphasis, which shows that ordinary ticks
 * cause neither. Sizes are mostly compared with each other rather than with fixed numbers, since
 * they depend on the fonts at hand.
 */
#include "app/windows/CountdownRowsView.h"
#include "app/state/text/Localized.h"
#include "app/timing/CountdownEngine.h"
#include "app/timing/FakeClock.h"
#include "tests/ui/QtPrinting.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const Instant start = instantFromSecondsSince1970(1800000000);

// The order of the members matters: the engine is built on the clock and the view on the engine,
// and they are destroyed in reverse.
struct Fixture {
    FakeClock clock{start};
    CountdownEngine engine{clock};
    CountdownRowsView view{engine};

    // Row i has its target 100 + 60 * i seconds after the start, so three rows fall at 100, 160
    // and 220 s. Both flags are set because without them the view shows a message or nothing.
    CountdownRowsView::Content rows(int count, bool someHidden = false) {
        CountdownRowsView::Content content;
        content.hasSelectedEclipse = true;
        content.hasCircumstances = true;
        for (int i = 0; i < count; ++i)
            content.rows.push_back({QString("r%1").arg(i), QString("Row %1").arg(i), "tip",
                                    start + Seconds(100 + 60 * i)});
        content.someRowsHidden = someHidden;
        return content;
    }
};
} // namespace

TEST(CountdownRowsView, MessagesInPlaceOfRows) {
    Fixture f;
    CountdownRowsView::Content none;
    f.view.setContent(none);
    EXPECT_EQ(f.view.message(), localized("No eclipse data loaded.", "en"));

    none.hasSelectedEclipse = true; // no eclipse at this place: nothing at all
    f.view.setContent(none);
    EXPECT_EQ(f.view.message(), "");
    EXPECT_TRUE(f.view.sideBySideSize().isEmpty());

    none.hasCircumstances = true; // every row hidden below the horizon
    f.view.setContent(none);
    EXPECT_EQ(f.view.message(), localized("content.rows.belowHorizonHidden", "en"));
}

TEST(CountdownRowsView, MeasuresBothArrangementsAndTheHiddenRowsNote) {
    Fixture f;
    // The spy has to be in place before setContent(), as the measures are announced within that
    // call.
    QSignalSpy measured(&f.view, &CountdownRowsView::measured);
    f.view.setContent(f.rows(3));
    ASSERT_EQ(measured.count(), 2);
    const QSizeF side = f.view.sideBySideSize();
    const QSizeF stacked = f.view.stackedSize();
    EXPECT_GE(side.width(), 230 + 140);
    EXPECT_GT(stacked.height(), side.height());
    EXPECT_LT(stacked.width(), side.width());

    // The rows are the same three as before, so any added height comes from the note.
    f.view.setContent(f.rows(3, true));
    EXPECT_GT(f.view.sideBySideSize().height(), side.height());
}

TEST(CountdownRowsView, TicksChangeNoSizeUntilTheDigitCountChanges) {
    Fixture f;
    f.view.resize(600, 400);
    f.view.show();
    f.view.setContent(f.rows(2));
    // Created after setContent(), so that the first measures are not counted.
    QSignalSpy measured(&f.view, &CountdownRowsView::measured);
    for (int i = 0; i < 20; ++i) {
        f.clock.advance(Seconds(0.1));
        f.engine.tick();
    }
    EXPECT_EQ(measured.count(), 0);
    // Past the first target the sign turns: same length, still no new measure.
    f.clock.advance(Seconds(100));
    // The clock now stands at about 102 s: the first target is 2 s past and the second 58 s ahead.
    f.engine.tick();
    EXPECT_EQ(measured.count(), 0);
}

TEST(CountdownRowsView, FillsTheSpaceUpToTheCapAndStacksWhenNarrow) {
    Fixture f;
    f.view.setContent(f.rows(2));
    f.view.setMaxScale(ContentLayout::rowsMaxScale);
    const QSizeF side = f.view.sideBySideSize();
    // Three times the measured size would allow a scale of 3, so it is the cap that decides.
    f.view.resize(qCeil(side.width() * 3), qCeil(side.height() * 3));
    EXPECT_FALSE(f.view.arrangement().stacked);
    EXPECT_DOUBLE_EQ(f.view.arrangement().scale, 20.0 / 13.0);
    // Slightly too narrow for side by side at scale 1, with ample height, so only the width can
    // force stacking.
    f.view.resize(qCeil(side.width() - 20), 2000);
    EXPECT_TRUE(f.view.arrangement().stacked);
}

TEST(CountdownRowsView, TheNextRowStandsOutAndReachedOnesDimAsTheClockRuns) {
    Fixture f;
    f.view.resize(600, 400);
    f.view.show();
    f.view.setContent(f.rows(3)); // at 100, 160 and 220 s
    QSignalSpy moved(&f.view, &CountdownRowsView::emphasisChanged);
    const auto emphasis = [&] {
        std::vector<RowEmphasis> shown;
        for (int i = 0; i < f.view.rowCount(); ++i)
            shown.push_back(f.view.rowEmphasis(i));
        return shown;
    };
    using E = RowEmphasis;
    EXPECT_EQ(emphasis(), (std::vector<E>{E::next, E::later, E::later}));
    EXPECT_GT(f.view.countdownPixelSize(0), f.view.countdownPixelSize(1));
    const QSizeF measuredWithNext = f.view.stackedSize();

    // This lands exactly on the first target, which already counts as past at that instant.
    f.clock.advance(Seconds(100));
    f.engine.tick();
    EXPECT_EQ(emphasis(), (std::vector<E>{E::past, E::next, E::later}));
    // Two rows changed their emphasis, yet the signal came once.
    EXPECT_EQ(moved.count(), 1);
    EXPECT_GT(f.view.countdownPixelSize(1), f.view.countdownPixelSize(0));
    EXPECT_EQ(f.view.rowDescription(0), localized("content.row.past", "en"));

    for (int i = 0; i < 5; ++i) { // ticks between events move nothing
        f.clock.advance(Seconds(0.1));
        f.engine.tick();
    }
    EXPECT_EQ(moved.count(), 1);

    // From about 100.5 s to 300.5 s, beyond the last target at 220 s, so two events are passed in
    // a single tick.
    f.clock.advance(Seconds(200));
    f.engine.tick();
    EXPECT_EQ(emphasis(), (std::vector<E>{E::past, E::past, E::past}));
    EXPECT_EQ(f.view.countdownPixelSize(2), f.view.countdownPixelSize(0));
    // With no event ahead the rows no longer keep room for a larger countdown.
    EXPECT_LT(f.view.stackedSize().height(), measuredWithNext.height());
}
