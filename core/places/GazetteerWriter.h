#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// Writes the gazetteer file (GazetteerFormat.h) from plain records. Used by the builder under
// tools/gazetteer and by tests that need a small gazetteer of their own.
namespace GazetteerWriter {

struct Country {
    QString code;  // ISO 3166 alpha-2
    QString code3; // ISO 3166 alpha-3, may be empty
    QString nameEnglish;
    QString nameSpanish;
};

struct Admin1 {
    QString countryCode;
    QString code;
    QString name;
};

struct Place {
    QString name;
    QStringList searchNames; // further names that find it (ASCII form, alternate names)
    double latitude = 0;
    double longitude = 0;
    QString countryCode; // a code missing from the countries gets a country named by its code
    QString admin1Code;  // empty or unknown: no first-level division
    std::uint32_t population = 0;
    std::optional<int> elevationMeters;
    QString timeZone;
};

struct Source {
    QList<Country> countries;
    QList<Admin1> admin1;
    QList<Place> places;
};

// The uncompressed file; the shipped file is qCompress(write(source), 9).
QByteArray write(const Source& source);

} // namespace GazetteerWriter
