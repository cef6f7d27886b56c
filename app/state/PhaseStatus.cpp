/*
 * Works out the phase from the instants of the eclipse and turns it into one line of text. The
 * phase is chosen by comparing now with the contacts from earliest to latest, together with the
 * seconds left to the instant that ends it. The text function then formats those seconds and picks
 * the localized sentence, or the date once the eclipse is over.
 */
#include "app/state/PhaseStatus.h"

#include "app/state/text/Localized.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

PhaseStatus phaseStatus(const LocalCircumstances& c, Instant now) {
    // Each later test relies on the earlier ones having returned. A phase includes its first
    // instant and excludes its last: exactly at second contact the central phase has begun.
    if (c.sunVisibility.kind == SunVisibility::Kind::belowHorizon || now < c.firstContact)
        return {};
    const auto until = [now](Instant t) { return (t - now).count(); };
    if (now >= c.fourthContact)
        return {PhaseStatus::Kind::over, 0};
    // Both contacts are needed to count through a central phase; otherwise the maximum divides the
    // eclipse.
    if (c.secondContact && c.thirdContact) {
        if (now < *c.secondContact)
            return {PhaseStatus::Kind::partialBeforeCentral, until(*c.secondContact)};
        if (now < *c.thirdContact)
            return {PhaseStatus::Kind::central, until(*c.thirdContact)};
        return {PhaseStatus::Kind::partialAfterCentral, until(c.fourthContact)};
    }
    if (now < c.maximumEclipse)
        return {PhaseStatus::Kind::partialBeforeMaximum, until(c.maximumEclipse)};
    return {PhaseStatus::Kind::partialAfterMaximum, until(c.fourthContact)};
}

QString shortDurationText(double seconds) {
    // Negative, infinite and NaN input all become 0, since converting a non-finite value to an
    // integer is undefined.
    const auto whole =
        static_cast<long long>(std::floor(std::isfinite(seconds) && seconds > 0 ? seconds : 0));
    const long long days = whole / 86400;
    const long long hours = whole % 86400 / 3600;
    const long long minutes = whole % 3600 / 60;
    const long long secs = whole % 60;
    const auto two = [](long long n) { return QString::number(n).rightJustified(2, u'0'); };
    // The largest nonzero unit picks the format, and days drop the seconds: 93784 s is 1 day, 2 h,
    // 3 min and 4 s, shown as "1d 02h 03m".
    if (days > 0)
        return QStringLiteral("%1d %2h %3m").arg(days).arg(two(hours), two(minutes));
    if (hours > 0)
        return QStringLiteral("%1h %2m %3s").arg(hours).arg(two(minutes), two(secs));
    if (minutes > 0)
        return QStringLiteral("%1m %2s").arg(minutes).arg(two(secs));
    return QStringLiteral("%1s").arg(secs);
}

QString phaseStatusText(const LocalCircumstances& c, Instant now, const QTimeZone& zone,
                        const QString& locale) {
    const auto text = [&locale](const char* key) {
        return localized(QString::fromUtf8(key), locale);
    };
    const PhaseStatus status = phaseStatus(c, now);
    const QString left = shortDurationText(status.remainingSeconds);
    const bool total = c.centralPhase == CentralPhaseKind::total;
    switch (status.kind) {
    case PhaseStatus::Kind::none:
        return QString();
    case PhaseStatus::Kind::partialBeforeCentral:
        return text(total ? "status.partial.beforeTotality" : "status.partial.beforeAnnularity")
            .arg(left);
    case PhaseStatus::Kind::central:
        return text(total ? "status.totality" : "status.annularity").arg(left);
    case PhaseStatus::Kind::partialBeforeMaximum:
        return text("status.partial.beforeMaximum").arg(left);
    case PhaseStatus::Kind::partialAfterCentral:
    case PhaseStatus::Kind::partialAfterMaximum:
        return text("status.partial.ending").arg(left);
    case PhaseStatus::Kind::over:
        break;
    }
    // The zone decides the day: a last contact at 23:30 UTC is dated the next day in a zone two
    // hours ahead.
    const QDate day =
        QDateTime::fromMSecsSinceEpoch(
            static_cast<qint64>(std::llround(secondsSince1970(c.fourthContact) * 1000)), zone)
            .date();
    return text("status.over").arg(QLocale(locale).toString(day, QLocale::LongFormat));
}
