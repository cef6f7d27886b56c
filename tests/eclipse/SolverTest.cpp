// What the solver reports at a place: which contacts, which kind of central phase, the Sun's
// horizon crossings and the visible part, the clock, and the drawing of the two discs.
#include "app/eclipse/EclipseCatalogFile.h"
#include "app/eclipse/solver/LocalCircumstances.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

EclipseElements eclipse(const std::string& id) {
    static const auto catalog =
        std::get<std::vector<EclipseElements>>(EclipseCatalogFile::loadBuiltIn());
    for (const EclipseElements& e : catalog) {
        if (e.id == id)
            return e;
    }
    throw std::runtime_error("no eclipse " + id);
}

double seconds(Instant instant) {
    return secondsSince1970(instant);
}

LocalCircumstances solve(const std::string& id, double latitude, double longitude,
                         double elevation = 0) {
    const auto result = computeLocalCircumstances(eclipse(id), latitude, longitude, elevation);
    if (!result)
        throw std::runtime_error("no eclipse at the place");
    return *result;
}

} // namespace

TEST(Solver, placesOutsideThePenumbraOrEntriesWithoutADateGiveNothing) {
    EXPECT_FALSE(computeLocalCircumstances(eclipse("SE2024Apr08T"), -33.92, 18.42, 0)); // Cape Town
    EXPECT_FALSE(computeLocalCircumstances(eclipse("SE2024Apr08T"), -89.0, 0.0, 0));
    EclipseElements undated = eclipse("SE2024Apr08T");
    undated.date = "2024-04";
    EXPECT_FALSE(computeLocalCircumstances(undated, 32.78, -96.80, 139));
}

TEST(Solver, kindOfCentralPhaseAndContactsInOrder) {
    const struct {
        const char* eclipse;
        double latitude, longitude;
        CentralPhaseKind kind;
    } cases[] = {
        {"SE2024Apr08T", 40.71, -74.01, CentralPhaseKind::none},     // New York
        {"SE2024Apr08T", 32.78, -96.80, CentralPhaseKind::total},    // Dallas
        {"SE2023Oct14A", 35.08, -106.65, CentralPhaseKind::annular}, // Albuquerque
        // One hybrid entry, either kind depending on the place.
        {"SE2023Apr20H", -21.93, 114.13, CentralPhaseKind::total}, // Exmouth
        {"SE2023Apr20H", -52.0, 20.0, CentralPhaseKind::annular},  // near the path's sunrise end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eclipse);
        const LocalCircumstances result = solve(c.eclipse, c.latitude, c.longitude);
        EXPECT_EQ(result.centralPhase, c.kind);
        EXPECT_LT(result.firstContact, result.maximumEclipse);
        EXPECT_LT(result.maximumEclipse, result.fourthContact);
        if (c.kind == CentralPhaseKind::none) {
            EXPECT_FALSE(result.secondContact);
            EXPECT_FALSE(result.thirdContact);
            EXPECT_LT(result.magnitude, 1.0);
            continue;
        }
        ASSERT_TRUE(result.secondContact && result.thirdContact);
        EXPECT_LT(result.firstContact, *result.secondContact);
        EXPECT_LT(*result.secondContact, result.maximumEclipse);
        EXPECT_LT(result.maximumEclipse, *result.thirdContact);
        EXPECT_LT(*result.thirdContact, result.fourthContact);
        if (c.kind == CentralPhaseKind::total)
            EXPECT_GT(result.magnitude, 1.0);
        else
            EXPECT_LT(result.magnitude, 1.0);
    }
}

TEST(Solver, sunBelowTheHorizonThroughoutStillGivesTheFullResult) {
    // Sydney lies on the night side, but its projection crosses the penumbra.
    const LocalCircumstances sydney = solve("SE2024Apr08T", -33.87, 151.21, 30);
    EXPECT_EQ(sydney.sunVisibility, SunVisibility::belowHorizon());
    EXPECT_FALSE(sydney.visibleOverride);
    EXPECT_LT(sydney.sunAltitudeAtMaximum, -0.833);
}

TEST(Solver, sunAboveTheHorizonThroughoutHasNoVisiblePart) {
    const LocalCircumstances dallas = solve("SE2024Apr08T", 32.78, -96.80, 139);
    EXPECT_EQ(dallas.sunVisibility, SunVisibility::aboveHorizon());
    EXPECT_FALSE(dallas.visibleOverride);
    // Totality in Dallas lasts about 3 min 51 s.
    EXPECT_NEAR(seconds(*dallas.thirdContact) - seconds(*dallas.secondContact), 231, 3);
    // In Dallas the Sun stood south-west at maximum, about 64° high.
    EXPECT_GT(dallas.sunAzimuthAtMaximum, 180);
    EXPECT_LT(dallas.sunAzimuthAtMaximum, 240);
    EXPECT_NEAR(dallas.sunAltitudeAtMaximum, 64, 2);
}

TEST(Solver, sunSettingDuringTheEclipseEndsTheVisiblePartAtSunset) {
    // Galway: the partial phase is under way at sunset and the maximum comes after it.
    const LocalCircumstances galway = solve("SE2024Apr08T", 53.27, -9.06, 20);
    ASSERT_EQ(galway.sunVisibility.kind, SunVisibility::Kind::sets);
    const Instant sunset = *galway.sunVisibility.instant;
    EXPECT_GT(sunset, galway.firstContact);
    EXPECT_LT(sunset, galway.maximumEclipse);
    ASSERT_TRUE(galway.visibleOverride);
    const VisibleEclipse& visible = *galway.visibleOverride;
    EXPECT_EQ(visible.start, galway.firstContact);
    EXPECT_EQ(visible.end, sunset);
    EXPECT_EQ(visible.greatest, sunset);
    EXPECT_LT(visible.magnitude, galway.magnitude);
    EXPECT_GT(visible.magnitude, 0);
    EXPECT_FALSE(visible.centralStart);
    EXPECT_FALSE(visible.centralEnd);
    EXPECT_GT(galway.sunAltitudeAtFirstContact, -0.833);
    EXPECT_LT(galway.sunAltitudeAtFourthContact, -0.833);

    // West of Sardinia in 2026 the Sun sets during totality: the visible central phase ends then.
    const LocalCircumstances sea = solve("SE2026Aug12T", 39.0, 7.0);
    ASSERT_EQ(sea.sunVisibility.kind, SunVisibility::Kind::sets);
    ASSERT_TRUE(sea.visibleOverride && sea.visibleOverride->centralStart);
    EXPECT_EQ(*sea.visibleOverride->centralStart, *sea.secondContact);
    EXPECT_EQ(*sea.visibleOverride->centralEnd, *sea.sunVisibility.instant);
}

TEST(Solver, sunRisingDuringTheEclipseStartsTheVisiblePartAtSunrise) {
    // Ontario, 2021: the annular phase is already on when the Sun rises.
    const LocalCircumstances during = solve("SE2021Jun10A", 49.0, -89.0);
    ASSERT_EQ(during.sunVisibility.kind, SunVisibility::Kind::rises);
    const Instant sunrise = *during.sunVisibility.instant;
    ASSERT_TRUE(during.visibleOverride && during.secondContact);
    EXPECT_LT(*during.secondContact, sunrise);
    EXPECT_EQ(during.visibleOverride->start, sunrise);
    EXPECT_EQ(during.visibleOverride->end, during.fourthContact);
    EXPECT_EQ(during.visibleOverride->centralStart, sunrise);
    EXPECT_EQ(during.visibleOverride->centralEnd, *during.thirdContact);

    // Further south-west the annular phase is over before sunrise: no visible central phase.
    const LocalCircumstances before = solve("SE2021Jun10A", 44.0, -97.0);
    ASSERT_EQ(before.sunVisibility.kind, SunVisibility::Kind::rises);
    ASSERT_TRUE(before.thirdContact && before.visibleOverride);
    EXPECT_LT(*before.thirdContact, *before.sunVisibility.instant);
    EXPECT_FALSE(before.visibleOverride->centralStart);
    EXPECT_FALSE(before.visibleOverride->centralEnd);
}

TEST(Solver, deltaTMovesEveryInstantAndNothingElse) {
    // Turning the tabulated hour angle by the Earth's rotation in ΔT keeps the geometry; then the
    // only change left is the clock: every instant 69 s earlier than with ΔT = 0.
    EclipseElements withoutDeltaT = eclipse("SE2024Apr08T");
    withoutDeltaT.deltaTSeconds = 0;
    EclipseElements withDeltaT = withoutDeltaT;
    withDeltaT.deltaTSeconds = 69;
    withDeltaT.coefficients.mu[0] += 0.00417807 * 69;
    const auto a = computeLocalCircumstances(withoutDeltaT, 32.78, -96.80, 139);
    const auto b = computeLocalCircumstances(withDeltaT, 32.78, -96.80, 139);
    ASSERT_TRUE(a && b);
    EXPECT_DOUBLE_EQ(seconds(a->firstContact) - seconds(b->firstContact), 69);
    EXPECT_DOUBLE_EQ(seconds(*a->secondContact) - seconds(*b->secondContact), 69);
    EXPECT_DOUBLE_EQ(seconds(a->maximumEclipse) - seconds(b->maximumEclipse), 69);
    EXPECT_DOUBLE_EQ(seconds(a->fourthContact) - seconds(b->fourthContact), 69);
    EXPECT_DOUBLE_EQ(a->magnitude, b->magnitude);
}

TEST(Solver, pictureOfTheDiscsAtMaximum) {
    // (The direction of the offsets is checked against the sky in the accuracy tests.)
    const LocalCircumstances newYork = solve("SE2024Apr08T", 40.71, -74.01, 10);
    EXPECT_NEAR(newYork.moonToSunSize, 1.06, 0.01);
    // The centres are (1 + size − 2 · magnitude) solar radii apart: magnitude is the share of
    // the Sun's diameter covered.
    EXPECT_NEAR(std::hypot(newYork.moonOffsetRight, newYork.moonOffsetUp),
                1 + newYork.moonToSunSize - 2 * newYork.magnitude, 0.01);

    const LocalCircumstances albuquerque = solve("SE2023Oct14A", 35.08, -106.65, 1619);
    EXPECT_LT(albuquerque.moonToSunSize, 1);
    EXPECT_LT(std::hypot(albuquerque.moonOffsetRight, albuquerque.moonOffsetUp),
              1 - albuquerque.moonToSunSize);
    EXPECT_GE(albuquerque.sunAzimuthAtMaximum, 0);
    EXPECT_LT(albuquerque.sunAzimuthAtMaximum, 360);
}

TEST(Solver, shortCoefficientListsCountAsZeros) {
    // A hand-made entry may carry quadratics only; the missing cubic terms contribute nothing.
    EclipseElements quadratic = eclipse("SE2024Apr08T");
    for (auto* series : {&quadratic.coefficients.d, &quadratic.coefficients.l1,
                         &quadratic.coefficients.l2, &quadratic.coefficients.mu})
        series->resize(3);
    EXPECT_EQ(computeLocalCircumstances(quadratic, 32.78, -96.80, 139),
              computeLocalCircumstances(eclipse("SE2024Apr08T"), 32.78, -96.80, 139));
}

TEST(Solver, sunVisibilityEqualityComparesInstantsOnlyForCrossings) {
    const Instant a = instantFromSecondsSince1970(1000), b = instantFromSecondsSince1970(2000);
    EXPECT_EQ(SunVisibility::sets(a), SunVisibility::sets(a));
    EXPECT_NE(SunVisibility::sets(a), SunVisibility::sets(b));
    EXPECT_NE(SunVisibility::sets(a), SunVisibility::rises(a));
    EXPECT_EQ(SunVisibility::aboveHorizon(), (SunVisibility{SunVisibility::Kind::aboveHorizon, a}));
    EXPECT_NE(SunVisibility::aboveHorizon(), SunVisibility::belowHorizon());
}
