#include "app/state/text/Localized.h"
#include "core/text/LibraryStrings.h"

#include <gtest/gtest.h>
#include <ostream>

static void PrintTo(const QString& text, std::ostream* out) {
    *out << text.toStdString();
}

TEST(LibraryLanguage, ResolvesForcedLocaleOrHostLocalizations) {
    struct Case {
        std::optional<QString> forcing;
        QStringList host;
        QString expected;
    };
    const Case cases[] = {
        {QString("es_MX"), {}, "es"},
        {QString("es-419"), {"en"}, "es"},
        {QString("es"), {}, "es"},
        {QString("en_US"), {"es"}, "en"},
        {QString("fr_FR"), {"es"}, "en"},
        {QString(""), {"es"}, "en"}, // a forced locale without a language
        {QString("C"), {"es"}, "en"},
        {std::nullopt, {"es_ES"}, "es"},
        {std::nullopt, {"ES-MX"}, "es"},
        {std::nullopt, {"fr", "es-ES"}, "es"},
        {std::nullopt, {"Base", "es-419", "en"}, "es"},
        {std::nullopt, {"pt-BR"}, "en"},
        {std::nullopt, {}, "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LibraryLanguage::resolve(c.forcing, c.host), c.expected)
            << c.forcing.value_or("(none)").toStdString() << " / "
            << c.host.join(",").toStdString();
}

TEST(Localized, MissingTableOrKeyYieldsTheKey) {
    EXPECT_EQ(localized("Use Current Location", "en"), "Use Current Location");
    EXPECT_EQ(localized("settings.language.caption", "en_US"), "settings.language.caption");
    EXPECT_NE(localized("settings.language.caption", "en"), "settings.language.caption");
    EXPECT_EQ(localized("eclipseType.total", "fr"), "eclipseType.total");
    EXPECT_EQ(localized("no.such.key", "es"), "no.such.key");
    EXPECT_EQ(LibraryStrings::uiString("no.such.key", QString("es")), "no.such.key");
}

TEST(Localized, FindsNonAsciiKeysAndTexts) {
    EXPECT_EQ(localized("eclipseType.hybrid", "es"), QString::fromUtf8("híbrido"));
    EXPECT_EQ(localized(QString::fromUtf8("Edit Location…"), "es"),
              QString::fromUtf8("Editar ubicación…"));
}

TEST(LibraryStrings, ForcedLocaleWinsOverTheHostLocalizations) {
    const QString spanish =
        LibraryStrings::string("about.versionLine", LibraryBundle::Core, QString("es_MX"), {"en"});
    const QString english =
        LibraryStrings::string("about.versionLine", LibraryBundle::Core, std::nullopt, {"en-GB"});
    EXPECT_NE(spanish, english);
    EXPECT_EQ(LibraryStrings::string("about.versionLine", LibraryBundle::Core, std::nullopt,
                                     {"Base", "es-419"}),
              spanish);
    EXPECT_EQ(
        LibraryStrings::string("about.versionLine", LibraryBundle::Core, QString("fr_FR"), {"es"}),
        english);
}

TEST(LibraryInfo, AboutLineNamesTheLibraryThenVersionThenBuild) {
    for (const QString locale : {"en", "es"}) {
        const QString line = LibraryInfo::aboutLine(locale);
        const qsizetype name = line.indexOf("TamberlynLib");
        const qsizetype version = line.indexOf("1.0");
        const qsizetype build = line.indexOf("13");
        EXPECT_TRUE(name >= 0 && name < version && version < build) << line.toStdString();
    }
}
