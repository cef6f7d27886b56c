#include "app/state/SettingsText.h"
#include "app/state/SettingsKeys.h"
#include "platform/settings/ValueSettingsStore.h"

#include <gtest/gtest.h>

namespace {

SettingsKeyInfo key(const char* name) {
    auto info = SettingsKeys::find(QString::fromLatin1(name));
    EXPECT_TRUE(info.has_value()) << name;
    return info.value_or(SettingsKeyInfo{QLatin1String(""), SettingsKind::Text});
}

// Stores text under key the way "settings set" does; the error text when it does not fit.
std::optional<QString> set(SettingsStore& store, const char* name, const QString& text) {
    auto parsed = SettingsText::parse(key(name).kind, text);
    if (auto* reason = std::get_if<QString>(&parsed))
        return *reason;
    SettingsText::write(store, QString::fromLatin1(name), std::get<SettingsValue>(parsed));
    return std::nullopt;
}

} // namespace

TEST(SettingsKeys, KnowsTheKeysTheApplicationReadsWithTheirKinds) {
    EXPECT_EQ(SettingsKeys::kindOf("languageOverride"), SettingsKind::Text);
    EXPECT_EQ(SettingsKeys::kindOf("spokenWarningsEnabled"), SettingsKind::TruthValue);
    EXPECT_EQ(SettingsKeys::kindOf("manualLocation"), SettingsKind::JsonObject);
    EXPECT_EQ(SettingsKeys::kindOf("recentLocations"), SettingsKind::JsonArray);
    EXPECT_EQ(SettingsKeys::kindOf("mapWindowFrames"), SettingsKind::StringDictionary);
    EXPECT_EQ(SettingsKeys::kindOf("elevationLookupBaseAddress"), SettingsKind::Text);
    EXPECT_EQ(SettingsKeys::kindOf("LanguageOverride"), std::nullopt);
    EXPECT_EQ(SettingsKeys::kindOf("colour"), std::nullopt);

    QStringList names;
    for (const SettingsKeyInfo& info : SettingsKeys::all())
        names.append(info.name);
    EXPECT_EQ(names.removeDuplicates(), 0);
}

TEST(SettingsText, StoresEachKindAsTheApplicationReadsIt) {
    MemorySettingsStore store;
    EXPECT_EQ(set(store, "languageOverride", QString::fromUtf8("Español")), std::nullopt);
    EXPECT_EQ(store.string("languageOverride"), QString::fromUtf8("Español"));

    EXPECT_EQ(set(store, "spokenWarningsEnabled", "false"), std::nullopt);
    EXPECT_TRUE(store.hasValue("spokenWarningsEnabled"));
    EXPECT_FALSE(store.string("spokenWarningsEnabled").has_value()); // a truth value, not text
    EXPECT_EQ(SettingsText::read(store, key("spokenWarningsEnabled")), "false");
    EXPECT_EQ(set(store, "downloadMapsInAdvance", "true"), std::nullopt);
    EXPECT_TRUE(store.boolean("downloadMapsInAdvance"));

    const QString location =
        R"({"name":"Moorhead","latitude":46.8739,"longitude":-96.7678,"elevationMeters":274})";
    EXPECT_EQ(set(store, "manualLocation", location), std::nullopt);
    EXPECT_EQ(store.data("manualLocation"), location.toUtf8());
    EXPECT_EQ(set(store, "recentLocations", "[]"), std::nullopt);
    EXPECT_EQ(store.data("recentLocations"), QByteArray("[]"));

    EXPECT_EQ(
        set(store, "mapWindowFrames", R"({"EclipseMap animated 2024-04-08":"{{1, 2}, {3, 4}}"})"),
        std::nullopt);
    const SettingsStore::StringDictionary frames{
        {"EclipseMap animated 2024-04-08", "{{1, 2}, {3, 4}}"}};
    EXPECT_EQ(store.stringDictionary("mapWindowFrames"), frames);
    EXPECT_EQ(SettingsText::read(store, key("mapWindowFrames")),
              R"({"EclipseMap animated 2024-04-08":"{{1, 2}, {3, 4}}"})");
}

TEST(SettingsText, RefusesTextThatDoesNotFitTheKind) {
    struct Case {
        const char* key;
        QString text;
    };
    const Case cases[] = {
        {"spokenWarningsEnabled", "yes"}, {"spokenWarningsEnabled", "True"},
        {"spokenWarningsEnabled", ""},    {"manualLocation", "{\"name\": "},
        {"manualLocation", "[1, 2]"},     {"manualLocation", "\"text\""},
        {"recentLocations", "{}"},        {"recentLocations", ""},
        {"mapWindowFrames", "[]"},        {"mapWindowFrames", R"({"a": 1})"},
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        EXPECT_TRUE(set(store, c.key, c.text).has_value()) << c.key << " " << c.text.toStdString();
        EXPECT_FALSE(store.hasValue(c.key)) << c.key;
    }
}

TEST(SettingsText, ValuesOfAnotherKindReadAsNotSet) {
    MemorySettingsStore store;
    store.setString("spokenWarningsEnabled", "true");
    store.setBoolean("languageOverride", true);
    store.setString("manualLocation", "{}");
    store.setData("mapWindowFrames", "{}");
    for (const char* name :
         {"spokenWarningsEnabled", "languageOverride", "manualLocation", "mapWindowFrames"})
        EXPECT_EQ(SettingsText::read(store, key(name)), std::nullopt) << name;
    EXPECT_EQ(SettingsText::read(store, key("selectedEclipseID")), std::nullopt);
}
