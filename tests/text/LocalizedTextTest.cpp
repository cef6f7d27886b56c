#include "app/state/text/Localized.h"
#include "core/text/LibraryStrings.h"

#include <gtest/gtest.h>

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
