#pragma once

#include "app/eclipse/solver/EclipseElements.h"
#include "app/eclipse/solver/LocalCircumstances.h"

#include <QByteArray>
#include <QString>

// An iCalendar file (RFC 5545) of one eclipse at one place, for the user's calendar: one event
// per contact and for the maximum, each at its instant in UTC (to the second) with the place's
// name and position, and an alarm ten minutes before second contact (before the maximum where
// the eclipse is partial). An event with the Sun below the horizon says so in its summary and
// has no alarm. Texts in the interface locale ("en", "es").
namespace EclipseCalendar {

struct Place {
    QString name;
    double latitude = 0;  // degrees north
    double longitude = 0; // degrees east
};

// `stamp` is the creation time written to every event (DTSTAMP).
QByteArray file(const EclipseElements& eclipse, const LocalCircumstances& circumstances,
                const Place& place, const QString& locale, Instant stamp);

// A TEXT value as RFC 5545 asks: \, ; and , escaped, each line break (CR LF, CR or LF) as \n,
// a tab as a blank and every other control character (C0, DEL, C1) left out.
QString escapedText(const QString& text);
// A name or id on one line: control characters left out, tabs and line breaks as blanks.
QString withoutControls(const QString& text);

} // namespace EclipseCalendar
