#include "app/state/text/Localized.h"
#include "core/text/LibraryStrings.h"

#include <gtest/gtest.h>
#include <ostream>

static void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

TEST(LibraryLanguage, ResolvesForcedLocaleOrHostLocalizations) {
    struct Case {
        std::optional<QString> forcing;
        QStringList host;
        QString expected;
    };
    const Case cases[] = {
        {QString("es_MX"), {}, "es"},
        {QString("fr_FR"), {"es"}, "en"},
        {std::nullopt, {"Base", "es-419", "en"}, "es"},
        {std::nullopt, {"pt-BR"}, "en"},
        {std::nullopt, {}, "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LibraryLanguage::resolve(c.forcing, c.host), c.expected);
}

TEST(Localized, MissingTableOrKeyYieldsTheKey) {
    EXPECT_EQ(localized("Use Current Location", "en"), "Use Current Location");
    EXPECT_EQ(localized("settings.language.caption", "en_US"), "settings.language.caption");
    EXPECT_EQ(localized("no.such.key", "es"), "no.such.key");
}

TEST(Localized, FindsNonAsciiKeysAndTexts) {
    EXPECT_EQ(localized("eclipseType.hybrid", "es"), QString::fromUtf8("híbrido"));
    EXPECT_EQ(localized(QString::fromUtf8("Edit Location…"), "es"), QString::fromUtf8("Editar ubicación…"));
    EXPECT_EQ(LibraryStrings::uiString("refine.message", QString("es")).arg("A", "3"),
              QString::fromUtf8("Este lugar está a 3 m de «A». ¿Quieres ajustar esa entrada con las nuevas coordenadas o guardar este lugar como una ubicación aparte?"));
    EXPECT_EQ(LibraryInfo::aboutLine(QString("en")), "TamberlynLib version 1.0 (13)");
}
