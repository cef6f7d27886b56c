#include "platform/clock/NmeaTime.h"

#include <QDateTime>
#include <QList>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace NmeaTime {

namespace {

std::optional<int> digits(const QByteArray& text, qsizetype at, qsizetype count) {
    if (at < 0 || at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "hhmmss" or "hhmmss.sss" as seconds of the day.
std::optional<double> timeOfDay(const QByteArray& field) {
    const auto h = digits(field, 0, 2);
    const auto m = digits(field, 2, 2);
    const auto s = digits(field, 4, 2);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 60)
        return std::nullopt;
    double fraction = 0;
    if (field.size() > 6) {
        if (field[6] != '.' || field.size() == 7 || field.size() > 16)
            return std::nullopt;
        double scale = 0.1;
        for (qsizetype i = 7; i < field.size(); ++i, scale /= 10) {
            if (field[i] < '0' || field[i] > '9')
                return std::nullopt;
            fraction += (field[i] - '0') * scale;
        }
    }
    return *h * 3600.0 + *m * 60.0 + *s + fraction;
}

std::optional<double> instant(int year, int month, int day, double secondsOfDay) {
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return static_cast<double>(QDate(1970, 1, 1).daysTo(date)) * 86400.0 + secondsOfDay;
}

// The fields between "$" and "*", after the checksum (if any) is checked.
std::optional<QList<QByteArray>> fields(QByteArray sentence) {
    sentence = sentence.trimmed();
    if (!sentence.startsWith('$'))
        return std::nullopt;
    QByteArray body = sentence.mid(1);
    const qsizetype star = body.indexOf('*');
    if (star >= 0) {
        bool ok = false;
        const uint expected = body.mid(star + 1).toUInt(&ok, 16);
        if (!ok || body.size() - star - 1 != 2)
            return std::nullopt;
        unsigned char sum = 0;
        for (qsizetype i = 0; i < star; ++i)
            sum ^= static_cast<unsigned char>(body[i]);
        if (sum != expected)
            return std::nullopt;
        body.truncate(star);
    }
    return body.split(',');
}

double systemSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

std::optional<double> parse(const QByteArray& sentence) {
    const auto parts = fields(sentence);
    if (!parts || parts->isEmpty() || parts->first().size() != 5)
        return std::nullopt;
    const QByteArray type = parts->first().mid(2);
    if (type == "RMC") {
        // $xxRMC,time,status,lat,N,lon,E,speed,course,date,...
        if (parts->size() < 10 || parts->at(2) != "A" || parts->at(9).size() != 6)
            return std::nullopt;
        const auto time = timeOfDay(parts->at(1));
        const auto day = digits(parts->at(9), 0, 2);
        const auto month = digits(parts->at(9), 2, 2);
        const auto year = digits(parts->at(9), 4, 2);
        if (!time || !day || !month || !year)
            return std::nullopt;
        // Two-digit years: receivers of this century.
        return instant(2000 + *year, *month, *day, *time);
    }
    if (type == "ZDA") {
        // $xxZDA,time,dd,mm,yyyy,zone hours,zone minutes
        if (parts->size() < 5 || parts->at(2).size() != 2 || parts->at(3).size() != 2 ||
            parts->at(4).size() != 4)
            return std::nullopt;
        const auto time = timeOfDay(parts->at(1));
        const auto day = digits(parts->at(2), 0, 2);
        const auto month = digits(parts->at(3), 0, 2);
        const auto year = digits(parts->at(4), 0, 4);
        if (!time || !day || !month || !year)
            return std::nullopt;
        return instant(*year, *month, *day, *time);
    }
    return std::nullopt;
}

std::optional<ClockMeasurement> offsetFrom(const QByteArray& sentence, double arrivedAt,
                                           const QString& from) {
    const std::optional<double> time = parse(sentence);
    if (!time)
        return std::nullopt;
    const double offset = *time - arrivedAt;
    const int year =
        QDateTime::fromMSecsSinceEpoch(qint64(std::floor(*time)) * 1000, Qt::UTC).date().year();
    if (year < firstYear || year > lastYear) {
        ClockMeasurement refused = ClockMeasurement::failure(
            ClockProblem::implausible,
            QStringLiteral("implausible answer from %1: the year %2; not used")
                .arg(from)
                .arg(year));
        refused.offsetSeconds = offset;
        return refused;
    }
    return ClockMeasurement::judged(offset, std::nullopt, from);
}

ClockMeasurement measureOffset(const QString& path, int timeoutMilliseconds) {
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return ClockMeasurement::failure(ClockProblem::failed,
                                         QStringLiteral("cannot open %1").arg(path));
    const double deadline = systemSeconds() + timeoutMilliseconds / 1000.0;
    QByteArray pending;
    // A receiver still finding itself may send a few times of the wrong era first: the first
    // plausible time counts, an implausible one only when no other comes.
    std::optional<ClockMeasurement> measured;
    std::optional<ClockMeasurement> refused;
    while (!measured) {
        const double left = deadline - systemSeconds();
        if (left <= 0)
            break;
        pollfd watch{fd, POLLIN, 0};
        if (::poll(&watch, 1, static_cast<int>(left * 1000) + 1) <= 0)
            break;
        char buffer[512];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        const double arrived = systemSeconds();
        if (count <= 0)
            break;
        pending.append(buffer, count);
        for (qsizetype end; !measured && (end = pending.indexOf('\n')) >= 0;) {
            if (auto line = offsetFrom(pending.left(end), arrived, path))
                (line->problem == ClockProblem::none ? measured : refused) = std::move(line);
            pending.remove(0, end + 1);
        }
        // A line never ends: not an NMEA stream.
        if (pending.size() > 4096)
            break;
    }
    ::close(fd);
    if (!measured && refused)
        return *refused;
    if (!measured)
        return ClockMeasurement::failure(ClockProblem::noAnswer,
                                         QStringLiteral("no RMC or ZDA time from %1").arg(path));
    return *measured;
}

} // namespace NmeaTime
