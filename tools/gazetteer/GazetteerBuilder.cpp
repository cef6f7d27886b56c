// Turns GeoNames' cities1000.txt and admin-1 names into the compact gazetteer file that
// Corvexa ships (resources/gazetteer/places.dat). See README.md beside this file for the exact
// sources and the command that regenerates the file.
#include "core/places/GazetteerWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTextStream>
#include <unicode/uloc.h>

namespace {

enum Column {
    Name = 1,
    AsciiName = 2,
    AlternateNames = 3,
    Latitude = 4,
    Longitude = 5,
    CountryCode = 8,
    Admin1Code = 10,
    Population = 14,
    Elevation = 15,
    TerrainModel = 16,
    TimeZone = 17,
    ColumnCount = 19,
};

// GeoNames' alternate names in cities1000 carry no language tag. The names people type in
// English or Spanish are written in Latin letters and as proper names; transliterations
// (all lower case), abbreviations and codes (all upper case), postal codes and anything with
// digits are left out so that they cannot steal a search from the place people mean.
bool isUsefulAlternateName(const QString& name) {
    if (name.size() < 2 || !name.front().isUpper())
        return false;
    bool hasLower = false;
    for (const char32_t c : name.toUcs4()) {
        if (QChar::isDigit(c))
            return false;
        if (QChar::isLetter(c) && QChar::script(c) != QChar::Script_Latin)
            return false;
        hasLower = hasLower || QChar::isLower(c);
    }
    return hasLower;
}

QString countryName(const QString& code, const char* language) {
    const QByteArray locale = "und_" + code.toLatin1();
    UChar buffer[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        uloc_getDisplayCountry(locale.constData(), language, buffer, 128, &status);
    if (U_FAILURE(status) || length <= 0)
        return code;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length);
}

QString countryCode3(const QString& code) {
    const QByteArray locale = "und_" + code.toLatin1();
    return QString::fromLatin1(uloc_getISO3Country(locale.constData()));
}

int fail(const QString& message) {
    QTextStream(stderr) << "gazetteer-builder: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4)
        return fail("usage: gazetteer-builder cities1000.txt admin1.json OUTPUT");

    QFile citiesFile(arguments[1]);
    if (!citiesFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail("cannot read " + arguments[1]);
    QFile admin1File(arguments[2]);
    if (!admin1File.open(QIODevice::ReadOnly))
        return fail("cannot read " + arguments[2]);

    GazetteerWriter::Source source;
    for (const QJsonValue value : QJsonDocument::fromJson(admin1File.readAll()).array()) {
        const QJsonObject object = value.toObject();
        const QStringList code = object.value("code").toString().split('.');
        if (code.size() == 2)
            source.admin1.append({code[0], code[1], object.value("name").toString()});
    }

    QMap<QString, bool> countryCodes;
    QTextStream cities(&citiesFile);
    cities.setEncoding(QStringConverter::Utf8);
    QString line;
    int lineNumber = 0;
    while (cities.readLineInto(&line)) {
        ++lineNumber;
        const QStringList fields = line.split('\t');
        if (fields.size() != ColumnCount)
            return fail(
                QStringLiteral("line %1 has %2 columns").arg(lineNumber).arg(fields.size()));
        GazetteerWriter::Place place;
        place.name = fields[Name];
        place.searchNames.append(fields[AsciiName]);
        for (const QString& alternate : fields[AlternateNames].split(',', Qt::SkipEmptyParts)) {
            if (isUsefulAlternateName(alternate))
                place.searchNames.append(alternate);
        }
        place.latitude = fields[Latitude].toDouble();
        place.longitude = fields[Longitude].toDouble();
        place.countryCode = fields[CountryCode];
        place.admin1Code = fields[Admin1Code];
        place.population = fields[Population].toUInt();
        bool ok = false;
        if (const int elevation = fields[Elevation].toInt(&ok); ok)
            place.elevationMeters = elevation;
        else if (const int terrain = fields[TerrainModel].toInt(&ok); ok && terrain != -9999)
            place.elevationMeters = terrain;
        place.timeZone = fields[TimeZone];
        countryCodes.insert(place.countryCode, true);
        source.places.append(place);
    }

    for (const QString& code : countryCodes.keys())
        source.countries.append(
            {code, countryCode3(code), countryName(code, "en"), countryName(code, "es")});

    const QByteArray file = qCompress(GazetteerWriter::write(source), 9);
    QFile output(arguments[3]);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(file) != file.size())
        return fail("cannot write " + arguments[3]);
    QTextStream(stdout) << "gazetteer-builder: " << source.places.size() << " places, "
                        << source.countries.size() << " countries, " << source.admin1.size()
                        << " first-level divisions, " << file.size() << " bytes\n";
    return 0;
}
