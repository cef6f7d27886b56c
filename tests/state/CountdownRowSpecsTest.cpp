/*
 * Checks the countdown rows built from a set of local circumstances: which there are, in what
 * order, with what label and target, and which are hidden while the Sun is down. Each test starts
 * from the same total eclipse, changes the phase, a contact or the Sun's visibility, and mostly
 * compares the row ids. rowSpecs gives the full list, and visibleRowSpecs cuts it down to the
 * visible span unless told to show everything.
 */
#include "app/state/CountdownRowSpecs.h"
#include "app/state/text/Localized.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

const Instant t0 = instantFromSecondsSince1970(1712600000.0);
// Minutes after t0, so the times in the tests can be read against the contacts at 0, 70, 72, 74
// and 140.
Instant at(double minutes) { return t0 + Seconds(minutes * 60); }

// Returned by value, so a test can alter its own copy. The Sun's visibility is left at its default
// here and set where it matters.
LocalCircumstances total() {
    LocalCircumstances c;
    c.firstContact = at(0);
    c.secondContact = at(70);
    c.maximumEclipse = at(72);
    c.thirdContact = at(74);
    c.fourthContact = at(140);
    c.centralPhase = CentralPhaseKind::total;
    return c;
}

QStringList ids(const std::vector<RowSpec>& rows) {
    QStringList result;
    for (const RowSpec& row : rows)
        result.append(row.id);
    return result;
}

VisibleEclipse visible(Instant start, Instant end, Instant greatest) {
    VisibleEclipse v;
    v.start = start;
    v.end = end;
    v.greatest = greatest;
    return v;
}

} // namespace

// A partial eclipse has three rows and a central one five. Labels are compared with the same
// localized templates, filled in with the name of the central phase; the tooltip takes that name
// in lower case.
TEST(RowSpecs, PartialAndCentralRowSets) {
    LocalCircumstances partial = total();
    partial.centralPhase = CentralPhaseKind::none;
    partial.secondContact.reset();
    partial.thirdContact.reset();
    EXPECT_EQ(ids(rowSpecs(partial, "en")), QStringList({"c1", "max", "c4"}));
    EXPECT_EQ(rowSpecs(partial, "en")[1].label, "Maximum Eclipse");

    const auto rows = rowSpecs(total(), "es");
    EXPECT_EQ(ids(rows), QStringList({"c1", "c2", "max", "c3", "c4"}));
    const QString totality = localized("content.centralName.totality", "es");
    EXPECT_EQ(rows[1].label, localized("content.row.centralBeginLabel", "es").arg(totality));
    EXPECT_EQ(rows[1].tooltip, localized("content.tooltip.c2", "es").arg(totality.toLower()));
    EXPECT_EQ(rows[3].target, at(74));

    LocalCircumstances annular = total();
    annular.centralPhase = CentralPhaseKind::annular;
    annular.thirdContact.reset(); // a damaged result falls back to maximum
    const auto annularRows = rowSpecs(annular, "en");
    EXPECT_TRUE(annularRows[1].label.contains(localized("content.centralName.annularity", "en")));
    // The row for third contact is kept although its time is missing, and counts down to the
    // maximum at minute 72 instead.
    EXPECT_EQ(annularRows[3].target, at(72));
}

TEST(RowSpecs, SunRowGoesBeforeTheFirstLaterRow) {
    // The Sun's row goes in by time. A sunset at minute 100 falls between third contact at 74 and
    // fourth at 140; one at 200 finds no later row and goes last.
    struct Case {
        SunVisibility sun;
        QStringList expected;
    };
    const Case cases[] = {
        {SunVisibility::sets(at(100)), {"c1", "c2", "max", "c3", "sun", "c4"}},
        {SunVisibility::rises(at(-5)), {"sun", "c1", "c2", "max", "c3", "c4"}},
        {SunVisibility::sets(at(72)), {"c1", "c2", "max", "sun", "c3", "c4"}}, // same instant: after
        {SunVisibility::sets(at(200)), {"c1", "c2", "max", "c3", "c4", "sun"}},
        {SunVisibility::aboveHorizon(), {"c1", "c2", "max", "c3", "c4"}},
    };
    for (const Case& c : cases) {
        LocalCircumstances circumstances = total();
        circumstances.sunVisibility = c.sun;
        EXPECT_EQ(ids(rowSpecs(circumstances, "en")), c.expected);
    }
    LocalCircumstances sets = total();
    sets.sunVisibility = SunVisibility::sets(at(100));
    // Index 4 is the Sun's place in this order, after c1, c2, max and c3.
    EXPECT_EQ(rowSpecs(sets, "en")[4].label, localized("content.row.sunSets", "en"));
}

TEST(VisibleRowSpecs, HidesRowsWithTheSunDownUnlessAskedToShowThem) {
    LocalCircumstances sets = total();
    sets.sunVisibility = SunVisibility::sets(at(100));
    sets.visibleOverride = visible(at(0), at(100), at(72));
    // Fourth contact at minute 140 is past the visible end at 100 and is hidden. The sunset row
    // lies exactly on that end and stays.
    EXPECT_EQ(ids(visibleRowSpecs(sets, "en", false)), QStringList({"c1", "c2", "max", "c3", "sun"}));
    EXPECT_EQ(ids(visibleRowSpecs(sets, "en", true)).size(), 6);

    // Visible ends are inclusive: the Sun rising exactly at C2 keeps C2, and the sunrise row
    // comes after the row at the same instant.
    LocalCircumstances rises = total();
    rises.sunVisibility = SunVisibility::rises(at(70));
    rises.visibleOverride = visible(at(70), at(140), at(72));
    // First contact at minute 0 comes before the sunrise at 70, so it is the one row dropped.
    EXPECT_EQ(ids(visibleRowSpecs(rises, "en", false)), QStringList({"c2", "sun", "max", "c3", "c4"}));

    LocalCircumstances below = total();
    below.sunVisibility = SunVisibility::belowHorizon();
    // No visible span is given here; the Sun being down throughout is enough to hide the five
    // rows, and asking for them brings them back.
    EXPECT_TRUE(visibleRowSpecs(below, "en", false).empty());
    EXPECT_EQ(visibleRowSpecs(below, "en", true).size(), 5u);
}
