// corvexa-cli search and reverse against the shipped gazetteer, run as a child process.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

struct Answer {
    int status;
    QString out;
    QJsonObject json;
    QString err;
};

Answer run(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(CORVEXA_CLI_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    const QByteArray out = process.readAllStandardOutput();
    return {process.exitCode(), QString::fromUtf8(out), QJsonDocument::fromJson(out).object(),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST(PlaceCommands, SearchAnswersTheFirstMatchInTheFixedJsonForm) {
    const Answer moorhead = run({"search", "Moorhead, Minnesota", "--json"});
    EXPECT_EQ(moorhead.status, 0);
    EXPECT_EQ(moorhead.json.keys(), (QStringList{"admin1", "country", "elevationMeters", "latitude",
                                                 "longitude", "name", "timeZone"}));
    EXPECT_EQ(moorhead.json["name"], "Moorhead");
    EXPECT_EQ(moorhead.json["admin1"], "Minnesota");
    EXPECT_EQ(moorhead.json["country"], "United States");
    EXPECT_NEAR(moorhead.json["latitude"].toDouble(), 46.8739, 1e-3);
    EXPECT_NEAR(moorhead.json["longitude"].toDouble(), -96.7678, 2e-3);
    EXPECT_EQ(moorhead.json["timeZone"], "America/Chicago");

    const Answer none = run({"search", "Xyzzyville", "--json"});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.contains("no match"));
}

TEST(PlaceCommands, SearchAllListsTheDialogsMatchesAsAnArrayOfTheSameObjects) {
    const Answer all = run({"search", "Valladolid", "--all", "--json"});
    ASSERT_EQ(all.status, 0) << all.err.toStdString();
    const QJsonArray matches = QJsonDocument::fromJson(all.out.toUtf8()).array();
    ASSERT_GE(matches.size(), 3);
    EXPECT_LE(matches.size(), 8);
    // The first is what search alone answers; the larger places come first.
    EXPECT_EQ(matches[0].toObject(), run({"search", "Valladolid", "--json"}).json);
    EXPECT_EQ(matches[0]["country"], "Spain");
    EXPECT_EQ(matches[0]["elevationMeters"], 702);
    QStringList countries;
    for (const QJsonValue& match : matches)
        countries << match["country"].toString();
    EXPECT_TRUE(countries.contains("Mexico")) << countries.join(", ").toStdString();

    // While typing: the beginning of a name, and of a country after the comma.
    const Answer typing = run({"search", "Valladolid, Sp", "--all", "--json"});
    const QJsonArray spanish = QJsonDocument::fromJson(typing.out.toUtf8()).array();
    ASSERT_EQ(spanish.size(), 1) << typing.out.toStdString();
    EXPECT_EQ(spanish[0]["admin1"], QString::fromUtf8("Castille and León"));
    const Answer start = run({"search", "Vallad", "--all", "--json"});
    EXPECT_EQ(QJsonDocument::fromJson(start.out.toUtf8()).array().first()["name"], "Valladolid");

    const Answer none = run({"search", "Xyzzyville", "--all", "--json"});
    EXPECT_EQ(none.status, 1);
}

TEST(PlaceCommands, ReverseGivesNameZoneAndDistanceOrNulls) {
    const Answer town = run({"reverse", "46.87", "-96.77", "--json"});
    EXPECT_EQ(town.status, 0);
    EXPECT_EQ(town.json["name"], "Moorhead");
    EXPECT_EQ(town.json["timeZone"], "America/Chicago");
    EXPECT_LT(town.json["distanceKm"].toDouble(), 1);

    const Answer ocean = run({"reverse", "-40", "-130", "--json"});
    EXPECT_EQ(ocean.status, 0);
    EXPECT_TRUE(ocean.json["name"].isNull());
    EXPECT_TRUE(ocean.json["timeZone"].isNull());
    EXPECT_GT(ocean.json["distanceKm"].toDouble(), 500);
}

TEST(PlaceCommands, BadInputIsStatusTwo) {
    for (const QStringList& arguments : QList<QStringList>{{"search"},
                                                           {"search", "Paris", "--xml"},
                                                           {"reverse", "46.87"},
                                                           {"reverse", "91", "0"},
                                                           {"reverse", "north", "east"}})
        EXPECT_EQ(run(arguments).status, 2) << arguments.join(' ').toStdString();
}

TEST(PlaceCommands, CircumstancesAtANamedPlaceUseItsPositionAndTimeZone) {
    const Answer json =
        run({"circumstances", "--eclipse", "2024-04-08", "--place", "Dallas, Texas", "--json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.json["name"], "Dallas, Texas, United States");
    EXPECT_NEAR(json.json["latitude"].toDouble(), 32.78306, 1e-9);
    EXPECT_NEAR(json.json["longitude"].toDouble(), -96.80667, 1e-9);

    // Totality at 13:40 local time, on Central Daylight Time.
    const Answer readable =
        run({"circumstances", "--eclipse", "2024-04-08", "--place", "Dallas, Texas"});
    EXPECT_EQ(readable.status, 0);
    EXPECT_TRUE(readable.out.contains(QRegularExpression(R"(2024-04-08 13:40:\d\d\.\d{3} CDT)")))
        << readable.out.toStdString();

    EXPECT_EQ(run({"circumstances", "--eclipse", "2024-04-08", "--place", "Xyzzyville"}).status, 1);
    EXPECT_EQ(run({"circumstances", "--eclipse", "2024-04-08", "--place", "Dallas", "--lat", "1",
                   "--lon", "2"})
                  .status,
              2);
}
