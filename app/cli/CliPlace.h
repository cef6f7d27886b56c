#pragma once

#include <QString>
#include <optional>
#include <variant>

// One observing place named on corvexa-cli's command line or in a places file.
struct CliPlace {
    QString name;
    double latitude = 0;  // degrees, −90…90, north positive
    double longitude = 0; // degrees, −180…180, east positive
    double elevationMeters = 0;
    // IANA zone for the readable output (a place found by name knows it); UTC when absent.
    std::optional<QString> timeZoneId;
};

namespace CliPlaces {

// A finite decimal number within [minimum, maximum]; the error names `what` and the text.
std::variant<double, QString> parseNumber(const QString& text, const QString& what, double minimum,
                                          double maximum);
std::variant<double, QString> parseLatitude(const QString& text);
std::variant<double, QString> parseLongitude(const QString& text);
std::variant<double, QString> parseElevation(const QString& text);

// Whether a places-file line carries no place: blank, or a comment starting with '#'.
bool isSkippedLine(QStringView line);
// "name<TAB>latitude<TAB>longitude[<TAB>elevation metres]"; elevation defaults to 0.
std::variant<CliPlace, QString> parseLine(QStringView line);

} // namespace CliPlaces
