// A GPS receiver's sentences are outside input: any line must parse or be refused without a
// crash, an accepted time must be a real instant, and only a time of the receiver era within a
// day of the system clock may ever be handed on as an offset to use.
#include "platform/clock/NmeaTime.h"

#include <QDateTime>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4)
        return 0;
    // The system clock when the line arrived: anywhere from 1970 to 2106.
    std::uint32_t arrived = 0;
    std::memcpy(&arrived, data, 4);
    const QByteArray line(reinterpret_cast<const char*>(data + 4), qsizetype(size - 4));
    if (const auto time = NmeaTime::parse(line)) {
        // Years 0000 to 9999 at most, a day of at most 86 401 seconds.
        if (!std::isfinite(*time) || *time < -62167219200.0 - 86401 ||
            *time > 253402300800.0 + 86401)
            std::abort();
    }
    const auto measured = NmeaTime::offsetFrom(line, double(arrived), QStringLiteral("fuzz"));
    if (measured && measured->problem == ClockProblem::none) {
        const double time = double(arrived) + measured->offsetSeconds;
        const int year =
            QDateTime::fromMSecsSinceEpoch(qint64(std::floor(time)) * 1000, Qt::UTC).date().year();
        if (!(std::abs(measured->offsetSeconds) <= ClockPlausibility::maximumOffsetSeconds) ||
            year < NmeaTime::firstYear || year > NmeaTime::lastYear)
            std::abort();
    }
    return 0;
}
