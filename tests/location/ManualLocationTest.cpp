#include "app/location/ManualLocation.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(ManualLocation, IdentityIsTheRoundedNumbersOnly) {
    const ManualLocation moorhead{"Moorhead, Minnesota", 46.8739, -96.7678, 274};
    EXPECT_EQ(moorhead.id(), "46.87390,-96.76780,274");
    struct Case {
        ManualLocation other;
        bool same;
    };
    const Case cases[] = {
        {{"Another name", 46.8739, -96.7678, 274.4}, true},
        {{"", 46.873904, -96.767796, 273.6}, true},
        {{"", 46.8739, -96.7678, 274.6}, false},
        {{"", 46.87391, -96.7678, 274}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(moorhead.sameCoordinates(c.other), c.same) << c.other.id().toStdString();
    EXPECT_FALSE((ManualLocation{"x", 1, 2, 3} == ManualLocation{"x", 1, 2, 3.1}));
    EXPECT_EQ(moorhead.withCoordinates({"B", 1, 2, 3}), (ManualLocation{"Moorhead, Minnesota", 1, 2, 3}));
}

TEST(ManualLocation, JsonNeedsEveryKeyWithItsType) {
    const ManualLocation home{"<b>Home</b> \"1\"", 1.5, -2.25, 300};
    const auto json = home.toJson();
    ASSERT_TRUE(json);
    EXPECT_FALSE(json->contains('\n'));
    EXPECT_EQ(ManualLocation::fromJson(*json), home);

    for (const char* bad : {R"({"name":"a","latitude":1,"longitude":2})",
                            R"({"name":1,"latitude":1,"longitude":2,"elevationMeters":3})",
                            R"({"name":"a","latitude":"1","longitude":2,"elevationMeters":3})",
                            R"({"name":"a","latitude":1,"longitude":2,"elevationMeters":null})",
                            R"([])", "garbage"})
        EXPECT_FALSE(ManualLocation::fromJson(bad)) << bad;
    EXPECT_TRUE(ManualLocation::fromJson(R"({"name":"a","latitude":1,"longitude":2,"elevationMeters":3,"x":0})"));

    const QList<ManualLocation> list{home, {"b", 0, 0, 0}};
    EXPECT_EQ(ManualLocation::listFromJson(*ManualLocation::listToJson(list)), list);
    EXPECT_FALSE(ManualLocation::listFromJson(R"([{"name":"a","latitude":1,"longitude":2,"elevationMeters":3},{}])"));

    // JSON has no infinity: such a location is not written at all.
    EXPECT_FALSE((ManualLocation{"x", 1, 2, INFINITY}.toJson()));
    EXPECT_FALSE(ManualLocation::listToJson({home, {"x", NAN, 0, 0}}));
}
