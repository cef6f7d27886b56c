// corvexa-cli catalog and circumstances: the eclipse engine for scripts and field computers.
#include "app/cli/CliCommand.h"
#include "app/cli/CliFormat.h"
#include "app/cli/CliOptions.h"
#include "app/cli/CliPlace.h"
#include "app/cli/PlaceOption.h"
#include "app/eclipse/solver/LocalCircumstances.h"

#include <QCommandLineParser>
#include <QFile>
#include <cstdio>
#include <string>
#include <variant>

namespace {

// Standard output in large blocks: a grid of 100 000 places is 100 000 lines.
class BufferedOutput {
  public:
    // Writes what is left below the size limit, so a command that returns early still prints all
    // it has gathered.
    ~BufferedOutput() { flush(); }
    // Hands out the buffer itself for appending. Text added this way is not checked against the
    // limit until the next endLine().
    std::string& text() { return m_text; }
    // The limit of 1 048 576 bytes is checked only after a newline, so an automatic flush never
    // cuts a line in two.
    void endLine() {
        m_text += '\n';
        if (m_text.size() > (1 << 20))
            flush();
    }
    void line(const QString& text) {
        m_text += text.toStdString();
        endLine();
    }
    // fflush also empties the buffer of stdio itself; without it, text could still wait there
    // while an error message overtakes it. With nothing gathered the call is harmless.
    void flush() {
        std::fwrite(m_text.data(), 1, m_text.size(), stdout);
        std::fflush(stdout);
        m_text.clear();
    }

  private:
    std::string m_text;
};

const QCommandLineOption catalogOption = Cli::catalogOption();
const QCommandLineOption jsonOption = Cli::jsonOption();

using Cli::loadCatalog;
using Cli::parseOptions;

// Series 145, member 22 of 77 gives "Saros 145 (22/77)", and without the total "Saros 145 (22)". A
// total without a member is left out, and without a series the text is empty.
QString sarosText(const EclipseElements& e) {
    if (!e.sarosSeries)
        return {};
    QString text = QStringLiteral("Saros %1").arg(*e.sarosSeries);
    if (e.sarosMember && e.sarosTotal)
        text += QStringLiteral(" (%1/%2)").arg(*e.sarosMember).arg(*e.sarosTotal);
    else if (e.sarosMember)
        text += QStringLiteral(" (%1)").arg(*e.sarosMember);
    return text;
}

void appendOptionalInteger(std::string& out, const std::optional<int>& value) {
    out += value ? std::to_string(*value) : std::string("null");
}

void appendOptionalNumber(std::string& out, const std::optional<double>& value) {
    if (value)
        CliFormat::appendJsonNumber(out, *value);
    else
        out += "null";
}

// The comma goes before each value but the first, so no trailing comma can appear; an empty vector
// gives [].
void appendNumbers(std::string& out, const std::vector<double>& values) {
    out += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += ',';
        CliFormat::appendJsonNumber(out, values[i]);
    }
    out += ']';
}

// The entry with the catalog file's keys, plus its reference instant.
void appendEntryJson(std::string& out, const EclipseElements& e) {
    using CliFormat::appendJsonNumber;
    using CliFormat::appendJsonString;
    out += "{\"id\":";
    appendJsonString(out, e.id);
    out += ",\"date\":";
    appendJsonString(out, e.date);
    out += ",\"type\":";
    appendJsonString(out, e.type);
    out += ",\"saros_series\":";
    appendOptionalInteger(out, e.sarosSeries);
    out += ",\"saros_member\":";
    appendOptionalInteger(out, e.sarosMember);
    out += ",\"saros_total\":";
    appendOptionalInteger(out, e.sarosTotal);
    out += ",\"global_magnitude\":";
    appendJsonNumber(out, e.globalMagnitude);
    out += ",\"gamma\":";
    appendJsonNumber(out, e.gamma);
    out += ",\"delta_t_seconds\":";
    appendJsonNumber(out, e.deltaTSeconds);
    out += ",\"delta_t_uncertainty_seconds\":";
    appendOptionalNumber(out, e.deltaTUncertaintySeconds);
    // t0_tdt opens a nested object that the piece starting coefficients closes, and the piece with
    // tan_f1 closes coefficients in turn. Moving a key across these borders breaks the nesting.
    out += ",\"t0_tdt\":{\"date\":";
    appendJsonString(out, e.t0.date);
    out += ",\"hour\":";
    appendJsonNumber(out, e.t0.hour);
    out += "},\"coefficients\":{\"x\":";
    appendNumbers(out, e.coefficients.x);
    out += ",\"y\":";
    appendNumbers(out, e.coefficients.y);
    out += ",\"d\":";
    appendNumbers(out, e.coefficients.d);
    out += ",\"l1\":";
    appendNumbers(out, e.coefficients.l1);
    out += ",\"l2\":";
    appendNumbers(out, e.coefficients.l2);
    out += ",\"mu\":";
    appendNumbers(out, e.coefficients.mu);
    out += "},\"tan_f1\":";
    appendJsonNumber(out, e.tanF1);
    out += ",\"tan_f2\":";
    appendJsonNumber(out, e.tanF2);
    out += ",\"source_url\":";
    appendJsonString(out, e.sourceURL);
    out += ",\"orthographic_map_url\":";
    appendJsonString(out, e.orthographicMapURL);
    out += ",\"animated_map_url\":";
    appendJsonString(out, e.animatedMapURL);
    out += ",\"google_map_url\":";
    appendJsonString(out, e.googleMapURL);
    out += ",\"t0_instant\":";
    CliFormat::appendJsonInstant(out, e.t0Instant());
    out += '}';
}

const QList<QCommandLineOption> catalogOptions{catalogOption, jsonOption};

// Returns 2 when the options or the catalog are refused, before anything is written, and 0
// otherwise, also for an empty catalog.
int runCatalog(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(catalogOptions);
    if (!parseOptions(parser, QStringLiteral("catalog"), arguments))
        return 2;
    const auto eclipses = loadCatalog(parser);
    if (!eclipses)
        return 2;

    BufferedOutput output;
    if (parser.isSet(jsonOption)) {
        output.text() += '[';
        for (std::size_t i = 0; i < eclipses->size(); ++i) {
            // The separator comes before the entry: a newline for the first, a comma and a newline
            // for the others. Each entry thus starts on its own line, and an empty catalog ends as
            // "[]". As endLine() is called only after the closing bracket, the whole array is held
            // in memory until then.
            output.text() += i == 0 ? "\n" : ",\n";
            appendEntryJson(output.text(), (*eclipses)[i]);
        }
        output.text() += eclipses->empty() ? "]" : "\n]";
        output.endLine();
        return 0;
    }
    for (const EclipseElements& e : *eclipses) {
        // Negative widths pad on the right, so the columns are left-aligned; a longer value is not
        // cut but pushes the rest along. trimmed() removes the padding left at the end when there
        // is no saros text.
        output.line(QStringLiteral("%1  %2  %3  %4")
                        .arg(CliFormat::printable(e.id), -14)
                        .arg(CliFormat::printable(e.date), -10)
                        .arg(CliFormat::printable(e.type), -8)
                        .arg(sarosText(e))
                        .trimmed());
    }
    return 0;
}

// The readable table: one row per place, times in UTC (or the place's own zone when known).
class CircumstancesTable {
  public:
    // Writes the title and the column names at once, so they stand above the rows and appear even
    // when no place follows.
    CircumstancesTable(BufferedOutput& output, const EclipseElements& eclipse) : m_output(output) {
        output.line(QStringLiteral("%1 (%2, %3); times in UTC unless a zone is shown")
                        .arg(CliFormat::printable(eclipse.id), CliFormat::printable(eclipse.type),
                             CliFormat::printable(eclipse.date)));
        output.line(row({QStringLiteral("Place"), QStringLiteral("C1"), QStringLiteral("C2"),
                         QStringLiteral("Maximum"), QStringLiteral("C3"), QStringLiteral("C4"),
                         QStringLiteral("Magnitude"), QStringLiteral("Central"),
                         QStringLiteral("Sun alt"), QStringLiteral("Sun")}));
    }

    void add(const CliPlace& place, const std::optional<LocalCircumstances>& circumstances) {
        if (!circumstances) {
            // Only two cells: the message takes the column of C1 and, being the last cell, is not
            // padded.
            m_output.line(row(
                {CliFormat::printable(place.name), QStringLiteral("no eclipse at this place")}));
            return;
        }
        const LocalCircumstances& c = *circumstances;
        // A contact that does not happen, such as C2 and C3 in a partial eclipse, shows as "-" and
        // so keeps its column.
        const auto time = [&place](const std::optional<Instant>& instant) {
            return instant ? CliFormat::readableTime(*instant, place.timeZoneId)
                           : QStringLiteral("-");
        };
        // The last column is the name of the visibility kind, followed by a time only when that
        // kind comes with an instant.
        QString sun = QString::fromLatin1(CliFormat::sunVisibilityName(c.sunVisibility.kind));
        if (c.sunVisibility.instant)
            sun += QLatin1Char(' ') + time(c.sunVisibility.instant);
        m_output.line(row({CliFormat::printable(place.name), time(c.firstContact),
                           time(c.secondContact), time(c.maximumEclipse), time(c.thirdContact),
                           time(c.fourthContact), QString::number(c.magnitude, 'f', 4),
                           QString::fromLatin1(CliFormat::centralPhaseName(c.centralPhase)),
                           QString::number(c.sunAltitudeAtMaximum, 'f', 1), sun}));
    }

  private:
    // Ten columns but nine widths: the last cell of a row is never padded, which avoids trailing
    // spaces. leftJustified() does not cut, so a place name of 25 characters shifts the rest of
    // its row by five. A new column needs its width at the same position here and its cell in both
    // the heading and add().
    static QString row(const QStringList& cells) {
        static const int widths[] = {20, 24, 24, 24, 24, 24, 9, 7, 7};
        QString text;
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i > 0)
                text += QStringLiteral("  ");
            text += i < qsizetype(std::size(widths)) && i + 1 < cells.size()
                        ? cells[i].leftJustified(widths[i])
                        : cells[i];
        }
        return text;
    }

    // Not owned: the output must outlive the table.
    BufferedOutput& m_output;
};

// Solves places one at a time and writes each as a table row or as a JSON object on its own line.
// The JSON lines form no array, unlike the catalog's, so a long places file can be written and
// read piece by piece.
class CircumstancesWriter {
  public:
    CircumstancesWriter(const EclipseElements& eclipse, bool json)
        : m_eclipse(eclipse), m_json(json) {
        if (!json)
            m_table.emplace(m_output, eclipse);
    }

    // Solves and writes one place; true when the place sees the eclipse.
    bool write(const CliPlace& place) {
        const auto circumstances = computeLocalCircumstances(
            m_eclipse, place.latitude, place.longitude, place.elevationMeters);
        // The table exists only in text mode, so its presence selects the form.
        if (m_table) {
            m_table->add(place, circumstances);
        } else {
            std::string& out = m_output.text();
            out += "{\"name\":";
            CliFormat::appendJsonString(out, place.name.toStdString());
            out += ",\"latitude\":";
            CliFormat::appendJsonNumber(out, place.latitude);
            out += ",\"longitude\":";
            CliFormat::appendJsonNumber(out, place.longitude);
            out += ",\"elevationMeters\":";
            CliFormat::appendJsonNumber(out, place.elevationMeters);
            out += ",\"eclipseId\":";
            CliFormat::appendJsonString(out, m_eclipse.id);
            // Every instant carries the error of ΔT, whatever the place.
            out += ",\"deltaT\":";
            CliFormat::appendJsonNumber(out, m_eclipse.deltaTSeconds);
            out += ",\"deltaTUncertainty\":";
            appendOptionalNumber(out, m_eclipse.deltaTUncertaintySeconds);
            out += ",\"circumstances\":";
            // Passed on as an optional: a place that does not see the eclipse still gets its line.
            CliFormat::appendCircumstancesJson(out, circumstances);
            out += '}';
            m_output.endLine();
        }
        return circumstances.has_value();
    }

    // Before a line on standard error, so the two streams stay in order on a terminal.
    void flush() { m_output.flush(); }

  private:
    // Held by reference, so the eclipse must outlive the writer; runCircumstances declares it
    // first.
    const EclipseElements& m_eclipse;
    bool m_json;
    // Must stay declared before m_table, which keeps a reference to it: members are destroyed in
    // reverse order, so the table goes first and the output then flushes.
    BufferedOutput m_output;
    std::optional<CircumstancesTable> m_table;
};

// Every place of a places file; bad lines are reported with their number and skipped.
// Returns 0, 1 when a line was bad, or 2 when the file cannot be read.
int writePlacesFile(const QString& path, CircumstancesWriter& writer) {
    QFile file(path);
    // Text mode turns "\r\n" into "\n", so files with either line ending lose the whole ending
    // with the single byte chopped below.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Cli::error(QStringLiteral("corvexa-cli circumstances: cannot read %1: %2")
                       .arg(path, file.errorString()));
        return 2;
    }
    // Line by line with a bound, so that a file of one endless line (/dev/zero) cannot take
    // all memory: no place needs more than a few hundred bytes.
    constexpr qint64 longestLine = 64 * 1024;
    int status = 0;
    // Counts each line read, also blank and skipped ones, so the number in a message matches the
    // one an editor shows.
    for (qint64 number = 1;; ++number) {
        // The extra byte leaves room for the newline: 65 536 bytes of text and their "\n" still
        // arrive whole, while a piece of 65 537 bytes without one is over the bound.
        QByteArray bytes = file.readLine(longestLine + 1);
        // A blank line still holds its "\n", so an empty result means that nothing more can be
        // read.
        if (bytes.isEmpty())
            break;
        // The last line may lack its newline; when short enough it passes both branches and is
        // parsed like the others.
        if (bytes.endsWith('\n'))
            bytes.chop(1);
        else if (bytes.size() >= longestLine) {
            writer.flush();
            Cli::error(QStringLiteral("%1:%2: the line is longer than %3 bytes; not a places file")
                           .arg(path)
                           .arg(number)
                           .arg(longestLine));
            // Gives up on the file, unlike a line that does not parse. Places already written stay
            // in the output.
            return 2;
        }
        const QString line = QString::fromUtf8(bytes);
        if (CliPlaces::isSkippedLine(line))
            continue;
        const auto parsed = CliPlaces::parseLine(line);
        if (const auto* error = std::get_if<QString>(&parsed)) {
            writer.flush();
            Cli::error(QStringLiteral("%1:%2: %3; line skipped").arg(path).arg(number).arg(*error));
            status = 1;
            continue;
        }
        // The result is ignored: in a file, a place that does not see the eclipse is ordinary
        // output and leaves the status alone.
        writer.write(std::get<CliPlace>(parsed));
    }
    return status;
}

const QCommandLineOption eclipseOption = Cli::requiredEclipseOption();
const QCommandLineOption latitudeOption = Cli::latitudeOption();
const QCommandLineOption longitudeOption = Cli::longitudeOption();
const QCommandLineOption elevationOption = Cli::elevationOption();
const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("Name of the place."),
                                    QStringLiteral("TEXT"));
const QCommandLineOption
    placesOption(QStringLiteral("places"),
                 QStringLiteral("Tab-separated places file: name, latitude, longitude and "
                                "optionally elevation per line."),
                 QStringLiteral("FILE"));
const QCommandLineOption placeOption = Cli::placeOption();
const QList<QCommandLineOption> circumstancesOptions{
    eclipseOption, latitudeOption, longitudeOption, elevationOption, nameOption,
    placesOption,  placeOption,    catalogOption,   jsonOption};

// Takes the place from exactly one source: --place, --places or the coordinate options. Conflicts
// are refused before the writer exists, so no table heading is printed ahead of such an error.
int runCircumstances(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOptions(circumstancesOptions);
    const QString command = QStringLiteral("circumstances");
    if (!parseOptions(parser, command, arguments))
        return 2;
    const auto eclipse = Cli::wantedEclipse(parser, command);
    if (!eclipse)
        return 2;
    // Any one of the four counts, so --name or --elevation next to --places is refused rather than
    // silently ignored.
    const bool single = parser.isSet(latitudeOption) || parser.isSet(longitudeOption) ||
                        parser.isSet(elevationOption) || parser.isSet(nameOption);
    if (single && parser.isSet(placesOption)) {
        Cli::error(QStringLiteral(
            "corvexa-cli circumstances: give either --lat/--lon or --places, not both"));
        return 2;
    }
    if (parser.isSet(placeOption) && (single || parser.isSet(placesOption))) {
        Cli::error(QStringLiteral(
            "corvexa-cli circumstances: give --place alone, not with --lat/--lon or --places"));
        return 2;
    }
    // Stays empty only when --places is given; the choice at the end of the function depends on
    // that.
    std::optional<CliPlace> place;
    if (parser.isSet(placeOption)) {
        const auto named = PlaceOption::resolveCliPlace(parser.value(placeOption));
        if (const auto* error = std::get_if<QString>(&named)) {
            Cli::error(QStringLiteral("corvexa-cli circumstances: ") + *error);
            // Status 1, not 2: the options were well formed, but the place they name gave no
            // result.
            return 1;
        }
        place = std::get<CliPlace>(named);
    } else if (!parser.isSet(placesOption)) {
        // Also reached when no place option is given at all, hence the hint that names both ways.
        place = Cli::placeFromOptions(
            parser, command, {latitudeOption, longitudeOption, elevationOption, &nameOption},
            QStringLiteral("give --lat and --lon, or --places FILE"));
        if (!place)
            return 2;
    }

    CircumstancesWriter writer(*eclipse, parser.isSet(jsonOption));
    // A single place that does not see the eclipse gives status 1, so a script can test for it
    // without reading the output.
    if (place)
        return writer.write(*place) ? 0 : 1;
    return writePlacesFile(parser.value(placesOption), writer);
}

} // namespace

// Both entries copy option lists built during static initialization, so this has to be called
// after that, for instance from main().
QList<CliCommand> eclipseCommands() {
    return {
        {QStringLiteral("catalog"), QStringLiteral("[--json] [--catalog FILE]"),
         QStringLiteral("The eclipses of the catalog: id, date, type and saros."), catalogOptions,
         runCatalog},
        {QStringLiteral("circumstances"),
         QStringLiteral("--eclipse ID_OR_DATE (--lat DEG --lon DEG [--elevation M] [--name TEXT] "
                        "| --place TEXT | --places FILE) [--json] [--catalog FILE]"),
         QStringLiteral("The local circumstances at a place, or at every place of a file; times "
                        "in the place's time zone when it is known."),
         circumstancesOptions, runCircumstances},
    };
}
