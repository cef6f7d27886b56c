#pragma once

#include "app/cli/CliPlace.h"
#include "app/eclipse/solver/EclipseElements.h"

#include <QCommandLineParser>
#include <optional>
#include <vector>

namespace Cli {

// Parses a command's options; false (after one line on standard error) on anything unexpected,
// including positional arguments.
bool parseOptions(QCommandLineParser& parser, const QString& command, const QStringList& arguments);

// Whether the option was given. Unlike QCommandLineParser::isSet, asking about an option the
// command does not have is a plain no, not a warning on standard error.
bool isSet(const QCommandLineParser& parser, const QCommandLineOption& option);

// --eclipse takes an id ("SE2024Apr08T", any letter case) or a date ("2024-04-08").
const EclipseElements* findEclipse(const std::vector<EclipseElements>& eclipses,
                                   const QString& wanted);

// --catalog FILE: a catalog file instead of the built-in one.
QCommandLineOption catalogOption();
// The options every command that takes a place or writes JSON shares, with one wording.
QCommandLineOption latitudeOption();  // --lat DEG
QCommandLineOption longitudeOption(); // --lon DEG
QCommandLineOption elevationOption(); // --elevation M
QCommandLineOption placeOption();     // --place TEXT
QCommandLineOption jsonOption();      // --json
// The built-in catalog, or the file of --catalog, in date order; absent after reporting why.
std::optional<std::vector<EclipseElements>> loadCatalog(const QCommandLineParser& parser);

// --eclipse ID_OR_DATE for commands that have no selected eclipse to fall back on.
QCommandLineOption requiredEclipseOption();
// The eclipse of requiredEclipseOption() from the catalog; absent after one line on standard
// error (not given, catalog unreadable, or no such eclipse).
std::optional<EclipseElements> wantedEclipse(const QCommandLineParser& parser,
                                             const QString& command);

struct PlaceOptions {
    const QCommandLineOption& latitude;
    const QCommandLineOption& longitude;
    const QCommandLineOption& elevation;
    const QCommandLineOption* name = nullptr; // --name TEXT, where the command has it
};
// The place of --lat/--lon/--elevation[/--name]; absent after one line on standard error
// (`missing` when --lat or --lon is not given).
std::optional<CliPlace> placeFromOptions(const QCommandLineParser& parser, const QString& command,
                                         const PlaceOptions& options, const QString& missing);

} // namespace Cli
