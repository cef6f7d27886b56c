// The iCalendar file of an eclipse, read back as a calendar program would read it.
#include "app/state/EclipseCalendar.h"
#include "app/eclipse/EclipseCatalogFile.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// One unfolded line of the file. The value is kept as written, still escaped, so tests call
// unescaped where they compare text.
struct Property {
    QString name; // with its parameters, "TRIGGER;RELATED=START"
    QString value;
};

// RFC 5545 content lines: CRLF endings, unfolded, split at the first unquoted colon.
std::vector<Property> contentLines(const QByteArray& file) {
    EXPECT_TRUE(file.endsWith("\r\n"));
    std::vector<Property> lines;
    // Splitting at the line feed leaves the carriage return on each piece, where it is checked.
    // The empty piece after the last line break is skipped.
    for (const QByteArray& raw : file.split('\n')) {
        if (raw.isEmpty())
            continue;
        EXPECT_TRUE(raw.endsWith('\r')) << raw.toStdString();
        // The limit is in bytes, not characters, so "ñ" counts as two. The one subtracted is the
        // carriage return.
        EXPECT_LE(raw.size() - 1, 75) << raw.toStdString();
        // Decoded before unfolding, so a fold that split a multi-byte character would leave
        // replacement characters and the text comparisons would fail.
        const QString line = QString::fromUtf8(raw.chopped(1));
        // A leading space marks a continuation; that one space belongs to the fold and is dropped,
        // while further spaces are text.
        if (line.startsWith(' ')) {
            lines.back().value += line.mid(1);
            continue;
        }
        // "TRIGGER;RELATED=START:-PT10M" splits into "TRIGGER;RELATED=START" and "-PT10M"; later
        // colons stay in the value.
        const qsizetype colon = line.indexOf(':');
        lines.push_back({line.left(colon), line.mid(colon + 1)});
    }
    return lines;
}

// Undoes the escaping from left to right, taking each backslash with the character after it. An
// escaped backslash followed by "n" therefore gives a backslash and an "n", not a line break. A
// lone backslash at the end is kept.
QString unescaped(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            ++i;
            plain += text[i] == 'n' ? QChar('\n') : text[i];
        } else {
            plain += text[i];
        }
    }
    return plain;
}

double utcSeconds(const QString& text) {
    const QDateTime time = QDateTime::fromString(text, "yyyyMMdd'T'HHmmss'Z'");
    EXPECT_TRUE(time.isValid()) << text.toStdString();
    QDateTime utc = time;
    // The quoted Z is matched as a plain letter, so the parsed time is taken as local. Setting the
    // zone keeps the clock reading and makes it UTC; converting instead would shift it by the
    // machine's offset.
    utc.setTimeZone(QTimeZone::utc());
    return static_cast<double>(utc.toSecsSinceEpoch());
}

} // namespace

TEST(EclipseCalendar, OneEventPerContactWithThePlaceAndAnAlarmBeforeSecondContact) {
    const auto eclipses = std::get<std::vector<EclipseElements>>(EclipseCatalogFile::loadBuiltIn());
    const EclipseElements april = eclipses[8];
    // The eclipse is picked by position, so this guards against a catalog in another order.
    ASSERT_EQ(april.id, "SE2024Apr08T");
    const auto c = computeLocalCircumstances(april, 32.7767, -96.797, 139);
    ASSERT_TRUE(c && c->secondContact);
    // A name with every character TEXT must escape, long enough to be folded.
    const EclipseCalendar::Place place{
        "Dallas, Texas; \"Klyde Warren\" Park\\lawn — ñandú observatorio de la ciudad", 32.7767,
        -96.797};
    // The creation time is passed in, which makes the stamp predictable: 1700000000 s is 22:13:20
    // UTC on 14 November 2023.
    const QByteArray file =
        EclipseCalendar::file(april, *c, place, "en", instantFromSecondsSince1970(1700000000));
    const std::vector<Property> lines = contentLines(file);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines.front().name + ":" + lines.front().value, "BEGIN:VCALENDAR");
    EXPECT_EQ(lines.back().name + ":" + lines.back().value, "END:VCALENDAR");

    struct Event {
        std::map<QString, QString> properties;
        bool alarm = false;
        QString trigger;
    };
    std::vector<Event> events;
    bool inAlarm = false;
    // Lines before the first event belong to the calendar and are passed over. Inside an alarm
    // just the trigger is kept, so that the alarm's own properties do not overwrite those of its
    // event.
    for (const Property& p : lines) {
        if (p.name == "BEGIN" && p.value == "VEVENT")
            events.emplace_back();
        else if (p.name == "BEGIN" && p.value == "VALARM")
            inAlarm = events.back().alarm = true;
        else if (p.name == "END" && p.value == "VALARM")
            inAlarm = false;
        else if (inAlarm && p.name.startsWith("TRIGGER"))
            events.back().trigger = p.name + ":" + p.value;
        else if (!events.empty() && !inAlarm)
            events.back().properties[p.name] = p.value;
    }
    ASSERT_EQ(events.size(), 5u);
    // In order of time, which is also the order the events must have in the file; index 1 is
    // second contact.
    const Instant expected[] = {c->firstContact, *c->secondContact, c->maximumEclipse,
                                *c->thirdContact, c->fourthContact};
    std::set<QString> uids;
    for (std::size_t i = 0; i < events.size(); ++i) {
        auto& e = events[i].properties;
        SCOPED_TRACE(e["SUMMARY"].toStdString());
        // The file holds whole seconds, so half a second allows for rounding to the nearest one.
        EXPECT_NEAR(utcSeconds(e["DTSTART"]), secondsSince1970(expected[i]), 0.5);
        EXPECT_EQ(unescaped(e["LOCATION"]), place.name);
        EXPECT_EQ(e["GEO"], "32.776700;-96.797000");
        EXPECT_EQ(e["DTSTAMP"], "20231114T221320Z");
        EXPECT_FALSE(e.count("DTEND"));
        // A set drops duplicates, so its size of 5 below proves the ids distinct. A calendar
        // program would take two events with one id for the same event.
        uids.insert(e["UID"]);
        EXPECT_EQ(events[i].alarm, i == 1);
    }
    EXPECT_EQ(uids.size(), 5u);
    // Ten minutes before the start of the event that carries it.
    EXPECT_EQ(events[1].trigger, "TRIGGER;RELATED=START:-PT10M");
    EXPECT_TRUE(unescaped(events[1].properties["SUMMARY"]).startsWith("Totality Begins"))
        << events[1].properties["SUMMARY"].toStdString();
    EXPECT_EQ(EclipseCalendar::escapedText("a,b;c\\d\ne"), "a\\,b\\;c\\\\d\\ne");
}

// Fourth contact comes 15 s after sunset, so it is the single event of the five below the horizon.
// The mark on its title is checked in both languages.
TEST(EclipseCalendar, EventsWithTheSunBelowTheHorizonSaySoAndHaveNoAlarm) {
    // Valladolid, 12 August 2026: the Sun sets at 19:22:56 UTC, fourth contact is 19:23:11.
    const auto eclipses = std::get<std::vector<EclipseElements>>(EclipseCatalogFile::loadBuiltIn());
    const auto august =
        std::find_if(eclipses.begin(), eclipses.end(),
                     [](const EclipseElements& e) { return e.date == "2026-08-12"; });
    ASSERT_NE(august, eclipses.end());
    const auto c = computeLocalCircumstances(*august, 41.65518, -4.72372, 702);
    ASSERT_TRUE(c && c->sunVisibility.instant && c->secondContact);
    // The rest of the test depends on this order; if the prediction changed, it should stop here
    // and not fail on the titles.
    ASSERT_LT(*c->sunVisibility.instant, c->fourthContact);
    const EclipseCalendar::Place place{"Valladolid", 41.65518, -4.72372};
    for (const auto& [locale, suffix] :
         {std::pair{"en", "— Sun below the horizon"}, std::pair{"es", "— Sol bajo el horizonte"}}) {
        const std::vector<Property> lines = contentLines(EclipseCalendar::file(
            *august, *c, place, locale, instantFromSecondsSince1970(1700000000)));
        std::vector<QString> summaries;
        // One entry per event: added as false when the event begins and turned to true if an alarm
        // follows inside it.
        std::vector<bool> alarms;
        for (const Property& p : lines) {
            if (p.name == "SUMMARY")
                summaries.push_back(unescaped(p.value));
            else if (p.name == "BEGIN" && p.value == "VALARM")
                alarms.back() = true;
            else if (p.name == "BEGIN" && p.value == "VEVENT")
                alarms.push_back(false);
        }
        ASSERT_EQ(summaries.size(), 5u);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_FALSE(summaries[i].contains(QString::fromUtf8(suffix))) << locale;
        EXPECT_TRUE(summaries[4].endsWith(QString::fromUtf8(suffix))) << summaries[4].toStdString();
        // Second contact is above the horizon and keeps its alarm; fourth contact has none.
        EXPECT_EQ(alarms, (std::vector<bool>{false, true, false, false, false})) << locale;
    }
}

TEST(EclipseCalendar, NamesAndIdsCannotAddLinesOrControlCharacters) {
    auto eclipses = std::get<std::vector<EclipseElements>>(EclipseCatalogFile::loadBuiltIn());
    EclipseElements hostile = eclipses[8];
    // The zero byte is appended by itself, because a literal turned into a string ends at its
    // first zero. The last two bytes are U+0085, a control character outside ASCII.
    hostile.id = std::string("SE2024\r\nATTENDEE:mailto:x@example.org\nX-INJECTED:1\x01\x1b\x7f") +
                 '\0' + "\xc2\x85";
    const auto c = computeLocalCircumstances(hostile, 32.7767, -96.797, 139);
    ASSERT_TRUE(c);
    const EclipseCalendar::Place place{
        QString::fromUtf8("Dallas\r\nX-INJECTED:2\x1b[31m\tPark\xc2\x85"), 32.7767, -96.797};
    const QByteArray file =
        EclipseCalendar::file(hostile, *c, place, "en", instantFromSecondsSince1970(1700000000));
    for (const QByteArray& line : file.split('\n')) {
        // Where char is signed, the bytes of accented letters are negative, and without the first
        // test they would count as below 0x20.
        for (const char byte : line.chopped(line.endsWith('\r') ? 1 : 0))
            ASSERT_FALSE((byte >= 0 && byte < 0x20) || byte == 0x7f) << line.toStdString();
        EXPECT_FALSE(line.contains("\xc2\x85")) << line.toStdString();
    }
    // Only the letters and digits of the id, and a digest of the whole.
    const QRegularExpression safeUid("^SE2024ATTENDEEmailtoxexampleorgXINJECTED1-[0-9a-f]{16}-"
                                     "(c1|c2|max|c3|c4)-32\\.77670_-96\\.79700@corvexa\\."
                                     "tamberlyn$");
    // Gathers each property name in the file. The exact comparison at the end fails if text from
    // the id or the place ends up as a line of its own.
    std::set<QString> names;
    for (const Property& p : contentLines(file)) {
        names.insert(p.name);
        if (p.name == "UID") {
            EXPECT_TRUE(safeUid.match(p.value).hasMatch()) << p.value.toStdString();
        } else if (p.name == "LOCATION") {
            // In a place name the carriage return, the line feed and the tab each become a space,
            // hence the two after "Dallas". The escape character and U+0085 vanish, while the
            // printable "[31m" stays.
            EXPECT_EQ(unescaped(p.value), "Dallas  X-INJECTED:2[31m Park");
        }
    }
    EXPECT_EQ(names,
              (std::set<QString>{"BEGIN", "END", "VERSION", "PRODID", "CALSCALE", "METHOD", "UID",
                                 "DTSTAMP", "DTSTART", "SUMMARY", "DESCRIPTION", "LOCATION", "GEO",
                                 "TRANSP", "ACTION", "TRIGGER;RELATED=START"}));

    // Unlike in a place name, line breaks survive here as an escaped "n", and a carriage return
    // with its line feed counts as one break. A tab becomes a space, and the other control
    // characters are removed.
    const struct {
        const char* text;
        const char* escaped;
    } texts[] = {
        {"a,b;c\\d", "a\\,b\\;c\\\\d"},
        {"one\r\ntwo\rthree\nfour", "one\\ntwo\\nthree\\nfour"},
        {"tab\there", "tab here"},
        {"bell\x07 esc\x1b del\x7f", "bell esc del"},
    };
    for (const auto& t : texts)
        EXPECT_EQ(EclipseCalendar::escapedText(QString::fromUtf8(t.text)), t.escaped) << t.text;
}
