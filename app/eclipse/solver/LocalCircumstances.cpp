#include "app/eclipse/solver/LocalCircumstances.h"

#include "app/eclipse/solver/Besselian.h"

#include <cmath>

using namespace Besselian;

namespace {

// Turns polynomial time (hours after t0, TDT) into civil time.
struct CivilClock {
    Instant t0;
    double deltaTSeconds;

    Instant operator()(double t) const { return t0 + Seconds(t * 3600.0 - deltaTSeconds); }
};

bool isUp(double altitudeDegrees) {
    return altitudeDegrees > horizonAltitudeDegrees; // NaN counts as down
}

// Where the Sun crosses the horizon between first and last contact, by bisection on the
// shadow axis' altitude. Sixty halvings of a few hours is far below a microsecond.
double horizonCrossing(const EclipseElements& elements, const PlaceTerms& place, double tC1,
                       double tC4, bool upAtFirstContact) {
    double lo = tC1;
    double hi = tC4;
    for (int pass = 0; pass < 60; ++pass) {
        const double mid = (hi + lo) * 0.5;
        const bool up = isUp(sunAltitudeDegrees(besselianState(elements, mid, place), place));
        if (up == upAtFirstContact)
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) * 0.5;
}

double magnitudeAt(const State& atMaximum, double distance) {
    return (atMaximum.l1Prime - distance) / (atMaximum.l1Prime + atMaximum.l2Prime);
}

} // namespace

bool LocalCircumstances::sunIsUpAt(Instant instant) const {
    if (sunVisibility.kind == SunVisibility::Kind::belowHorizon)
        return false;
    const Instant start = visibleOverride ? visibleOverride->start : firstContact;
    const Instant end = visibleOverride ? visibleOverride->end : fourthContact;
    return start <= instant && instant <= end;
}

std::optional<double> computeMaximumMagnitude(const EclipseElements& elements, double latitude,
                                              double longitude, double elevationMeters) {
    if (!elements.t0Instant())
        return std::nullopt;
    const Greatest greatest =
        greatestEclipse(elements, placeTerms({latitude, longitude, elevationMeters}));
    const State& atMaximum = greatest.state;
    const double distance = std::sqrt(atMaximum.u * atMaximum.u + atMaximum.v * atMaximum.v);
    if (!(distance < atMaximum.l1Prime))
        return std::nullopt;
    return magnitudeAt(atMaximum, distance);
}

std::optional<MaximumEclipse> computeMaximumEclipse(const EclipseElements& elements,
                                                    double latitude, double longitude,
                                                    double elevationMeters) {
    if (!elements.t0Instant())
        return std::nullopt;
    const PlaceTerms place = placeTerms({latitude, longitude, elevationMeters});
    const Greatest greatest = greatestEclipse(elements, place);
    const State& atMaximum = greatest.state;
    const double distance = std::sqrt(atMaximum.u * atMaximum.u + atMaximum.v * atMaximum.v);
    return MaximumEclipse{magnitudeAt(atMaximum, distance), sunAltitudeDegrees(atMaximum, place)};
}

std::optional<LocalCircumstances> computeLocalCircumstances(const EclipseElements& elements,
                                                            double latitude, double longitude,
                                                            double elevationMeters) {
    const std::optional<Instant> t0 = elements.t0Instant();
    if (!t0)
        return std::nullopt;
    const CivilClock civil{*t0, elements.deltaTSeconds};
    const PlaceTerms place = placeTerms({latitude, longitude, elevationMeters});
    const double latitudeRadians = latitude * degreesToRadians;

    const Greatest greatest = greatestEclipse(elements, place);
    const State& atMaximum = greatest.state;
    const double distance = std::sqrt(atMaximum.u * atMaximum.u + atMaximum.v * atMaximum.v);
    if (!(distance < atMaximum.l1Prime))
        return std::nullopt;

    const double tC1 = contactTime(elements, place, Contact::first, greatest);
    const double tC4 = contactTime(elements, place, Contact::fourth, greatest);
    const bool central = std::fabs(atMaximum.l2Prime) > distance;
    std::optional<double> tC2;
    std::optional<double> tC3;
    if (central) {
        tC2 = contactTime(elements, place, Contact::second, greatest);
        tC3 = contactTime(elements, place, Contact::third, greatest);
    }

    LocalCircumstances result;
    result.firstContact = civil(tC1);
    result.maximumEclipse = civil(greatest.t);
    result.fourthContact = civil(tC4);
    if (central) {
        result.secondContact = civil(*tC2);
        result.thirdContact = civil(*tC3);
        // A hybrid eclipse needs no special case: the umbra's sign at this place decides.
        result.centralPhase =
            atMaximum.l2Prime < 0 ? CentralPhaseKind::total : CentralPhaseKind::annular;
    }
    result.magnitude = magnitudeAt(atMaximum, distance);

    const Horizontal sun =
        horizontalCoordinates(atMaximum.hourAngle * degreesToRadians,
                              atMaximum.declination * degreesToRadians, latitudeRadians);
    result.sunAltitudeAtMaximum = sun.altitude * radiansToDegrees;
    result.sunAzimuthAtMaximum = sun.azimuth * radiansToDegrees;
    const Picture picture = pictureGeometry(atMaximum, latitudeRadians);
    result.moonToSunSize = picture.moonToSunSize;
    result.moonOffsetRight = picture.moonOffsetRight;
    result.moonOffsetUp = picture.moonOffsetUp;
    result.sunAltitudeAtFirstContact =
        sunAltitudeDegrees(besselianState(elements, tC1, place), place);
    result.sunAltitudeAtFourthContact =
        sunAltitudeDegrees(besselianState(elements, tC4, place), place);

    const bool upAtFirstContact = isUp(result.sunAltitudeAtFirstContact);
    const bool upAtFourthContact = isUp(result.sunAltitudeAtFourthContact);
    const bool upAtMaximum = isUp(result.sunAltitudeAtMaximum);
    if (upAtFirstContact == upAtFourthContact) {
        result.sunVisibility = (upAtFirstContact || upAtMaximum) ? SunVisibility::aboveHorizon()
                                                                 : SunVisibility::belowHorizon();
        return result;
    }

    const double tHorizon = horizonCrossing(elements, place, tC1, tC4, upAtFirstContact);
    const double visibleStart = upAtFirstContact ? tC1 : tHorizon;
    const double visibleEnd = upAtFirstContact ? tHorizon : tC4;
    result.sunVisibility = upAtFirstContact ? SunVisibility::sets(civil(tHorizon))
                                            : SunVisibility::rises(civil(tHorizon));

    const double tGreatest = upAtMaximum ? greatest.t : tHorizon;
    const Picture visiblePicture =
        pictureGeometry(besselianState(elements, tGreatest, place), latitudeRadians);

    VisibleEclipse visible;
    visible.start = civil(visibleStart);
    visible.end = civil(visibleEnd);
    visible.greatest = civil(tGreatest);
    visible.magnitude = visiblePicture.magnitude;
    visible.moonToSunSize = visiblePicture.moonToSunSize;
    visible.moonOffsetRight = visiblePicture.moonOffsetRight;
    visible.moonOffsetUp = visiblePicture.moonOffsetUp;
    if (central) {
        const double centralStart = *tC2 > visibleStart ? *tC2 : visibleStart;
        const double centralEnd = *tC3 < visibleEnd ? *tC3 : visibleEnd;
        if (centralEnd > centralStart) {
            visible.centralStart = civil(centralStart);
            visible.centralEnd = civil(centralEnd);
        }
    }
    result.visibleOverride = visible;
    return result;
}
