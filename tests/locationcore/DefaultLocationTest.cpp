#include "core/location/DefaultLocationStore.h"
#include "platform/settings/ValueSettingsStore.h"

#include <gtest/gtest.h>

using Choice = DefaultLocationChoice<QString>;

TEST(DefaultLocationChoice, WritesTheTaggedForms) {
    EXPECT_EQ(Choice::currentLocation().toJson(), R"({"currentLocation":{}})");
    EXPECT_EQ(Choice::recent("46.87390,-96.76780,274").toJson(),
              R"({"recent":{"_0":"46.87390,-96.76780,274"}})");
}

TEST(DefaultLocationChoice, ReadsExactlyOneCase) {
    struct Case {
        const char* json;
        std::optional<Choice> expected;
    };
    const Case cases[] = {
        {R"({"currentLocation":{}})", Choice::currentLocation()},
        {R"({"recent":{"_0":"x"}})", Choice::recent("x")},
        {R"({"recent":{"_0":"x"},"note":1})", Choice::recent("x")},
        {R"({"recent":{"_0":"x"},"currentLocation":{}})", std::nullopt},
        {R"({})", std::nullopt},
        {R"({"recent":{}})", std::nullopt},
        {R"({"recent":{"_0":3}})", std::nullopt},
        {R"({"recent":"x"})", std::nullopt},
        {R"({"currentLocation":true})", std::nullopt},
        {R"(["currentLocation"])", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Choice::fromJson(c.json), c.expected) << c.json;
}

TEST(DefaultLocationStore, KeepsTheChoiceInTheSettingsOnly) {
    MemorySettingsStore settings;
    DefaultLocationStore<QString> store(settings, "defaultLocation");
    EXPECT_FALSE(store.choice());

    store.setRecent("a");
    EXPECT_EQ(settings.data("defaultLocation"), QByteArray(R"({"recent":{"_0":"a"}})"));
    // A second store over the same key sees the same choice: nothing is cached.
    DefaultLocationStore<QString> other(settings, "defaultLocation");
    EXPECT_TRUE(other.isDefault("a"));
    EXPECT_FALSE(other.isCurrentLocation());

    store.moveDefault("b", "c");
    EXPECT_EQ(store.recentID(), "a");
    store.moveDefault("a", "c");
    EXPECT_EQ(store.recentID(), "c");

    EXPECT_FALSE(store.reconcile({"c", "d"}));
    EXPECT_TRUE(store.reconcile({"d"}));
    EXPECT_FALSE(settings.hasValue("defaultLocation"));

    store.setCurrentLocation();
    EXPECT_TRUE(store.isCurrentLocation());
    EXPECT_FALSE(store.reconcile({}));
    store.moveDefault("a", "b");
    EXPECT_TRUE(store.isCurrentLocation());
    store.clear();
    EXPECT_FALSE(settings.hasValue("defaultLocation"));

    settings.setData("defaultLocation", "{broken");
    EXPECT_FALSE(store.choice());
    EXPECT_TRUE(settings.hasValue("defaultLocation")); // bad data stays until the next write
}
