// The solver against an independent topocentric computation on the Swiss Ephemeris: every
// eclipse of the catalog at its point of greatest eclipse, named places inside and outside the
// central paths and where the Sun rises or sets, and places a few kilometres from path limits.
#include "app/eclipse/EclipseCatalogFile.h"
#include "app/eclipse/solver/LocalCircumstances.h"
#include "tests/eclipse/SwissOracle.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

const std::vector<EclipseElements>& catalog() {
    static const std::vector<EclipseElements> eclipses =
        std::get<std::vector<EclipseElements>>(EclipseCatalogFile::loadBuiltIn());
    return eclipses;
}

const EclipseElements& eclipse(const std::string& id) {
    for (const EclipseElements& e : catalog()) {
        if (e.id == id)
            return e;
    }
    throw std::runtime_error("no eclipse " + id);
}

// The largest differences seen, printed once at the end for the record.
struct Worst {
    double contact = 0, nearLimitContact = 0, maximum = 0, magnitude = 0, horizon = 0, picture = 0;
    int places = 0;
    ~Worst() {
        if (places > 0)
            std::printf("SolverAccuracy: %d places; worst |Δ| C1-C4 %.3f s (%.3f s near limits), "
                        "maximum %.3f s, "
                        "magnitude %.5f, horizon altitude %.4f°, disc picture %.4f solar radii\n",
                        places, contact, nearLimitContact, maximum, magnitude, horizon, picture);
    }
};
Worst worst;

double secondsBetween(Instant a, Instant b) {
    return std::fabs(secondsSince1970(a) - secondsSince1970(b));
}

struct Tolerance {
    double contact = 1.0;
    double maximum = 1.0;
    bool nearLimit = false;
};

void expectAgreement(const EclipseElements& e, const char* place, double latitude, double longitude,
                     double elevation, Tolerance tolerance = {}) {
    SCOPED_TRACE(::testing::Message()
                 << e.id << " at " << place << " (" << latitude << ", " << longitude << ")");
    const auto solved = computeLocalCircumstances(e, latitude, longitude, elevation);
    const auto expected = oracleCircumstances(*e.t0Instant() - Seconds(e.deltaTSeconds),
                                              e.deltaTSeconds, latitude, longitude, elevation);
    ASSERT_EQ(solved.has_value(), expected.has_value());
    if (!solved)
        return;
    ++worst.places;
    const auto contact = [&](const char* name, Instant a, Instant b) {
        const double difference = secondsBetween(a, b);
        double& record = tolerance.nearLimit ? worst.nearLimitContact : worst.contact;
        record = std::max(record, difference);
        EXPECT_LE(difference, tolerance.contact) << name;
    };
    contact("C1", solved->firstContact, expected->firstContact);
    contact("C4", solved->fourthContact, expected->fourthContact);
    ASSERT_EQ(solved->centralPhase != CentralPhaseKind::none, expected->central);
    if (expected->central) {
        EXPECT_EQ(solved->centralPhase,
                  expected->total ? CentralPhaseKind::total : CentralPhaseKind::annular);
        contact("C2", *solved->secondContact, *expected->secondContact);
        contact("C3", *solved->thirdContact, *expected->thirdContact);
    }
    const double maximum = secondsBetween(solved->maximumEclipse, expected->maximum);
    worst.maximum = std::max(worst.maximum, maximum);
    EXPECT_LE(maximum, tolerance.maximum) << "maximum";
    worst.magnitude = std::max(worst.magnitude, std::fabs(solved->magnitude - expected->magnitude));
    EXPECT_NEAR(solved->magnitude, expected->magnitude, 0.001);

    // The drawing of the discs at maximum, against the topocentric sky.
    const OraclePicture picture =
        oraclePicture(solved->maximumEclipse, e.deltaTSeconds, latitude, longitude, elevation);
    worst.picture =
        std::max({worst.picture, std::fabs(solved->moonOffsetRight - picture.moonOffsetRight),
                  std::fabs(solved->moonOffsetUp - picture.moonOffsetUp),
                  std::fabs(solved->moonToSunSize - picture.moonToSunSize)});
    EXPECT_NEAR(solved->moonOffsetRight, picture.moonOffsetRight, 0.02);
    EXPECT_NEAR(solved->moonOffsetUp, picture.moonOffsetUp, 0.02);
    EXPECT_NEAR(solved->moonToSunSize, picture.moonToSunSize, 0.002);

    if (solved->sunVisibility.instant) {
        // The horizon instant is where the Sun's geometric altitude is −0.833°.
        const double altitude =
            oracleSunAltitude(*solved->sunVisibility.instant, e.deltaTSeconds, latitude, longitude);
        worst.horizon = std::max(worst.horizon, std::fabs(altitude + 0.833));
        EXPECT_NEAR(altitude, -0.833, 0.01) << "horizon crossing";
    }
}

// Greatest-eclipse points as the source tables give them.
std::map<std::string, std::pair<double, double>> greatestEclipsePoints() {
    QFile file(qEnvironmentVariable("CORVEXA_SOURCE_DIR") +
               "/tools/catalog/besselian-2020-2050.tsv");
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the Besselian table");
    std::map<std::string, std::pair<double, double>> points;
    QStringList header;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith('#'))
            continue;
        const QStringList fields = line.split('\t');
        if (header.isEmpty()) {
            header = fields;
            continue;
        }
        points[fields[header.indexOf("nasa_key")].toStdString()] = {
            fields[header.indexOf("ge_lat")].toDouble(),
            fields[header.indexOf("ge_lon")].toDouble()};
    }
    return points;
}

} // namespace

TEST(SolverAccuracy, everyEclipseAtItsGreatestEclipsePoint) {
    const auto points = greatestEclipsePoints();
    ASSERT_EQ(points.size(), catalog().size());
    for (const EclipseElements& e : catalog()) {
        const auto [latitude, longitude] = points.at(e.id);
        // For partial eclipses the point lies on the horizon: shallow, low-Sun maxima included.
        expectAgreement(e, "greatest eclipse", latitude, longitude, 0);
    }
}

// Walking north or south from the greatest-eclipse point along its meridian, the latitude
// where the solver's central phase ends.
double pathLimit(const EclipseElements& e, double latitude, double longitude, double direction) {
    const auto central = [&](double lat) {
        const auto c = computeLocalCircumstances(e, lat, longitude, 0);
        return c && c->centralPhase != CentralPhaseKind::none;
    };
    double inside = latitude;
    double outside = std::clamp(latitude + direction * 15.0, -89.0, 89.0);
    if (central(outside))
        return std::nan("");
    for (int pass = 0; pass < 50; ++pass) {
        const double mid = 0.5 * (inside + outside);
        (central(mid) ? inside : outside) = mid;
    }
    return 0.5 * (inside + outside);
}

TEST(SolverAccuracy, placesThreeKilometresFromEveryPathLimit) {
    const double threeKilometres = 3.0 / 111.2; // degrees of latitude
    const auto points = greatestEclipsePoints();
    int limits = 0;
    for (const EclipseElements& e : catalog()) {
        if (e.type == "Partial")
            continue;
        const auto [latitude, longitude] = points.at(e.id);
        const auto atGreatest = computeLocalCircumstances(e, latitude, longitude, 0);
        ASSERT_TRUE(atGreatest && atGreatest->centralPhase != CentralPhaseKind::none) << e.id;
        for (const double direction : {+1.0, -1.0}) {
            const double limit = pathLimit(e, latitude, longitude, direction);
            if (std::isnan(limit))
                continue;
            ++limits;
            // Contacts graze here: the inner ones move fast with a small change of the Moon.
            const Tolerance nearLimit{2.0, 1.0, true};
            expectAgreement(e, "inside a limit", limit - direction * threeKilometres, longitude, 0,
                            nearLimit);
            expectAgreement(e, "outside a limit", limit + direction * threeKilometres, longitude, 0,
                            nearLimit);
        }
    }
    EXPECT_GT(limits, 60);
}

TEST(SolverAccuracy, namedPlaces) {
    const struct {
        const char* eclipse;
        const char* place;
        double latitude, longitude, elevation;
    } places[] = {
        {"SE2024Apr08T", "Dallas (total)", 32.7767, -96.7970, 139},
        {"SE2024Apr08T", "Mazatlán (total, high Sun)", 23.2494, -106.4111, 10},
        {"SE2024Apr08T", "New York (partial)", 40.7128, -74.0060, 10},
        {"SE2024Apr08T", "Galway (partial, Sun sets)", 53.2707, -9.0568, 20},
        {"SE2024Apr08T", "Honolulu (partial, morning)", 21.3069, -157.8583, 5},
        {"SE2023Oct14A", "Albuquerque (annular)", 35.0844, -106.6504, 1619},
        {"SE2023Oct14A", "Mexico City (partial)", 19.4326, -99.1332, 2240},
        {"SE2023Apr20H", "Exmouth (total part of a hybrid)", -21.9323, 114.1283, 10},
        {"SE2026Aug12T", "Oviedo (total, low Sun)", 43.3614, -5.8593, 230},
        {"SE2026Aug12T", "Valencia (total near sunset)", 39.4699, -0.3763, 15},
        {"SE2026Aug12T", "Reykjavík (total)", 64.1466, -21.9426, 20},
        {"SE2026Aug12T", "Rome (partial, Sun sets)", 41.9028, 12.4964, 21},
        {"SE2027Aug02T", "Luxor (total, long)", 25.6872, 32.6396, 76},
        {"SE2027Aug02T", "Cádiz (total)", 36.5271, -6.2886, 10},
        {"SE2027Feb06A", "Santiago (partial)", -33.4489, -70.6693, 570},
        {"SE2028Jul22T", "Sydney (total)", -33.8688, 151.2093, 30},
        {"SE2030Jun01A", "Tunis (partial, Sun rises during it?)", 36.8065, 10.1815, 10},
        {"SE2031Nov14H", "Panama (annular part of a hybrid?)", 8.9824, -79.5199, 10},
        {"SE2033Mar30T", "Nome (total, low Sun)", 64.5011, -165.4064, 10},
        {"SE2045Aug12T", "Tallahassee (total)", 30.4383, -84.2807, 50},
        {"SE2045Feb16A", "Auckland (t0 on the next day)", -36.8485, 174.7633, 20},
        {"SE2021Jun10A", "Ontario (Sun rises in the annular phase)", 49.0, -89.0, 300},
        {"SE2021Jun10A", "South Dakota (annular phase ends before sunrise)", 44.0, -97.0, 400},
        {"SE2023Apr20H", "Southern Ocean (annular part of a hybrid)", -52.0, 20.0, 0},
        {"SE2026Aug12T", "West of Sardinia (Sun sets in totality)", 39.0, 7.0, 0},
        {"SE2024Apr08T", "Sydney (Sun below the horizon throughout)", -33.8688, 151.2093, 30},
    };
    for (const auto& p : places)
        expectAgreement(eclipse(p.eclipse), p.place, p.latitude, p.longitude, p.elevation);
}
