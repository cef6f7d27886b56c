// The file formats of the path exports: text that comes from users (a place's name) survives an
// XML parser unchanged, and what XML cannot hold at all is left out rather than breaking the file.
#include "app/export/PathFiles.h"
#include "app/export/TextForms.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

TEST(PathFiles, namesAreEscapedSoThatAnXmlParserReadsThemBack) {
    const std::string name = "Caf\xc3\xa9 \"Le <Soleil>\" & Tom's\tplace\x01\x1b!";
    PathFiles::Waypoint waypoint;
    waypoint.latitude = 41.5;
    waypoint.longitude = -87.25;
    waypoint.name = name;
    waypoint.description = "</desc><script>";
    const std::string gpx = PathFiles::gpx(name, {waypoint});

    QXmlStreamReader xml(QByteArray::fromStdString(gpx));
    QStringList names;
    QString description;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("name"))
            names << xml.readElementText();
        if (xml.isStartElement() && xml.name() == QLatin1String("desc"))
            description = xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    const QString expected = QString::fromUtf8("Caf\xc3\xa9 \"Le <Soleil>\" & Tom's\tplace!");
    EXPECT_EQ(names, (QStringList{expected, expected}));
    EXPECT_EQ(description, "</desc><script>");
}

TEST(PathFiles, compassPointsAndXmlTextForms) {
    EXPECT_EQ(PathFiles::compassPoint(0), "N");
    EXPECT_EQ(PathFiles::compassPoint(202), "SSW");
    EXPECT_EQ(PathFiles::compassPoint(-11), "N");
    EXPECT_EQ(PathFiles::compassPoint(349), "N");
    std::string out;
    TextForms::appendXmlText(out, "a&b<c>d\"e'f\ng");
    EXPECT_EQ(out, "a&amp;b&lt;c&gt;d&quot;e&apos;f\ng");
}
