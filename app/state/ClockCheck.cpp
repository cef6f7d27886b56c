/*
 * Keeps one report on how far the system clock is off and passes a believable offset on to the
 * view model's countdowns. The kernel's status and a measurement, from a time server or a serial
 * receiver, each fill their own part of the report and leave the other's alone. Both end in
 * publish(), which stores the report, applies the correction and then tells listeners. The
 * measurements answer later through the event loop, so a true return means only that one was
 * started. The two functions at the end put a finished report into words and change nothing.
 */
#include "app/state/ClockCheck.h"

#include "app/state/CorvexaViewModel.h"
#include "app/state/SettingsKeys.h"
#include "app/state/text/Localized.h"
#include "platform/clock/NmeaTime.h"
#include "platform/clock/SntpQuery.h"
#include "platform/position/PositionSources.h"
#include "platform/settings/SettingsStore.h"

#include <QFutureWatcher>
#include <QLocale>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <sys/stat.h>

namespace {
// Below this a measured offset is within what the network and the countdown's tenth of a
// second can tell; it is not worth a warning.
constexpr double noticeableOffsetSeconds = 0.1;
} // namespace

ClockCheck::ClockCheck(SettingsStore& settings, CorvexaViewModel* viewModel, KernelReader kernel,
                       QObject* parent)
    : QObject(parent), settings_(settings), viewModel_(viewModel), kernel_(std::move(kernel)) {
    // Set before refresh(), which copies the report and leaves the source as it finds it. It stays
    // "kernel" until a first measurement is published.
    report_.source = QStringLiteral("kernel");
    refresh();
}

// Replaces the kernel's figures only; the last measured offset, its source and its problem are
// carried over. Without a reader, or when the reader has no answer, the clock counts as
// unsynchronized with both errors at 0.
void ClockCheck::refresh() {
    ClockReport next = report_;
    const std::optional<KernelClockStatus> status = kernel_ ? kernel_() : std::nullopt;
    next.synchronized = status && status->synchronized;
    next.estimatedErrorSeconds = status ? status->estimatedErrorSeconds : 0;
    next.maxErrorSeconds = status ? status->maxErrorSeconds : 0;
    publish(std::move(next));
}

std::optional<QString> ClockCheck::configuredServer() const {
    const std::optional<QString> server = settings_.string(SettingsKeys::timeServer);
    // A setting of nothing but spaces counts as no server, so it cannot start a query.
    if (!server || server->trimmed().isEmpty())
        return std::nullopt;
    return server->trimmed();
}

bool ClockCheck::measure(const QString& server, int timeoutMilliseconds) {
    // A server named by the caller wins over the configured one. When both are missing, the
    // function returns before any query and measurementFinished is not emitted.
    const QString chosen = server.isEmpty() ? configuredServer().value_or(QString()) : server;
    if (chosen.isEmpty())
        return false;
    SntpQuery::start(
        chosen,
        [self = QPointer(this)](const SntpQuery::Result& result) {
            // The answer can arrive after this object is gone; the QPointer is null by then and
            // the result is dropped.
            if (!self)
                return;
            // The report is updated before the signal, so a listener to measurementFinished reads
            // the new figures. That signal comes even when the report stayed the same, unlike
            // reportChanged.
            self->publishMeasurement(result.measurement, QStringLiteral("sntp ") + result.server);
            emit self->measurementFinished();
        },
        timeoutMilliseconds);
    return true;
}

std::optional<QString> ClockCheck::receiverDevice() const {
    const QString source = settings_.string(PositionSources::settingsKey).value_or(QString());
    if (!source.startsWith(QLatin1String("nmea:")))
        return std::nullopt;
    // Drops the five characters of "nmea:", so "nmea:/dev/ttyACM0" gives "/dev/ttyACM0".
    const QString path = source.mid(5);
    struct stat info = {};
    // A serial port is a character device. A recorded log is a regular file and fails this test,
    // as does a path that does not exist.
    if (::stat(path.toLocal8Bit().constData(), &info) != 0 || !S_ISCHR(info.st_mode))
        return std::nullopt;
    return path;
}

bool ClockCheck::measureReceiver(int timeoutMilliseconds) {
    const std::optional<QString> device = receiverDevice();
    if (!device)
        return false;
    auto* watcher = new QFutureWatcher<ClockMeasurement>(this);
    // Connected before setFuture(), so that a result that comes at once is not missed.
    connect(watcher, &QFutureWatcher<ClockMeasurement>::finished, this,
            [this, watcher, path = *device] {
                // Deletion waits for the event loop, which keeps the watcher valid for the
                // result() call below.
                watcher->deleteLater();
                publishMeasurement(watcher->result(), QStringLiteral("nmea ") + path);
                emit measurementFinished();
            });
    // Reading the receiver blocks until its next sentence.
    watcher->setFuture(QtConcurrent::run([path = *device, timeoutMilliseconds] {
        // Runs on a pool thread with its own copies of the path and the time-out; it must not
        // touch this object, which may be destroyed while the read is still blocking.
        return NmeaTime::measureOffset(path, timeoutMilliseconds);
    }));
    return true;
}

// Rewrites everything that belongs to a measurement, so nothing of the previous one survives. A
// failed attempt therefore also removes an earlier offset: after 0.4 s measured and then no
// answer, offsetSeconds is empty and publish() takes the correction off the countdowns.
void ClockCheck::publishMeasurement(const ClockMeasurement& measurement, const QString& source) {
    ClockReport next = report_;
    next.source = source;
    const bool usable = measurement.problem == ClockProblem::none;
    const bool implausible = measurement.problem == ClockProblem::implausible;
    // Only a believable offset ever reaches the countdown's clock.
    next.offsetSeconds = usable ? std::optional(measurement.offsetSeconds) : std::nullopt;
    next.problem = measurement.problem;
    next.queryError = measurement.error;
    next.implausibleOffsetSeconds =
        implausible ? std::optional(measurement.offsetSeconds) : std::nullopt;
    next.implausibleRoundTripSeconds = implausible ? measurement.roundTripSeconds : std::nullopt;
    publish(std::move(next));
}

void ClockCheck::setMeasuredOffset(double offsetSeconds, const QString& source) {
    // The offset is judged like any other, with no round trip to go by, and reaches the countdowns
    // only if it is found believable. No measurementFinished follows.
    publishMeasurement(ClockMeasurement::judged(offsetSeconds, std::nullopt, source), source);
}

void ClockCheck::publish(ClockReport report) {
    // Compared before the move, since report no longer holds its values afterwards. The correction
    // is applied ahead of the signal, so listeners find the countdowns already adjusted.
    const bool changed = !(report == report_);
    report_ = std::move(report);
    applyCorrection();
    if (changed)
        emit reportChanged();
}

void ClockCheck::applyCorrection() {
    if (!viewModel_)
        return;
    const bool wanted = settings_.boolean(SettingsKeys::correctClockOffset);
    // With the setting off or no offset known, an empty value is passed, which takes back a
    // correction made earlier.
    viewModel_->setClockCorrection(wanted && report_.offsetSeconds
                                       ? std::optional(Seconds(*report_.offsetSeconds))
                                       : std::nullopt);
}

ClockStatusText clockStatusText(const ClockReport& report, bool corrected, const QString& locale) {
    const QLocale numbers(locale);
    const auto text = [&locale](const char* key) {
        return localized(QString::fromUtf8(key), locale);
    };
    // A measured offset takes precedence over the kernel's word. Exactly 0.1 s already counts as
    // noticeable: 0.5 uncorrected gives the slow text with 0.5 and a warning, while 0.5 corrected
    // adds the corrected text and is no warning.
    if (report.offsetSeconds && std::abs(*report.offsetSeconds) >= noticeableOffsetSeconds) {
        const double offset = *report.offsetSeconds;
        // A clock behind true time is slow: it needs the offset added.
        QString line = text(offset > 0 ? "clock.slow" : "clock.fast")
                           .arg(numbers.toString(std::abs(offset), 'f', 1));
        if (corrected)
            line += text("clock.corrected");
        return {line, !corrected};
    }
    if (report.offsetSeconds) {
        // Small offsets are shown in whole milliseconds without their sign: -0.023 becomes 23.
        const auto ms = static_cast<int>(std::lround(std::abs(*report.offsetSeconds) * 1000));
        return {text("clock.withinServer").arg(numbers.toString(ms)), false};
    }
    if (report.synchronized) {
        // An estimate that rounds to nothing is shown as 1 ms, so the line does not claim a
        // perfect clock.
        const auto ms =
            std::max(1, static_cast<int>(std::lround(report.estimatedErrorSeconds * 1000)));
        return {text("clock.synchronized").arg(numbers.toString(ms)), false};
    }
    return {text("Clock not synchronized"), true};
}

std::optional<QString> clockProblemText(const ClockReport& report, const QString& locale) {
    const QLocale numbers(locale);
    const auto text = [&locale](const char* key) {
        return localized(QString::fromUtf8(key), locale);
    };
    // "sntp pool.ntp.org" measured from pool.ntp.org.
    const QString from = report.source.section(QLatin1Char(' '), 1);
    switch (report.problem) {
    // Also the state before a first measurement, so no problem is shown then.
    case ClockProblem::none:
        return std::nullopt;
    case ClockProblem::failed:
        return text("clock.problem.failed").arg(from);
    case ClockProblem::noAnswer:
        return text("clock.problem.noAnswer").arg(from);
    case ClockProblem::notSynchronized:
        return text("clock.problem.notSynchronized").arg(from);
    case ClockProblem::implausible:
        // The round trip is looked at first, because a very slow answer explains a doubtful
        // offset. Without a round trip, or with a believable one, the offset itself is given as
        // the reason.
        if (report.implausibleRoundTripSeconds &&
            !ClockPlausibility::believableRoundTrip(*report.implausibleRoundTripSeconds))
            return text("clock.problem.implausibleRoundTrip")
                .arg(from, numbers.toString(*report.implausibleRoundTripSeconds, 'f', 1));
        return text("clock.problem.implausibleOffset")
            .arg(from, numbers.toString(report.implausibleOffsetSeconds.value_or(0), 'f', 1));
    }
    return std::nullopt;
}
