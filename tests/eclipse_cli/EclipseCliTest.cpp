// corvexa-cli catalog and circumstances, run as a user's script would run them.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// The two streams are kept apart because the tests want refused input to leave standard output
// empty and put one line on standard error. The statuses they expect are 0 for success, 2 for
// refused input, and 1 when the run went ahead but a place has no eclipse, a places file has bad
// lines or the GPX file could not be written.
struct CliRun {
    int status = -1;
    QString out;
    QString err;
};

// Arguments reach the program as a list, without a shell in between, so quotes and spaces in a
// place name arrive as written. The call blocks until the program ends or the wait below runs out.
CliRun cli(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(CORVEXA_CLI), arguments);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so compiles only in
    // functions returning void.
    EXPECT_TRUE(process.waitForStarted()) << "corvexa-cli did not start: " << CORVEXA_CLI;
    // The limit is in milliseconds, so one minute. The wait has to come before the exit code and
    // the two reads, which are complete only once the process has ended.
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Text that does not parse is reported here and yields an empty object, so the caller's key
// lookups then fail as ordinary expectations instead of crashing. The same empty object comes back
// when the text is a JSON array.
QJsonObject jsonObject(const QString& line) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
    return document.object();
}

// Empty parts are dropped so that the final newline does not count as a line: "a\nb\n" gives 2
// entries, not 3. Blank lines in the middle are not counted either.
QStringList lines(const QString& text) {
    return text.split('\n', Qt::SkipEmptyParts);
}

// Checks the shape only: a four-digit year, exactly three decimals on the seconds and a closing Z.
// 2024-04-08T18:00:00.000Z matches; the same instant without milliseconds or with +00:00 does not.
const QRegularExpression isoTime(QStringLiteral(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$)"));

// Returns the full path, ready for the command line. The QFile closes as the function returns, so
// the content is on disk before the program is started. WriteOnly alone truncates, so writing the
// same name again replaces the earlier content. The directory object must outlive every run that
// uses the path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content) {
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

} // namespace

TEST(EclipseCli, catalogListsEveryEclipseAndWritesJsonWithReferenceInstants) {
    const CliRun plain = cli({"catalog"});
    EXPECT_EQ(plain.status, 0);
    const QStringList rows = lines(plain.out);
    // ASSERT, since indexing entry 8 in a shorter list would stop the whole test program. The
    // fixed index also pins the order of the listing, and later tests take the same eclipse from
    // entries[8].
    ASSERT_EQ(rows.size(), 68);
    EXPECT_TRUE(rows[8].startsWith("SE2024Apr08T")) << rows[8].toStdString();
    EXPECT_TRUE(rows[8].contains("2024-04-08") && rows[8].contains("Total") &&
                rows[8].contains("139"));

    const CliRun json = cli({"catalog", "--json"});
    EXPECT_EQ(json.status, 0);
    const QJsonArray entries = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(entries.size(), 68);
    const QJsonObject april = entries[8].toObject();
    EXPECT_EQ(april["id"].toString(), "SE2024Apr08T");
    // The reference instant is written out as a full date and time, although a catalog entry
    // itself gives t0 as a date and an hour.
    EXPECT_EQ(april["t0_instant"].toString(), "2024-04-08T18:00:00.000Z");
    EXPECT_EQ(april["saros_total"].toInt(), 71);
    EXPECT_EQ(april["coefficients"].toObject()["mu"].toArray().size(), 4);
    EXPECT_TRUE(april.contains("google_map_url"));
    EXPECT_DOUBLE_EQ(april["delta_t_uncertainty_seconds"].toDouble(), 0.01);
    // The entry whose canon t0 falls on the next day keeps its instant there.
    for (const QJsonValue entry : entries) {
        if (entry.toObject()["id"] == "SE2045Feb16A") {
            // The id says 16 February while the instant is midnight at the start of the 17th, so
            // the date must not be taken from the id.
            EXPECT_EQ(entry.toObject()["t0_instant"].toString(), "2045-02-17T00:00:00.000Z");
        }
    }
}

TEST(EclipseCli, circumstancesOfOnePlaceAsJson) {
    const CliRun run =
        cli({"circumstances", "--eclipse", "SE2024Apr08T", "--lat", "32.7767", "--lon", "-96.797",
             "--elevation", "139", "--name", "Dallas \"Downtown\"", "--json"});
    // A failed run shows what the program wrote to standard error, which is usually the quickest
    // way to the cause.
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    ASSERT_EQ(lines(run.out).size(), 1);
    // The name holds double quotes, so this parses only if the program escapes them in its JSON,
    // and the next check wants them back unchanged.
    const QJsonObject line = jsonObject(run.out.trimmed());
    EXPECT_EQ(line["name"].toString(), "Dallas \"Downtown\"");
    EXPECT_DOUBLE_EQ(line["latitude"].toDouble(), 32.7767);
    EXPECT_DOUBLE_EQ(line["longitude"].toDouble(), -96.797);
    EXPECT_DOUBLE_EQ(line["elevationMeters"].toDouble(), 139);
    EXPECT_EQ(line["eclipseId"].toString(), "SE2024Apr08T");
    EXPECT_DOUBLE_EQ(line["deltaT"].toDouble(), 69.2);
    EXPECT_DOUBLE_EQ(line["deltaTUncertainty"].toDouble(), 0.01);
    const QJsonObject c = line["circumstances"].toObject();
    // A contact that is null or absent becomes an empty string through toString() and fails the
    // pattern, so this also proves that all five instants are present.
    for (const char* key :
         {"firstContact", "secondContact", "maximumEclipse", "thirdContact", "fourthContact"})
        EXPECT_TRUE(isoTime.match(c[key].toString()).hasMatch()) << key;
    // The prefix stops at the tens of seconds, which accepts 18:40:40.000 up to 18:40:49.999 and
    // leaves room for small changes in the solver.
    EXPECT_TRUE(c["secondContact"].toString().startsWith("2024-04-08T18:40:4"));
    EXPECT_EQ(c["centralPhase"].toString(), "total");
    EXPECT_GT(c["magnitude"].toDouble(), 1);
    EXPECT_EQ(c["sunVisibility"].toObject()["kind"].toString(), "aboveHorizon");
    // With the Sun up for the whole eclipse there is no rising or setting to date, so the instant
    // is null, and so is the override for the visible part below.
    EXPECT_TRUE(c["sunVisibility"].toObject()["instant"].isNull());
    EXPECT_TRUE(c["visibleOverride"].isNull());
    // isDouble() is false for null, for strings and for missing keys, so this proves each value is
    // a number without fixing how large it is.
    for (const char* key :
         {"sunAltitudeAtMaximum", "sunAzimuthAtMaximum", "sunAltitudeAtFirstContact",
          "sunAltitudeAtFourthContact", "moonToSunSize", "moonOffsetRight", "moonOffsetUp"})
        EXPECT_TRUE(c[key].isDouble()) << key;

    // Where the Sun sets during the eclipse the visible part comes along.
    const CliRun galway = cli(
        {"circumstances", "--eclipse", "2024-04-08", "--lat", "53.27", "--lon", "-9.06", "--json"});
    // This run names the eclipse by its date instead of its id; both forms must find the same
    // entry.
    const QJsonObject sets = jsonObject(galway.out.trimmed())["circumstances"].toObject();
    EXPECT_EQ(sets["sunVisibility"].toObject()["kind"].toString(), "sets");
    EXPECT_TRUE(isoTime.match(sets["sunVisibility"].toObject()["instant"].toString()).hasMatch());
    // The visible part must end exactly when the Sun sets. The pattern check just above rules out
    // the case where both values are merely missing and so equal.
    EXPECT_EQ(sets["visibleOverride"].toObject()["end"],
              sets["sunVisibility"].toObject()["instant"]);
    // The eclipse is only partial here, and a contact that does not happen is null rather than an
    // empty string.
    EXPECT_TRUE(sets["secondContact"].isNull());
}

TEST(EclipseCli, aPlaceWithoutTheEclipse) {
    const CliRun json =
        cli({"circumstances", "--eclipse", "SE2024Apr08T", "--lat", "-89", "--lon", "0", "--json"});
    // Having no eclipse is an answer, not a usage error: the status is 1 instead of 2, and the
    // result still goes to standard output, as null in JSON or as a sentence in the table.
    EXPECT_EQ(json.status, 1);
    EXPECT_TRUE(jsonObject(json.out.trimmed())["circumstances"].isNull());
    const CliRun table =
        cli({"circumstances", "--eclipse", "SE2024Apr08T", "--lat", "-89", "--lon", "0"});
    EXPECT_TRUE(table.out.contains("no eclipse at this place"));
}

TEST(EclipseCli, badInputIsOneLineOnStandardErrorAndStatus2) {
    // A valid place, added to the cases whose fault lies elsewhere, so that each case has one
    // thing wrong and cannot be refused for a missing latitude or longitude.
    const QStringList place{"--lat", "32.7", "--lon", "-96.8"};
    const struct {
        const char* name;
        QStringList arguments;
    } cases[] = {
        {"unknown eclipse", QStringList{"circumstances", "--eclipse", "SE1999Aug11T"} + place},
        {"no eclipse given", QStringList{"circumstances"} + place},
        {"latitude out of range",
         {"circumstances", "--eclipse", "2024-04-08", "--lat", "90.5", "--lon", "0"}},
        {"longitude out of range",
         {"circumstances", "--eclipse", "2024-04-08", "--lat", "0", "--lon", "-180.1"}},
        {"unparsable latitude",
         {"circumstances", "--eclipse", "2024-04-08", "--lat", "north", "--lon", "0"}},
        {"not finite", {"circumstances", "--eclipse", "2024-04-08", "--lat", "nan", "--lon", "0"}},
        {"infinite elevation",
         QStringList{"circumstances", "--eclipse", "2024-04-08", "--elevation", "inf"} + place},
        {"no place", {"circumstances", "--eclipse", "2024-04-08"}},
        {"place twice",
         QStringList{"circumstances", "--eclipse", "2024-04-08", "--places", "x.tsv"} + place},
        {"unknown option", {"catalog", "--yaml"}},
        {"missing catalog file", {"catalog", "--catalog", "/nonexistent/catalog.json"}},
    };
    // The range cases sit just past the limits, 90.5 for latitude and -180.1 for longitude. "nan"
    // and "inf" are there because common number parsers accept them, so they need a check of their
    // own.
    for (const auto& c : cases) {
        // Adds the case's name to every failure below, which would otherwise point at the same few
        // lines for all cases.
        SCOPED_TRACE(c.name);
        const CliRun run = cli(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(lines(run.err).size(), 1) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
}

TEST(EclipseCli, placesFileSkipsCommentsAndReportsBadLinesByNumber) {
    QTemporaryDir dir;
    const QString places = writeFile(dir, "places.tsv",
                                     "# name\tlat\tlon\televation\n"
                                     "Dallas\t32.7767\t-96.797\t139\n"
                                     "\n"
                                     "Nowhere\t91\t0\t0\n"
                                     "South Pole\t-89\t0\t2800\r\n"
                                     "Three fields\t40.71\t-74.01\n"
                                     "Broken line\n");
    const CliRun run =
        cli({"circumstances", "--eclipse", "SE2024Apr08T", "--places", places, "--json"});
    // Bad lines do not stop the run: the good places before and after them are still solved, and
    // the status says that not everything went well.
    EXPECT_EQ(run.status, 1);
    const QStringList rows = lines(run.out);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(jsonObject(rows[0])["name"].toString(), "Dallas");
    EXPECT_EQ(jsonObject(rows[1])["name"].toString(), "South Pole");
    EXPECT_TRUE(jsonObject(rows[1])["circumstances"].isNull());
    // The line with three fields is valid, and its elevation falls back to 0.
    EXPECT_DOUBLE_EQ(jsonObject(rows[2])["elevationMeters"].toDouble(), 0);
    const QStringList errors = lines(run.err);
    ASSERT_EQ(errors.size(), 2);
    // The reported number is the line's position in the file, with comments and blank lines
    // counted. Counting only data lines would give 2 here instead of 4.
    EXPECT_TRUE(errors[0].contains(":4:") && errors[0].contains("latitude"))
        << errors[0].toStdString();
    EXPECT_TRUE(errors[1].contains(":7:")) << errors[1].toStdString();

    const QString good = writeFile(dir, "good.tsv", "Dallas\t32.7767\t-96.797\t139\n");
    const CliRun clean = cli({"circumstances", "--eclipse", "SE2024Apr08T", "--places", good});
    EXPECT_EQ(clean.status, 0);
    EXPECT_TRUE(clean.out.contains("Dallas") && clean.out.contains("total"));

    // A places file that cannot be opened is refused input and ends with 2, unlike a readable file
    // with some bad lines, which ends with 1.
    EXPECT_EQ(
        cli({"circumstances", "--eclipse", "SE2024Apr08T", "--places", dir.filePath("none.tsv")})
            .status,
        2);
}

TEST(EclipseCli, anotherCatalogFileUnderTheSameRules) {
    QTemporaryDir dir;
    const CliRun builtIn = cli({"catalog", "--json"});
    QJsonArray entries = QJsonDocument::fromJson(builtIn.out.toUtf8()).array();
    ASSERT_EQ(entries.size(), 68);
    // The entry comes from the program's own JSON listing, so this test also proves that what
    // catalog --json writes can be read back by --catalog.
    QJsonObject only = entries[8].toObject();
    only["id"] = "MINE";
    const QString mine = writeFile(dir, "mine.json", QJsonDocument(QJsonArray{only}).toJson());
    const CliRun listed = cli({"catalog", "--catalog", mine});
    EXPECT_EQ(listed.status, 0);
    EXPECT_TRUE(listed.out.startsWith("MINE")) << listed.out.toStdString();
    // The id is asked for as "mine" while the file says "MINE": ids are matched without regard to
    // case, and the output carries the catalog's spelling.
    const CliRun solved = cli({"circumstances", "--catalog", mine, "--eclipse", "mine", "--lat",
                               "32.78", "--lon", "-96.8", "--json"});
    EXPECT_EQ(solved.status, 0);
    EXPECT_EQ(jsonObject(solved.out.trimmed())["eclipseId"].toString(), "MINE");

    only.remove("gamma");
    const QString broken = writeFile(dir, "broken.json", QJsonDocument(QJsonArray{only}).toJson());
    const CliRun failed = cli(
        {"circumstances", "--catalog", broken, "--eclipse", "MINE", "--lat", "0", "--lon", "0"});
    EXPECT_EQ(failed.status, 2);
    // The whole message is compared, so rewording it means changing this line too. Entries are
    // numbered from 1, and the missing key is named.
    EXPECT_EQ(failed.err.trimmed(),
              "EclipseCatalog: failed to load eclipse data: entry 1: key \"gamma\" is missing");
}

TEST(EclipseCli, endlessAndAbsurdInputIsRefusedNotReadForEver) {
    QTemporaryDir dir;
    // A device that never ends: refused at the size limit, not read until memory runs out.
    const CliRun zeros = cli({"catalog", "--catalog", "/dev/zero"});
    EXPECT_EQ(zeros.status, 2);
    EXPECT_TRUE(zeros.err.contains("larger than")) << zeros.err.toStdString();
    const CliRun zeroPlaces =
        cli({"circumstances", "--eclipse", "2024-04-08", "--places", "/dev/zero"});
    // The device never delivers a newline, so a reader that waits for the end of the first line
    // would go on for ever; the length has to be checked while reading.
    EXPECT_EQ(zeroPlaces.status, 2);
    EXPECT_TRUE(zeroPlaces.err.contains("longer than")) << zeroPlaces.err.toStdString();

    const QJsonArray entries =
        QJsonDocument::fromJson(cli({"catalog", "--json"}).out.toUtf8()).array();
    QJsonObject absurdDeltaT = entries[8].toObject();
    // 1e308 is a valid JSON number and still a finite double, so neither the parser nor a test for
    // infinity stops it. Multiplying it by 1000 would already overflow, which is why a range check
    // has to come first.
    absurdDeltaT["delta_t_seconds"] = 1e308;
    QJsonObject absurdHour = entries[8].toObject();
    absurdHour["t0_tdt"] = QJsonObject{{"date", "2024-04-08"}, {"hour", 1e308}};
    QJsonObject absurdCoefficient = entries[8].toObject();
    // Qt's JSON objects are values, so the nested object is taken out, changed and put back;
    // changing this copy alone would leave the entry as it was.
    QJsonObject coefficients = absurdCoefficient["coefficients"].toObject();
    coefficients["x"] = QJsonArray{0.1, 1e300};
    absurdCoefficient["coefficients"] = coefficients;
    // All three entries go through the same file name, each write replacing the one before. The
    // eclipse asked for is the real one by date, so only the absurd number can cause the refusal.
    for (const QJsonObject& entry : {absurdDeltaT, absurdHour, absurdCoefficient}) {
        const QString path =
            writeFile(dir, "absurd.json", QJsonDocument(QJsonArray{entry}).toJson());
        const CliRun run = cli({"circumstances", "--catalog", path, "--eclipse", "2024-04-08",
                                "--lat", "32.78", "--lon", "-96.8"});
        EXPECT_EQ(run.status, 2) << run.out.toStdString();
        EXPECT_TRUE(run.err.startsWith("EclipseCatalog: failed to load eclipse data: entry 1"))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("out of range")) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains("invalid"));
    }
}

TEST(EclipseCli, controlCharactersInNamesAreEscapedForTheTerminal) {
    QTemporaryDir dir;
    const QJsonArray entries =
        QJsonDocument::fromJson(cli({"catalog", "--json"}).out.toUtf8()).array();
    QJsonObject entry = entries[8].toObject();
    // Terminal sequences that would clear the screen and switch the text to red if printed as they
    // are.
    entry["id"] = "SE\x1b[2J\x1b[31mX";
    const QString catalog = writeFile(dir, "c.json", QJsonDocument(QJsonArray{entry}).toJson());
    // In C++ a \x escape takes in every hex digit that follows. Here it ends at "]" and at "l"; a
    // letter from a to f straight after \x07 would become part of the character code.
    const QString places = writeFile(dir, "p.tsv", "Dal\x1b]0;owned\x07las\t32.78\t-96.8\n");

    const CliRun listed = cli({"catalog", "--catalog", catalog});
    // The eclipse is chosen by date, so the odd id need not be typed on the command line.
    const CliRun solved =
        cli({"circumstances", "--catalog", catalog, "--eclipse", "2024-04-08", "--places", places});
    for (const CliRun& run : {listed, solved}) {
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QChar(0x1b)) || run.out.contains(QChar(0x07)))
            << run.out.toStdString();
    }
    // The doubled backslash stands for a real one: the table must show the four visible characters
    // \x1B in place of the single escape byte.
    EXPECT_TRUE(listed.out.startsWith("SE\\x1B[2J\\x1B[31mX")) << listed.out.toStdString();
    EXPECT_TRUE(solved.out.contains("Dal\\x1B]0;owned\\x07las")) << solved.out.toStdString();
    // JSON keeps the text itself, escaped the JSON way.
    const CliRun json = cli({"circumstances", "--catalog", catalog, "--eclipse", "2024-04-08",
                             "--places", places, "--json"});
    EXPECT_EQ(jsonObject(json.out.trimmed())["name"].toString(), "Dal\x1b]0;owned\x07las");
}

TEST(EclipseCli, pathIsGeoJsonWithOneFeaturePerCurve) {
    const CliRun run = cli({"path", "--eclipse", "SE2024Apr08T"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject collection = jsonObject(run.out);
    EXPECT_EQ(collection["type"].toString(), "FeatureCollection");
    QStringList kinds;
    for (const QJsonValue value : collection["features"].toArray()) {
        const QJsonObject feature = value.toObject();
        const QJsonObject properties = feature["properties"].toObject();
        kinds << properties["kind"].toString();
        const QJsonObject geometry = feature["geometry"].toObject();
        const bool multi = geometry["type"].toString() == "MultiLineString";
        // A single line is wrapped in an array of one, so the loop below treats both geometry
        // types alike. The times are nested in the same way as the coordinates, one list per line
        // and one instant per vertex.
        const QJsonArray lines =
            multi ? geometry["coordinates"].toArray() : QJsonArray{geometry["coordinates"]};
        const QJsonArray times =
            multi ? properties["times"].toArray() : QJsonArray{properties["times"]};
        // The sizes must agree before the loop uses one index for both arrays.
        ASSERT_EQ(lines.size(), times.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            ASSERT_EQ(lines[i].toArray().size(), times[i].toArray().size());
            const QJsonArray first = lines[i].toArray()[0].toArray();
            EXPECT_LE(std::abs(first[0].toDouble()), 180.0); // longitude first
            EXPECT_LE(std::abs(first[1].toDouble()), 90.0);
            EXPECT_TRUE(isoTime.match(times[i].toArray()[0].toString()).hasMatch());
        }
        // Durations and widths are flat lists with one value per vertex, so they are compared with
        // the first line of the geometry.
        if (properties["kind"] == "centralLine") {
            EXPECT_EQ(properties["durations"].toArray().size(), lines[0].toArray().size());
            EXPECT_EQ(properties["widthsKm"].toArray().size(), lines[0].toArray().size());
        }
    }
    // Compares the whole list, so a missing, repeated or reordered curve fails.
    EXPECT_EQ(kinds, (QStringList{"centralLine", "northLimit", "southLimit", "partialNorthLimit",
                                  "partialSouthLimit", "riseSetLimit", "maximumAtHorizon"}));

    const CliRun partial = cli({"path", "--eclipse", "2025-03-29"});
    EXPECT_EQ(partial.status, 0);
    EXPECT_FALSE(partial.out.contains("centralLine"));
    // The closing quote and the small n matter: the search is case-sensitive, so
    // partialNorthLimit, which a partial eclipse may have, does not match.
    EXPECT_FALSE(partial.out.contains("northLimit\""));

    const CliRun unknown = cli({"path", "--eclipse", "1999-08-11"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(lines(unknown.err).size(), 1);
    EXPECT_TRUE(unknown.out.isEmpty());
}

TEST(EclipseCli, nearestFromChicagoAndBadInput) {
    const CliRun run = cli({"nearest", "--eclipse", "SE2024Apr08T", "--lat", "41.8781", "--lon",
                            "-87.6298", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject result = jsonObject(run.out);
    EXPECT_FALSE(result["inside"].toBool());
    const QJsonObject inside = result["nearestInside"].toObject();
    for (const char* key : {"latitude", "longitude", "distanceKm", "bearingDegrees"})
        EXPECT_TRUE(inside[key].isDouble()) << key;
    // A tolerance of 40 km, so 160 to 240 km passes: enough to prove the right edge of the path
    // was found without fixing the solver's last digits.
    EXPECT_NEAR(inside["distanceKm"].toDouble(), 200, 40);
    EXPECT_TRUE(result["nearestCentreLine"].toObject()["durationSeconds"].isDouble());

    const CliRun partial =
        cli({"nearest", "--eclipse", "2025-03-29", "--lat", "45", "--lon", "-70", "--json"});
    // A partial eclipse has no central path to be near. That is a valid answer with status 0 and
    // null for both points, unlike the circumstances command, where a place without an eclipse
    // gives 1.
    EXPECT_EQ(partial.status, 0);
    EXPECT_TRUE(jsonObject(partial.out)["nearestInside"].isNull());
    EXPECT_TRUE(jsonObject(partial.out)["nearestCentreLine"].isNull());

    // In turn a latitude beyond 90, a missing longitude and an eclipse that does not exist.
    for (const QStringList& bad :
         {QStringList{"nearest", "--eclipse", "SE2024Apr08T", "--lat", "95", "--lon", "0"},
          QStringList{"nearest", "--eclipse", "SE2024Apr08T", "--lat", "10"},
          QStringList{"nearest", "--eclipse", "nope", "--lat", "10", "--lon", "10"}}) {
        const CliRun failed = cli(bad);
        EXPECT_EQ(failed.status, 2) << bad.join(' ').toStdString();
        EXPECT_EQ(lines(failed.err).size(), 1);
    }
}

namespace {

// What an XML parser reads from a KML or GPX file: each Placemark or wpt with its name, its
// attributes, its ExtendedData and the text of its coordinates elements.
struct XmlItem {
    QString name;
    QXmlStreamAttributes attributes;
    QMap<QString, QString> data;
    QStringList coordinates;
    QStringList timeStamps;
};

// The name and data found outside any item belong to the document and are kept here. The error
// stays empty when the XML is well formed, so tests check it before they trust the rest.
struct XmlFile {
    QString root;
    QString rootNamespace;
    QString documentName;
    QMap<QString, QString> documentData;
    QList<XmlItem> items;
    QString error;
};

// Reads the file in one pass. The optional item holds a value only between an itemTag's start and
// end, and that decides whether a name or a data value goes to the item or to the document.
XmlFile parseXml(const QByteArray& bytes, const QString& itemTag) {
    XmlFile file;
    QXmlStreamReader xml(bytes);
    std::optional<XmlItem> item;
    QString dataName;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString tag = xml.name().toString();
            // The first element met is the root; its namespace is read now, because later elements
            // are not checked for it.
            if (file.root.isEmpty()) {
                file.root = tag;
                file.rootNamespace = xml.namespaceUri().toString();
            } else if (tag == itemTag) {
                item = XmlItem{};
                item->attributes = xml.attributes();
            } else if (tag == "Data") {
                // The name is an attribute of Data but the text sits in a value element inside it,
                // so the name is kept until that element arrives.
                dataName = xml.attributes().value("name").toString();
            } else if (tag == "value") {
                (item ? item->data : file.documentData)[dataName] = xml.readElementText();
            } else if (tag == "name") {
                const QString text = xml.readElementText();
                // Outside an item only the first name counts, which is the document's; names of
                // later elements, such as folders, do not overwrite it.
                if (item)
                    item->name = text;
                else if (file.documentName.isEmpty())
                    file.documentName = text;
            } else if (item && tag == "coordinates") {
                // simplified() turns line breaks and runs of spaces into single spaces, so callers
                // can split the text at one space. Each coordinates element adds an entry, so a
                // curve of several lines gives several.
                item->coordinates << xml.readElementText().simplified();
            } else if (item && (tag == "when" || tag == "time")) {
                // KML calls the element "when" and GPX calls it "time".
                item->timeStamps << xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == itemTag && item) {
            file.items << *item;
            item.reset();
        }
    }
    // The loop also ends at the first syntax error, since atEnd() is true then, so only this check
    // tells a broken file from one read to its end.
    if (xml.hasError())
        file.error = xml.errorString();
    return file;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// "lon,lat lon,lat" as the GeoJSON's [[lon, lat], …], with KML's height of 0.
QString kmlCoordinates(const QJsonArray& line) {
    QStringList positions;
    for (const QJsonValue p : line)
        positions << QStringLiteral("%1,%2,0").arg(QString::number(p[0].toDouble(), 'g', 12),
                                                   QString::number(p[1].toDouble(), 'g', 12));
    return positions.join(' ');
}

// Prints each position again with the 12 significant digits that kmlCoordinates uses, so that only
// the numbers are compared and not their spelling: "-96.50,32.7,0" becomes "-96.5,32.7,0".
QString normalisedKml(const QString& coordinates) {
    QStringList positions;
    for (const QString& position : coordinates.split(' ', Qt::SkipEmptyParts)) {
        const QStringList parts = position.split(',');
        positions << QStringLiteral("%1,%2,0").arg(QString::number(parts[0].toDouble(), 'g', 12),
                                                   QString::number(parts[1].toDouble(), 'g', 12));
    }
    return positions.join(' ');
}

} // namespace

// The KML an XML parser reads holds every curve of the GeoJSON, vertex for vertex, the
// central path as a closed polygon, and time marks on the centre line.
TEST(EclipseCli, pathAsKmlHoldsTheGeoJsonsCurves) {
    const CliRun json = cli({"path", "--eclipse", "2024-04-08"});
    const CliRun kml = cli({"path", "--eclipse", "2024-04-08", "--format", "kml"});
    ASSERT_EQ(kml.status, 0) << kml.err.toStdString();
    const XmlFile file = parseXml(kml.out.toUtf8(), QStringLiteral("Placemark"));
    ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    EXPECT_EQ(file.root, "kml");
    EXPECT_EQ(file.rootNamespace, "http://www.opengis.net/kml/2.2");
    EXPECT_EQ(file.documentName, "Total solar eclipse of 2024-04-08");
    EXPECT_EQ(file.documentData["eclipseId"], "SE2024Apr08T");

    // The pointers refer to elements of file.items, which stays unchanged until the test ends.
    // Placemarks without a kind, such as time marks, are left out of the map.
    QMap<QString, const XmlItem*> byKind;
    int polygons = 0;
    int timeMarks = 0;
    for (const XmlItem& item : file.items) {
        if (item.data.contains("kind"))
            byKind[item.data["kind"]] = &item;
        if (item.name == "Central path") {
            ++polygons;
            const QStringList ring = item.coordinates.first().split(' ');
            EXPECT_EQ(ring.first(), ring.last()); // closed
            EXPECT_GT(ring.size(), 500);
        }
        // The last digit of the minutes must be 0, so this picks out marks at full ten minutes:
        // "18:40 UTC" matches, "18:45 UTC" does not.
        if (QRegularExpression(QStringLiteral(R"(^\d\d:\d0 UTC$)")).match(item.name).hasMatch()) {
            ++timeMarks;
            ASSERT_EQ(item.timeStamps.size(), 1);
            // The first five characters of the name are its hour and minute, so a mark called
            // "18:40 UTC" needs a time stamp starting with 2024-04-08T18:40.
            EXPECT_TRUE(item.timeStamps[0].startsWith("2024-04-08T" + item.name.left(5)));
        }
    }
    EXPECT_EQ(polygons, 1);
    EXPECT_GT(timeMarks, 10);
    const QJsonArray features = jsonObject(json.out)["features"].toArray();
    // Equal counts here, together with finding each GeoJSON kind in the map below, mean that the
    // KML has no curve beyond those of the GeoJSON.
    ASSERT_EQ(byKind.size(), features.size());
    for (const QJsonValue value : features) {
        const QString kind = value["properties"]["kind"].toString();
        SCOPED_TRACE(kind.toStdString());
        ASSERT_TRUE(byKind.contains(kind));
        const QJsonObject geometry = value["geometry"].toObject();
        const QJsonArray lines = geometry["type"] == "MultiLineString"
                                     ? geometry["coordinates"].toArray()
                                     : QJsonArray{geometry["coordinates"]};
        const XmlItem& item = *byKind[kind];
        ASSERT_EQ(item.coordinates.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i)
            EXPECT_EQ(normalisedKml(item.coordinates[i]).toStdString(),
                      kmlCoordinates(lines[i].toArray()).toStdString());
    }

    const CliRun bad = cli({"path", "--eclipse", "2024-04-08", "--format", "shp"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(lines(bad.err).size(), 1);
    EXPECT_TRUE(bad.out.isEmpty());
}

// The GPX an XML parser reads has the two waypoints of `nearest --json`, named with distance,
// direction, length and start of totality; the file is replaced whole, a special file is
// written to directly, and a file that cannot be written is an error.
TEST(EclipseCli, nearestWritesItsPointsAsGpxWaypoints) {
    QTemporaryDir dir;
    const QString gpx = dir.filePath("chicago.gpx");
    writeFile(dir, "chicago.gpx", "an older file, longer than the new one will be? no, shorter");
    const QStringList chicago{"nearest", "--eclipse", "SE2024Apr08T", "--lat",
                              "41.8781", "--lon",     "-87.6298",     "--json"};
    // The JSON still goes to standard output while the GPX goes to its file, so one run supplies
    // both sides of the comparison.
    const CliRun run = cli(chicago + QStringList{"--gpx", gpx});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject result = jsonObject(run.out);
    const XmlFile file = parseXml(readAll(gpx), QStringLiteral("wpt"));
    ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    EXPECT_EQ(file.root, "gpx");
    EXPECT_EQ(file.rootNamespace, "http://www.topografix.com/GPX/1/1");
    ASSERT_EQ(file.items.size(), 2);
    // The order matters: the first waypoint must be the nearest point inside the path and the
    // second the one on the centre line.
    const struct {
        const char* key;
        const char* label;
    } expected[] = {{"nearestInside", "Totality"}, {"nearestCentreLine", "Centre line"}};
    for (int i = 0; i < 2; ++i) {
        const XmlItem& waypoint = file.items[i];
        const QJsonObject point = result[expected[i].key].toObject();
        EXPECT_DOUBLE_EQ(waypoint.attributes.value("lat").toDouble(), point["latitude"].toDouble());
        EXPECT_DOUBLE_EQ(waypoint.attributes.value("lon").toDouble(),
                         point["longitude"].toDouble());
        // The name shows the distance in whole kilometres, so the JSON value is rounded the same
        // way first: 199.6 would be expected as "200 km SE, ".
        const QString distance =
            QStringLiteral("%1 km SE, ").arg(std::llround(point["distanceKm"].toDouble()));
        EXPECT_TRUE(waypoint.name.startsWith(QString(expected[i].label) + " " + distance))
            << waypoint.name.toStdString();
        // The name must end with a duration whose seconds have two digits and a start time in the
        // hour after 19:00 UTC, for example ", 4m 02s, 19:05:10 UTC".
        EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(, \dm \d\ds, 19:\d\d:\d\d UTC$)"))
                        .match(waypoint.name)
                        .hasMatch())
            << waypoint.name.toStdString();
        ASSERT_EQ(waypoint.timeStamps.size(), 1);
        EXPECT_TRUE(isoTime.match(waypoint.timeStamps[0]).hasMatch());
    }

    const CliRun toStdout = cli(chicago + QStringList{"--gpx", "/dev/stdout"});
    EXPECT_EQ(toStdout.status, 0);
    // JSON and GPX share one stream here, so the text is only searched for the GPX root instead of
    // being parsed.
    EXPECT_TRUE(toStdout.out.contains("<gpx version=\"1.1\""));

    const CliRun unwritable = cli(chicago + QStringList{"--gpx", dir.filePath("no/such/x.gpx")});
    // The arguments are valid and only the writing fails, because the directories do not exist, so
    // the status is 1 and not the 2 of refused input.
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_EQ(lines(unwritable.err).size(), 1);
}
