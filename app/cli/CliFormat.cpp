#include "app/cli/CliFormat.h"

#include "app/export/TextForms.h"

#include <QDateTime>
#include <QTimeZone>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace CliFormat {

std::string isoUtc(Instant instant) {
    return TextForms::isoUtc(instant);
}

QString readableTime(Instant instant, const std::optional<QString>& timeZoneId) {
    if (!timeZoneId)
        return isoUtcText(instant);
    const QTimeZone zone(timeZoneId->toUtf8());
    if (!zone.isValid())
        return isoUtcText(instant);
    const auto milliseconds = std::llround(secondsSince1970(instant) * 1000.0);
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(milliseconds, zone);
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz ")) + zone.abbreviation(local);
}

QString printable(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            result += QStringLiteral("\\x") +
                      QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            result += c;
    }
    return result;
}

void appendJsonString(std::string& out, std::string_view text) {
    TextForms::appendJsonString(out, text);
}

void appendJsonNumber(std::string& out, double value) {
    TextForms::appendJsonNumber(out, value);
}

void appendJsonInstant(std::string& out, const std::optional<Instant>& instant) {
    TextForms::appendJsonInstant(out, instant);
}

const char* centralPhaseName(CentralPhaseKind kind) {
    switch (kind) {
    case CentralPhaseKind::total:
        return "total";
    case CentralPhaseKind::annular:
        return "annular";
    case CentralPhaseKind::none:
        break;
    }
    return "none";
}

const char* sunVisibilityName(SunVisibility::Kind kind) {
    switch (kind) {
    case SunVisibility::Kind::rises:
        return "rises";
    case SunVisibility::Kind::sets:
        return "sets";
    case SunVisibility::Kind::belowHorizon:
        return "belowHorizon";
    case SunVisibility::Kind::aboveHorizon:
        break;
    }
    return "aboveHorizon";
}

namespace {

// Appends "key": (the caller appends the value) with a comma before every key but the first.
struct ObjectWriter {
    std::string& out;
    bool first = true;

    explicit ObjectWriter(std::string& target) : out(target) { out += '{'; }
    std::string& key(const char* name) {
        if (!first)
            out += ',';
        first = false;
        out += '"';
        out += name;
        out += "\":";
        return out;
    }
    void number(const char* name, double value) { appendJsonNumber(key(name), value); }
    void instant(const char* name, const std::optional<Instant>& value) {
        appendJsonInstant(key(name), value);
    }
    void close() { out += '}'; }
};

void appendVisibleJson(std::string& out, const VisibleEclipse& visible) {
    ObjectWriter object(out);
    object.instant("start", visible.start);
    object.instant("end", visible.end);
    object.instant("greatest", visible.greatest);
    object.number("magnitude", visible.magnitude);
    object.number("moonToSunSize", visible.moonToSunSize);
    object.number("moonOffsetRight", visible.moonOffsetRight);
    object.number("moonOffsetUp", visible.moonOffsetUp);
    object.instant("centralStart", visible.centralStart);
    object.instant("centralEnd", visible.centralEnd);
    object.close();
}

} // namespace

void appendCircumstancesJson(std::string& out,
                             const std::optional<LocalCircumstances>& circumstances) {
    if (!circumstances) {
        out += "null";
        return;
    }
    const LocalCircumstances& c = *circumstances;
    ObjectWriter object(out);
    object.instant("firstContact", c.firstContact);
    object.instant("secondContact", c.secondContact);
    object.instant("maximumEclipse", c.maximumEclipse);
    object.instant("thirdContact", c.thirdContact);
    object.instant("fourthContact", c.fourthContact);
    object.number("magnitude", c.magnitude);
    appendJsonString(object.key("centralPhase"), centralPhaseName(c.centralPhase));
    object.number("sunAltitudeAtMaximum", c.sunAltitudeAtMaximum);
    object.number("sunAzimuthAtMaximum", c.sunAzimuthAtMaximum);
    object.number("sunAltitudeAtFirstContact", c.sunAltitudeAtFirstContact);
    object.number("sunAltitudeAtFourthContact", c.sunAltitudeAtFourthContact);
    {
        ObjectWriter visibility(object.key("sunVisibility"));
        appendJsonString(visibility.key("kind"), sunVisibilityName(c.sunVisibility.kind));
        visibility.instant("instant", c.sunVisibility.instant);
        visibility.close();
    }
    object.number("moonToSunSize", c.moonToSunSize);
    object.number("moonOffsetRight", c.moonOffsetRight);
    object.number("moonOffsetUp", c.moonOffsetUp);
    if (c.visibleOverride)
        appendVisibleJson(object.key("visibleOverride"), *c.visibleOverride);
    else
        object.key("visibleOverride") += "null";
    object.close();
}

} // namespace CliFormat
