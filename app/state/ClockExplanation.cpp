/*
 * Puts a clock report into the sentences of a panel: what was measured, what that means and, where
 * needed, the commands that set it right. Whether the offset is noticeable is decided once and
 * then steers the wording, the meaning and the fix, so the three agree. The result depends only on
 * the arguments; nothing is measured or run here.
 */
#include "app/state/ClockExplanation.h"

#include "app/state/text/Localized.h"

#include <QLocale>
#include <cmath>

namespace {
// Below this an offset is within what the network and a tenth of a second can tell.
constexpr double noticeableOffsetSeconds = 0.1;

// "pool.ntp.org" out of "sntp pool.ntp.org", "/dev/ttyACM0" out of "nmea /dev/ttyACM0".
QString sourceName(const QString& source) {
    // Splits at the first space only, so a path that has spaces in it stays whole. A source
    // without a space, such as "kernel", is returned as it is.
    const qsizetype space = source.indexOf(QLatin1Char(' '));
    return space < 0 ? source : source.mid(space + 1);
}
} // namespace

ClockExplanation explainClock(const ClockReport& report, const std::optional<QString>& server,
                              bool corrected, const QString& locale) {
    const auto text = [&locale](const char* key) {
        return localized(QString::fromUtf8(key), locale);
    };
    const QLocale numbers(locale);
    // Whole milliseconds without a sign and at least 1: 0.0234 s gives 23, and 0.0002 s gives 1,
    // not 0.
    const auto ms = [&numbers](double seconds) {
        return numbers.toString(std::max(1LL, std::llround(std::abs(seconds) * 1000)));
    };
    ClockExplanation explanation;
    explanation.measured << (report.synchronized ? text("clockPanel.kernel.synchronized")
                                                       .arg(ms(report.estimatedErrorSeconds),
                                                            ms(report.maxErrorSeconds))
                                                 : text("clockPanel.kernel.unsynchronized"));

    // The source changes from "kernel" once a measurement has been published, whether it succeeded
    // or not.
    const bool measuredHere = report.source != QLatin1String("kernel");
    const QString from = sourceName(report.source);
    bool offBy = false;
    if (report.offsetSeconds) {
        const double offset = *report.offsetSeconds;
        // The size decides, not the direction: -0.3 and 0.3 are both off, 0.04 is not.
        offBy = std::abs(offset) >= noticeableOffsetSeconds;
        if (offBy)
            explanation.measured << text(offset > 0 ? "clockPanel.offset.slow"
                                                    : "clockPanel.offset.fast")
                                        .arg(from, numbers.toString(std::abs(offset), 'f', 1));
        else
            explanation.measured << text("clockPanel.offset.within").arg(from, ms(offset));
    } else if (measuredHere && !report.queryError.isEmpty()) {
        explanation.measured << text("clockPanel.offset.failed").arg(from, report.queryError);
    } else if (!server) {
        // Shown only when there is neither an offset nor an error to report. With a server
        // configured but nothing measured yet, the kernel's line stands alone.
        explanation.measured << text("clockPanel.noServer");
    }

    if (offBy) {
        explanation.meaning =
            text(corrected ? "clockPanel.meaning.corrected" : "clockPanel.meaning.offset");
    } else if (!report.synchronized && !report.offsetSeconds) {
        // Needs both: no time service and no measurement. A small measured offset is enough for
        // the good text below, even if the kernel reports no synchronization.
        explanation.meaning = text("clockPanel.meaning.unsynchronized");
    } else {
        explanation.meaning = text("clockPanel.meaning.good");
    }
    // The system's own time service is the lasting fix, whatever was measured.
    if (!report.synchronized || (offBy && !corrected)) {
        // Tested apart from the meaning. With 0.02 s measured on an unsynchronized clock the
        // meaning is good, yet the commands are still offered, since the clock can drift.
        explanation.fix = text("clockPanel.fix");
        explanation.commands << QStringLiteral("sudo apt install systemd-timesyncd")
                             << QStringLiteral("sudo timedatectl set-ntp true");
    }
    return explanation;
}
