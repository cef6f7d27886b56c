// Loading the catalog file strictly, the reference instant of an entry, the date order, and
// the remembered selection.
#include "app/eclipse/EclipseCatalog.h"
#include "app/eclipse/EclipseCatalogFile.h"
#include "platform/settings/ValueSettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <set>

namespace {

// A valid entry; tests change or remove keys to make it invalid.
QJsonObject entry(const QString& id, const QString& date, double t0Hour = 18.0) {
    return QJsonObject{
        {"id", id},
        {"date", date},
        {"type", "Total"},
        {"saros_series", 139},
        {"saros_member", 30},
        {"saros_total", 71},
        {"global_magnitude", 1.0566},
        {"gamma", 0.3431},
        {"delta_t_seconds", 69.2},
        {"t0_tdt", QJsonObject{{"date", date}, {"hour", t0Hour}}},
        {"coefficients", QJsonObject{{"x", QJsonArray{-0.318244, 0.5117116, 3.26e-05, -8.4e-06}},
                                     {"y", QJsonArray{0.219764, 0.2709589, -5.95e-05, -4.7e-06}},
                                     {"d", QJsonArray{7.5862002, 0.014844, -2e-06}},
                                     {"l1", QJsonArray{0.535814, 6.18e-05, -1.28e-05}},
                                     {"l2", QJsonArray{-0.010272, 6.15e-05, -1.27e-05}},
                                     {"mu", QJsonArray{89.591217, 15.00408, 0, 0}}}},
        {"tan_f1", 0.0046683},
        {"tan_f2", 0.004645},
        {"source_url", "https://example.org/source"},
        {"orthographic_map_url", "https://example.org/map.gif"},
        {"animated_map_url", "https://example.org/animation.gif"},
        {"google_map_url", "https://example.org/map.html"},
    };
}

QByteArray file(const QJsonArray& entries) {
    return QJsonDocument(entries).toJson();
}

std::vector<EclipseElements> decoded(const QByteArray& bytes) {
    auto result = EclipseCatalogFile::decode(bytes);
    if (auto* error = std::get_if<EclipseCatalogFile::LoadError>(&result))
        throw std::runtime_error(error->diagnostic.toStdString());
    return std::get<std::vector<EclipseElements>>(result);
}

QString failure(const QByteArray& bytes) {
    auto result = EclipseCatalogFile::decode(bytes);
    if (auto* error = std::get_if<EclipseCatalogFile::LoadError>(&result))
        return error->diagnostic;
    return {};
}

Instant utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    using namespace std::chrono;
    const sys_days days =
        year_month_day{std::chrono::year(year), std::chrono::month(unsigned(month)),
                       std::chrono::day(unsigned(day))};
    return instantFromSecondsSince1970(double(days.time_since_epoch().count()) * 86400 +
                                       hour * 3600 + minute * 60 + second);
}

EclipseCatalogFile::LoadResult loadedOf(std::initializer_list<QJsonObject> entries);

} // namespace

TEST(CatalogFile, decodesEveryFieldAndPadsQuadraticsToFourCoefficients) {
    QJsonObject withExtra = entry("SE2024Apr08T", "2024-04-08");
    withExtra["a_key_nobody_knows"] = "ignored";
    const auto entries = decoded(file({withExtra}));
    ASSERT_EQ(entries.size(), 1u);
    const EclipseElements& e = entries[0];
    EXPECT_EQ(e.id, "SE2024Apr08T");
    EXPECT_EQ(e.type, "Total");
    EXPECT_EQ(e.sarosSeries, 139);
    EXPECT_EQ(e.sarosMember, 30);
    EXPECT_EQ(e.sarosTotal, 71);
    EXPECT_DOUBLE_EQ(e.deltaTSeconds, 69.2);
    EXPECT_EQ(e.t0, (EclipseElements::T0{"2024-04-08", 18.0}));
    EXPECT_EQ(e.coefficients.x, (std::vector<double>{-0.318244, 0.5117116, 3.26e-05, -8.4e-06}));
    EXPECT_EQ(e.coefficients.d, (std::vector<double>{7.5862002, 0.014844, -2e-06, 0}));
    EXPECT_DOUBLE_EQ(e.tanF2, 0.004645);
    EXPECT_EQ(e.googleMapURL, "https://example.org/map.html");
}

TEST(CatalogFile, sarosNumbersMayBeMissingOrNull) {
    QJsonObject missing = entry("a", "2024-04-08");
    missing.remove("saros_series");
    QJsonObject null = entry("b", "2024-04-08");
    null["saros_total"] = QJsonValue::Null;
    const auto entries = decoded(file({missing, null}));
    EXPECT_FALSE(entries[0].sarosSeries);
    EXPECT_EQ(entries[0].sarosMember, 30);
    EXPECT_FALSE(entries[1].sarosTotal);
}

TEST(CatalogFile, deltaTUncertaintyIsOptional) {
    QJsonObject given = entry("a", "2027-08-02");
    given["delta_t_uncertainty_seconds"] = 0.1;
    QJsonObject null = entry("b", "2027-08-02");
    null["delta_t_uncertainty_seconds"] = QJsonValue::Null;
    const auto entries = decoded(file({given, null, entry("c", "2027-08-02")}));
    EXPECT_EQ(entries[0].deltaTUncertaintySeconds, 0.1);
    EXPECT_FALSE(entries[1].deltaTUncertaintySeconds);
    EXPECT_FALSE(entries[2].deltaTUncertaintySeconds);
}

TEST(CatalogFile, oneMalformedEntryFailsTheWholeFile) {
    const auto without = [](const QString& key) {
        QJsonObject e = entry("bad", "2024-04-08");
        e.remove(key);
        return e;
    };
    const auto with = [](const QString& key, const QJsonValue& value) {
        QJsonObject e = entry("bad", "2024-04-08");
        e[key] = value;
        return e;
    };
    QJsonObject badCoefficient = entry("bad", "2024-04-08");
    QJsonObject coefficients = badCoefficient["coefficients"].toObject();
    coefficients["mu"] = QJsonArray{89.5, "15.0"};
    badCoefficient["coefficients"] = coefficients;
    QJsonObject badT0 = entry("bad", "2024-04-08");
    badT0["t0_tdt"] = QJsonObject{{"date", "2024-04-08"}};

    const struct {
        const char* name;
        QJsonObject entry;
        const char* mentions;
    } cases[] = {
        {"missing gamma", without("gamma"), "\"gamma\" is missing"},
        {"missing coefficients", without("coefficients"), "\"coefficients\" is missing"},
        {"id a number", with("id", 12), "\"id\" is not a string"},
        {"real a string", with("delta_t_seconds", "69.2"), "\"delta_t_seconds\" is not a number"},
        {"required key null", with("tan_f1", QJsonValue::Null), "\"tan_f1\" is not a number"},
        {"uncertainty a string", with("delta_t_uncertainty_seconds", "0.1"),
         "\"delta_t_uncertainty_seconds\" is not a number"},
        {"uncertainty negative", with("delta_t_uncertainty_seconds", -0.5),
         "\"delta_t_uncertainty_seconds\" is out of range"},
        {"uncertainty beyond a day", with("delta_t_uncertainty_seconds", 1e9),
         "\"delta_t_uncertainty_seconds\" is out of range"},
        {"saros with a fraction", with("saros_member", 30.5), "\"saros_member\" is not an integer"},
        {"saros a string", with("saros_series", "139"), "\"saros_series\" is not an integer"},
        {"saros too large", with("saros_total", 1e12), "\"saros_total\" is not an integer"},
        {"coefficient a string", badCoefficient, "coefficients: key \"mu\""},
        {"t0 without hour", badT0, "t0_tdt: key \"hour\" is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString diagnostic = failure(file({entry("good", "2024-04-08"), c.entry}));
        EXPECT_TRUE(diagnostic.startsWith("EclipseCatalog: failed to load eclipse data: entry 2"))
            << diagnostic.toStdString();
        EXPECT_TRUE(diagnostic.contains(c.mentions)) << diagnostic.toStdString();
    }
    EXPECT_TRUE(failure("[{\"id\": ")
                    .startsWith("EclipseCatalog: failed to load eclipse data: malformed JSON"));
    EXPECT_FALSE(failure("{\"id\": 1}").isEmpty());
    EXPECT_FALSE(failure("[1]").isEmpty());
    EXPECT_TRUE(decoded("[]").empty());
}

TEST(CatalogFile, anUnreadableFileIsAFailureToLoad) {
    const auto result = EclipseCatalogFile::loadFile("/nonexistent/eclipses.json");
    ASSERT_TRUE(std::holds_alternative<EclipseCatalogFile::LoadError>(result));
    EXPECT_TRUE(std::get<EclipseCatalogFile::LoadError>(result).diagnostic.startsWith(
        "EclipseCatalog: failed to load eclipse data: cannot read /nonexistent/eclipses.json"));
}

TEST(CatalogFile, theBuiltInCatalogHoldsTheEclipsesOf2020To2050) {
    const auto entries = std::get<std::vector<EclipseElements>>(EclipseCatalogFile::loadBuiltIn());
    ASSERT_EQ(entries.size(), 68u);
    EXPECT_EQ(entries.front().date, "2020-06-21");
    EXPECT_EQ(entries.back().date, "2050-11-14");
    std::set<std::string> ids;
    for (const EclipseElements& e : entries) {
        SCOPED_TRACE(e.id);
        ids.insert(e.id);
        const auto t0 = e.t0Instant();
        ASSERT_TRUE(t0);
        // t0 lies on the eclipse's day, within an hour of greatest eclipse.
        EclipseElements atMidnight;
        atMidnight.date = e.date;
        const double midnight = secondsSince1970(*atMidnight.t0Instant());
        EXPECT_GE(secondsSince1970(*t0) - midnight, -3600);
        EXPECT_LE(secondsSince1970(*t0) - midnight, 25 * 3600);
        EXPECT_TRUE(e.type == "Total" || e.type == "Annular" || e.type == "Hybrid" ||
                    e.type == "Partial");
        EXPECT_NEAR(e.deltaTSeconds, 72, 5);
        // Known to a hundredth of a second in the past, several seconds by 2050.
        ASSERT_TRUE(e.deltaTUncertaintySeconds);
        EXPECT_GE(*e.deltaTUncertaintySeconds, 0.01);
        EXPECT_LE(*e.deltaTUncertaintySeconds, 10);
        for (const auto* series : {&e.coefficients.x, &e.coefficients.y, &e.coefficients.d,
                                   &e.coefficients.l1, &e.coefficients.l2, &e.coefficients.mu})
            EXPECT_EQ(series->size(), 4u);
    }
    EXPECT_EQ(ids.size(), entries.size());
    const EclipseElements& april2024 = entries[8];
    EXPECT_EQ(april2024.id, "SE2024Apr08T");
    EXPECT_EQ(april2024.sourceURL,
              "https://eclipse.gsfc.nasa.gov/SEsearch/SEdata.php?Ecl=+20240408");
    EXPECT_EQ(april2024.orthographicMapURL,
              "https://eclipse.gsfc.nasa.gov/SEplot/SEplot2001/SE2024Apr08T.GIF");
    EXPECT_EQ(april2024.animatedMapURL,
              "https://eclipse.gsfc.nasa.gov/SEanimate/SEanimate2001/SE2024Apr08T.GIF");
    EXPECT_EQ(april2024.googleMapURL,
              "https://eclipse.gsfc.nasa.gov/SEgoogle/SEgoogle2001/SE2024Apr08Tgoogle.html");
}

TEST(EclipseElements, referenceInstantFromTheDateAndT0Hour) {
    const struct {
        const char* date;
        double hour;
        std::optional<Instant> expected;
    } cases[] = {
        {"2024-04-08", 18.0, utc(2024, 4, 8, 18)},
        {"2024-4-8", 18.0, utc(2024, 4, 8, 18)},
        {"2045-02-16", 24.0, utc(2045, 2, 17)}, // the canon's t0 falls on the next day
        {"2024-04-08", 18.5, utc(2024, 4, 8, 18, 30)},
        {"-2024-04-08", 0, utc(2024, 4, 8)}, // empty pieces are dropped
        {"2024-04", 18.0, std::nullopt},
        {"2024-04-08-01", 18.0, std::nullopt},
        {"2024-xx-04-08", 18.0, utc(2024, 4, 8, 18)}, // pieces that are no integer are dropped
        {"2024-02-30", 0, std::nullopt},              // no such day
        {"2024-13-01", 0, std::nullopt},
        {"", 0, std::nullopt},
        {"99999999999999999999-01-01", 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EclipseElements e;
        e.date = c.date;
        e.t0.hour = c.hour;
        EXPECT_EQ(e.t0Instant(), c.expected);
    }
}

namespace {

EclipseCatalogFile::LoadResult loadedOf(std::initializer_list<QJsonObject> entries) {
    QJsonArray array;
    for (const QJsonObject& e : entries)
        array.append(e);
    return EclipseCatalogFile::decode(file(array));
}

} // namespace

TEST(EclipseCatalog, entriesInDateOrderWithSameDayEntriesInFileOrder) {
    MemorySettingsStore settings;
    const EclipseCatalog catalog(settings,
                                 loadedOf({entry("c", "2026-08-12"), entry("a1", "2024-04-08"),
                                           entry("b", "2025-03-29"), entry("a2", "2024-04-08")}),
                                 utc(2020, 1, 1));
    std::vector<std::string> ids;
    for (const EclipseElements& e : catalog.eclipses())
        ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"a1", "a2", "b", "c"}));
}

TEST(EclipseCatalog, defaultSelectionIsTheNextReferenceInstantOrElseTheLast) {
    const auto loaded = loadedOf({entry("undated", "2000-99"), entry("april", "2024-04-08"),
                                  entry("october", "2024-10-02", 19.0)});
    const struct {
        const char* name;
        Instant now;
        const char* expected;
    } cases[] = {
        {"before both", utc(2024, 1, 1), "april"},
        {"exactly at t0", utc(2024, 4, 8, 18), "april"},
        {"between", utc(2024, 4, 8, 18, 0, 1), "october"},
        {"all past", utc(2030, 1, 1), "october"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemorySettingsStore settings;
        const EclipseCatalog catalog(settings, loaded, c.now);
        EXPECT_EQ(catalog.selectedEclipseID(), QString(c.expected));
        EXPECT_EQ(settings.string("selectedEclipseID"), QString(c.expected));
        ASSERT_TRUE(catalog.selectedEclipse());
        EXPECT_EQ(catalog.selectedEclipse()->id, c.expected);
    }
    // An entry without a reference instant is chosen only as the last one.
    MemorySettingsStore settings;
    EXPECT_EQ(EclipseCatalog(settings, loadedOf({entry("undated", "someday")}), utc(2024, 1, 1))
                  .selectedEclipseID(),
              QString("undated"));
}

TEST(EclipseCatalog, aStoredSelectionWinsWhenItNamesAnEntry) {
    const auto loaded = loadedOf({entry("april", "2024-04-08"), entry("october", "2024-10-02")});
    MemorySettingsStore settings;
    settings.setString("selectedEclipseID", "april");
    EXPECT_EQ(EclipseCatalog(settings, loaded, utc(2030, 1, 1)).selectedEclipseID(),
              QString("april"));

    settings.setString("selectedEclipseID", "gone");
    EXPECT_EQ(EclipseCatalog(settings, loaded, utc(2024, 6, 1)).selectedEclipseID(),
              QString("october"));
    EXPECT_EQ(settings.string("selectedEclipseID"), QString("october"));
}

TEST(EclipseCatalog, assigningTheSelectionSavesItAndTellsObservers) {
    MemorySettingsStore settings;
    EclipseCatalog catalog(settings,
                           loadedOf({entry("april", "2024-04-08"), entry("october", "2024-10-02")}),
                           utc(2024, 1, 1));
    QSignalSpy changes(&catalog, &EclipseCatalog::selectedEclipseIDChanged);
    catalog.setSelectedEclipseID(QString("october"));
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(settings.string("selectedEclipseID"), QString("october"));
    EXPECT_EQ(catalog.selectedEclipse()->id, "october");

    catalog.setSelectedEclipseID(QString("unknown"));
    EXPECT_FALSE(catalog.selectedEclipse());
    catalog.setSelectedEclipseID(std::nullopt);
    EXPECT_EQ(changes.count(), 3);
    EXPECT_FALSE(settings.hasValue("selectedEclipseID"));
}

TEST(EclipseCatalog, aFailedLoadLeavesItEmptyWithOneDiagnosticLineAndNoStoredSelection) {
    MemorySettingsStore settings;
    settings.setString("selectedEclipseID", "april");
    QJsonObject broken = entry("april", "2024-04-08");
    broken.remove("gamma");
    testing::internal::CaptureStdout();
    const EclipseCatalog catalog(settings, loadedOf({entry("b", "2025-03-29"), broken}),
                                 utc(2024, 1, 1));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(catalog.eclipses().empty());
    EXPECT_FALSE(catalog.selectedEclipseID());
    EXPECT_FALSE(settings.hasValue("selectedEclipseID"));
    EXPECT_EQ(output,
              "EclipseCatalog: failed to load eclipse data: entry 2: key \"gamma\" is missing\n");
}

TEST(EclipseCatalog, theBuiltInCatalogSelectsTheNextEclipse) {
    MemorySettingsStore settings;
    const EclipseCatalog catalog(settings);
    EXPECT_EQ(catalog.eclipses().size(), 68u);
    EXPECT_TRUE(catalog.selectedEclipse());
}
