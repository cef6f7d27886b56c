#pragma once

#include "platform/clock/ClockMeasurement.h"
#include "platform/clock/KernelClockStatus.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class CorvexaViewModel;
class SettingsStore;

// How far the countdowns can trust the system clock.
struct ClockReport {
    bool synchronized = false;        // the kernel's word: a time daemon keeps the clock
    double estimatedErrorSeconds = 0; // that daemon's estimate
    double maxErrorSeconds = 0;       // and its upper bound
    // Seconds to add to the system clock to read true time, as last measured (positive: the
    // clock is slow); none before a measurement.
    std::optional<double> offsetSeconds;
    QString source;     // "kernel", "sntp HOST[:PORT]" or "nmea PATH": what the figures come from
    QString queryError; // why the last measurement failed, if it did: one line in English
    ClockProblem problem = ClockProblem::none; // the kind of that failure
    // An implausible answer's figures, which were not believed (and never applied).
    std::optional<double> implausibleOffsetSeconds;
    std::optional<double> implausibleRoundTripSeconds;

    bool operator==(const ClockReport&) const = default;
};

// The clock check: the kernel's status at every refresh and, on request, an SNTP measurement.
// No packet leaves the machine unless a server is given or set in "timeServer". With a view
// model and "correctClockOffset" on, a measured offset corrects its countdowns and warnings.
class ClockCheck : public QObject {
    Q_OBJECT
  public:
    using KernelReader = std::function<std::optional<KernelClockStatus>()>;

    explicit ClockCheck(SettingsStore& settings, CorvexaViewModel* viewModel = nullptr,
                        KernelReader kernel = &KernelClockStatus::read, QObject* parent = nullptr);

    const ClockReport& report() const { return report_; }

    // Reads the kernel's status again.
    void refresh();
    // The server of "timeServer", or none.
    std::optional<QString> configuredServer() const;
    // Measures against `server` (the configured one when empty); false, sending nothing, when
    // there is no server. The report changes when the answer or the time-out comes.
    bool measure(const QString& server = QString(), int timeoutMilliseconds = 3000);
    // The serial device of an "nmea:" position source; none for other sources and for NMEA log
    // files, whose times are of the past.
    std::optional<QString> receiverDevice() const;
    // Measures against the receiver's RMC/ZDA time, away from the main thread; false when the
    // position source is no serial receiver.
    bool measureReceiver(int timeoutMilliseconds = 3000);
    // A measurement made elsewhere.
    void setMeasuredOffset(double offsetSeconds, const QString& source);
    // Follows "correctClockOffset" again (the settings window calls it when the toggle moves).
    void applyCorrection();

  signals:
    void reportChanged();
    void measurementFinished();

  private:
    void publish(ClockReport report);
    void publishMeasurement(const ClockMeasurement& measurement, const QString& source);

    SettingsStore& settings_;
    CorvexaViewModel* viewModel_;
    KernelReader kernel_;
    ClockReport report_;
};

// The status line under the location: its text in the interface locale and whether it is a
// warning (shown in orange).
struct ClockStatusText {
    QString text;
    bool warning = false;
};
ClockStatusText clockStatusText(const ClockReport& report, bool corrected, const QString& locale);

// Why the last measurement gave no offset, in the interface locale ("No answer from
// pool.ntp.org", "The time server … is not synchronized", an implausible answer with its
// figure); none when it gave one or none was made.
std::optional<QString> clockProblemText(const ClockReport& report, const QString& locale);
