#include "platform/clock/ClockMeasurement.h"

ClockMeasurement ClockMeasurement::judged(double offsetSeconds,
                                          std::optional<double> roundTripSeconds,
                                          const QString& from) {
    ClockMeasurement measurement{ClockProblem::none, offsetSeconds, roundTripSeconds, QString()};
    if (roundTripSeconds && !ClockPlausibility::believableRoundTrip(*roundTripSeconds)) {
        measurement.problem = ClockProblem::implausible;
        measurement.error =
            QStringLiteral("implausible answer from %1: a round trip of %2 s; not used")
                .arg(from)
                .arg(*roundTripSeconds, 0, 'f', 3);
    } else if (!ClockPlausibility::believableOffset(offsetSeconds)) {
        measurement.problem = ClockProblem::implausible;
        measurement.error = QStringLiteral("implausible answer from %1: the clock would be %2 s "
                                           "off (more than a day); not used")
                                .arg(from)
                                .arg(offsetSeconds, 0, 'f', 3);
    }
    return measurement;
}
