#include "app/state/text/LanguageOverride.h"
#include "core/text/PreferredLanguages.h"
#include "platform/settings/ValueSettingsStore.h"

#include <gtest/gtest.h>

TEST(AppLanguage, FirstPreferredLanguageDecides) {
    struct Case {
        QStringList preferred;
        AppLanguage expected;
    };
    const Case cases[] = {
        {{"es-ES", "en-US"}, AppLanguage::spanish},
        {{"en-GB", "es-ES"}, AppLanguage::english},
        {{"es-MX"}, AppLanguage::spanish},
        {{"ES-419"}, AppLanguage::spanish},
        {{"es"}, AppLanguage::spanish},
        {{"en-ES"}, AppLanguage::english},
        {{"eu-ES"}, AppLanguage::english},
        {{"ca"}, AppLanguage::english},
        {{"C"}, AppLanguage::english},
        {{}, AppLanguage::english},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppLanguage::systemPreferred(c.preferred), c.expected)
            << c.preferred.join(",").toStdString();
}

TEST(AppLanguage, RawTextsCodesAndExactConversion) {
    const AppLanguage spanish = AppLanguage::spanish;
    EXPECT_EQ(spanish.rawText().toUtf8(), QByteArray("Espa\xc3\xb1ol"));
    EXPECT_EQ(spanish.localeIdentifier(), "es");
    EXPECT_EQ(spanish.speechLanguageCode(), "es-ES");
    EXPECT_EQ(AppLanguage(AppLanguage::english).speechLanguageCode(), "en-US");
    EXPECT_EQ(AppLanguage::fromRawText(QString::fromUtf8("Español")), AppLanguage::spanish);
    EXPECT_EQ(AppLanguage::fromRawText("Espanol"), std::nullopt);
    EXPECT_EQ(AppLanguage::fromRawText("english"), std::nullopt);
}

TEST(LanguageOverride, ReadingRuleFallsBackToAutomatic) {
    struct Case {
        std::optional<QString> stored;
        LanguageOverride expected;
    };
    const Case cases[] = {
        {QString("English"), LanguageOverride::english},
        {QString::fromUtf8("Español"), LanguageOverride::spanish},
        {QString("Automatic"), LanguageOverride::automatic},
        {QString("Spanish"), LanguageOverride::automatic},
        {QString("english"), LanguageOverride::automatic},
        {QString(""), LanguageOverride::automatic},
        {std::nullopt, LanguageOverride::automatic},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageOverride::fromStoredText(c.stored), c.expected)
            << c.stored.value_or("(none)").toStdString();

    MemorySettingsStore store;
    store.setBoolean("languageOverride", true); // a value of another kind
    EXPECT_EQ(LanguageOverride::read(store), LanguageOverride::automatic);
}

TEST(LanguageOverride, WritesItsRawText) {
    MemorySettingsStore store;
    LanguageOverride(LanguageOverride::spanish).write(store);
    EXPECT_EQ(store.string("languageOverride").value_or("").toUtf8(), QByteArray("Espa\xc3\xb1ol"));
    EXPECT_EQ(LanguageOverride::read(store), LanguageOverride::spanish);
    LanguageOverride(LanguageOverride::english).write(store);
    EXPECT_EQ(store.string("languageOverride"), "English");
    LanguageOverride(LanguageOverride::automatic).write(store);
    EXPECT_EQ(store.string("languageOverride"), "Automatic");
}

TEST(LanguageOverride, EffectiveLanguageAndInterfaceLocale) {
    const LanguageOverride automatic = LanguageOverride::automatic;
    EXPECT_EQ(automatic.interfaceLocale({"es-ES", "en-US"}), "es");
    EXPECT_EQ(automatic.effectiveLanguage({"es-ES", "en-US"}).speechLanguageCode(), "es-ES");
    EXPECT_EQ(automatic.interfaceLocale({"en-GB", "es-ES"}), "en");
    EXPECT_EQ(automatic.interfaceLocale({}), "en");
    EXPECT_EQ(LanguageOverride(LanguageOverride::english).interfaceLocale({"es-ES"}), "en");
    EXPECT_EQ(LanguageOverride(LanguageOverride::spanish).interfaceLocale({"en-US"}), "es");
}

TEST(LanguageOverride, AutomaticFollowsTheSystemListAtEachCall) {
    QStringList system{"en-US"};
    PreferredLanguages::setSource([&system] { return system; });
    const LanguageOverride automatic = LanguageOverride::automatic;
    EXPECT_EQ(automatic.interfaceLocale(), "en");
    system = {"es-MX", "en-US"};
    EXPECT_EQ(automatic.interfaceLocale(), "es");
    PreferredLanguages::setSource({});
}
