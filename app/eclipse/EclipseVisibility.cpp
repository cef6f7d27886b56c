/*
 * Sorts an eclipse into past, not visible, central or partial for one place and moment, then turns
 * that result into a line of text. A single local solve supplies the last contact, the Sun's
 * visibility and the phase, and they are tested in that order, so past wins over the other
 * outcomes.
 */
#include "app/eclipse/EclipseVisibility.h"

#include "app/eclipse/solver/LocalCircumstances.h"
#include "app/state/text/Localized.h"

#include <algorithm>
#include <cmath>

namespace {
// Longer than any eclipse lasts on the Earth from the catalog's reference hour.
constexpr double globalEndHours = 4;
} // namespace

EclipseVisibility eclipseVisibility(const EclipseElements& eclipse, double latitude,
                                    double longitude, double elevationMeters, Instant now) {
    using Kind = EclipseVisibility::Kind;
    const std::optional<LocalCircumstances> c =
        computeLocalCircumstances(eclipse, latitude, longitude, elevationMeters);
    // Stays empty when there is neither a local solution nor a reference instant, and the entry
    // then never turns past. With a reference of 18:00:00, a ΔT of 69 s and no local solution, it
    // is 21:58:51.
    std::optional<Instant> end;
    if (c)
        end = c->fourthContact;
    else if (const std::optional<Instant> t0 = eclipse.t0Instant())
        end = *t0 - Seconds(eclipse.deltaTSeconds) + Seconds(globalEndHours * 3600);
    if (end && *end <= now)
        return {Kind::past, 0, end};
    if (!c || c->sunVisibility.kind == SunVisibility::Kind::belowHorizon)
        return {Kind::notVisible, 0, end};
    // An override replaces the plain phase: the central phase then counts only if the override
    // holds a central start.
    const bool centralSeen = c->centralPhase != CentralPhaseKind::none &&
                             (!c->visibleOverride || c->visibleOverride->centralStart);
    if (centralSeen)
        return {c->centralPhase == CentralPhaseKind::total ? Kind::total : Kind::annular, 0, end};
    const double magnitude = c->visibleOverride ? c->visibleOverride->magnitude : c->magnitude;
    // Never "0 %" for a grazing eclipse, nor "100 %" for one that is not central.
    const int percent = std::clamp(static_cast<int>(std::lround(magnitude * 100)), 1, 99);
    return {Kind::partial, percent, end};
}

QString visibilityText(const EclipseVisibility& visibility, const QString& locale) {
    const auto text = [&locale](const char* key) {
        return localized(QString::fromUtf8(key), locale);
    };
    switch (visibility.kind) {
    case EclipseVisibility::Kind::total:
        return text("eclipseSelection.totalHere");
    case EclipseVisibility::Kind::annular:
        return text("eclipseSelection.annularHere");
    case EclipseVisibility::Kind::partial:
        return text("eclipseSelection.partialHere").arg(visibility.percent);
    case EclipseVisibility::Kind::past:
        return text("eclipseSelection.past");
    case EclipseVisibility::Kind::notVisible:
        break;
    }
    return text("eclipseSelection.notVisible");
}
