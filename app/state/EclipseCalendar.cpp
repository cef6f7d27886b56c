#include "app/state/EclipseCalendar.h"

#include "app/eclipse/EclipseDisplayText.h"
#include "app/state/CountdownRowSpecs.h"
#include "app/state/text/Localized.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <cmath>

namespace EclipseCalendar {

namespace {

constexpr qsizetype maximumLineOctets = 75;

// "20240408T184044Z": calendars keep whole seconds, so the instant is rounded to the nearest.
QByteArray utcText(Instant instant) {
    const auto seconds = static_cast<qint64>(std::llround(secondsSince1970(instant)));
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)
        .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))
        .toLatin1();
}

// Content lines end in CRLF and are folded so that none is longer than 75 octets, never
// inside a UTF-8 sequence; a continuation line starts with one space.
void appendLine(QByteArray& out, const QString& line) {
    const QByteArray utf8 = line.toUtf8();
    qsizetype start = 0;
    qsizetype limit = maximumLineOctets;
    while (utf8.size() - start > limit) {
        qsizetype end = start + limit;
        while (end > start && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
            --end;
        out += utf8.mid(start, end - start);
        out += "\r\n ";
        start = end;
        limit = maximumLineOctets - 1;
    }
    out += utf8.mid(start);
    out += "\r\n";
}

bool isLineBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// "SE2024Apr08T-c2-32.77670_-96.79700@corvexa.tamberlyn": the same for every export, so a
// calendar replaces an event instead of doubling it. An id of anything but letters and digits
// (a catalog file of someone else's) keeps its letters and digits plus a digest of the whole,
// so that ids differing only in other characters still differ.
QString uid(const std::string& eclipseID, const QString& row, const Place& place) {
    const QString id = QString::fromStdString(eclipseID);
    QString safe;
    for (const QChar c : id) {
        if (c.unicode() < 128 && c.isLetterOrNumber())
            safe += c;
    }
    if (safe != id || safe.isEmpty())
        safe +=
            QLatin1Char('-') +
            QString::fromLatin1(
                QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    return QStringLiteral("%1-%2-%3@corvexa.tamberlyn")
        .arg(safe, row, QString::asprintf("%.5f_%.5f", place.latitude, place.longitude));
}

} // namespace

QString withoutControls(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\t') || isLineBreak(c))
            plain += QLatin1Char(' ');
        else if (c.category() != QChar::Other_Control)
            plain += c;
    }
    return plain;
}

QString escapedText(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(','))
            escaped += QLatin1Char('\\') + QString(c);
        else if (isLineBreak(c)) {
            // CR LF, CR and LF alike are one line break.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            escaped += QStringLiteral("\\n");
        } else if (c == QLatin1Char('\t'))
            escaped += QLatin1Char(' ');
        else if (c.category() != QChar::Other_Control)
            escaped += c;
    }
    return escaped;
}

QByteArray file(const EclipseElements& eclipse, const LocalCircumstances& circumstances,
                const Place& place, const QString& locale, Instant stamp) {
    const QString title = eclipseTitle(eclipse, locale);
    const QString geo = QString::asprintf("%.6f;%.6f", place.latitude, place.longitude);
    const QString alarmRow =
        circumstances.secondContact ? QStringLiteral("c2") : QStringLiteral("max");

    QByteArray out;
    appendLine(out, QStringLiteral("BEGIN:VCALENDAR"));
    appendLine(out, QStringLiteral("VERSION:2.0"));
    appendLine(out, QStringLiteral("PRODID:-//Tamberlyn//Corvexa//EN"));
    appendLine(out, QStringLiteral("CALSCALE:GREGORIAN"));
    appendLine(out, QStringLiteral("METHOD:PUBLISH"));
    for (const RowSpec& row : rowSpecs(circumstances, locale)) {
        if (row.id == QLatin1String("sun"))
            continue;
        const bool sunUp = circumstances.sunIsUpAt(row.target);
        QString summary = QStringLiteral("%1 — %2").arg(row.label, title);
        if (!sunUp)
            summary =
                localized(QStringLiteral("calendar.summary.sunBelowHorizon"), locale).arg(summary);
        appendLine(out, QStringLiteral("BEGIN:VEVENT"));
        appendLine(out, QStringLiteral("UID:") + uid(eclipse.id, row.id, place));
        appendLine(out, QStringLiteral("DTSTAMP:") + QString::fromLatin1(utcText(stamp)));
        // No DTEND: an event at an instant lasts no time.
        appendLine(out, QStringLiteral("DTSTART:") + QString::fromLatin1(utcText(row.target)));
        appendLine(out, QStringLiteral("SUMMARY:") + escapedText(withoutControls(summary)));
        appendLine(out, QStringLiteral("DESCRIPTION:") + escapedText(row.tooltip));
        appendLine(out, QStringLiteral("LOCATION:") + escapedText(withoutControls(place.name)));
        appendLine(out, QStringLiteral("GEO:") + geo);
        appendLine(out, QStringLiteral("TRANSP:TRANSPARENT"));
        // Nobody needs waking for what happens with the Sun down.
        if (row.id == alarmRow && sunUp) {
            appendLine(out, QStringLiteral("BEGIN:VALARM"));
            appendLine(out, QStringLiteral("ACTION:DISPLAY"));
            appendLine(out, QStringLiteral("TRIGGER;RELATED=START:-PT10M"));
            appendLine(out, QStringLiteral("DESCRIPTION:") + escapedText(row.label));
            appendLine(out, QStringLiteral("END:VALARM"));
        }
        appendLine(out, QStringLiteral("END:VEVENT"));
    }
    appendLine(out, QStringLiteral("END:VCALENDAR"));
    return out;
}

} // namespace EclipseCalendar
