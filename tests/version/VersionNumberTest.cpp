#include "core/version/AppVersion.h"
#include "core/version/VersionNumber.h"

#include <gtest/gtest.h>

TEST(VersionNumber, ComponentsAcceptOnlyNonNegativeDecimalPieces) {
    struct Case {
        QString text;
        std::optional<QList<qint64>> expected;
    };
    const Case cases[] = {
        {"1.4.2", QList<qint64>{1, 4, 2}},
        {"+1.-0", QList<qint64>{1, 0}},
        {"9223372036854775807", QList<qint64>{9223372036854775807}},
        {"9223372036854775808", std::nullopt},
        {"1..2", std::nullopt},
        {"1.2.", std::nullopt},
        {"", std::nullopt},
        {"1.-1", std::nullopt},
        {"1a", std::nullopt},
        {"1. 2", std::nullopt},
        {"+", std::nullopt},
        {QString::fromUtf8("\u0663"), std::nullopt}, // Arabic-Indic three is not an ASCII digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionNumber::components(c.text), c.expected) << c.text.toStdString();
}

TEST(VersionNumber, IntegerParsingCoversTheWholeSignedRange) {
    EXPECT_EQ(parseDecimalInteger(u"-9223372036854775808"), std::numeric_limits<qint64>::min());
    EXPECT_EQ(parseDecimalInteger(u"-9223372036854775809"), std::nullopt);
    EXPECT_EQ(parseDecimalInteger(u"+7"), 7);
    EXPECT_EQ(parseDecimalInteger(u"7.1"), std::nullopt);
    EXPECT_EQ(parseDecimalInteger(u"-"), std::nullopt);
}

TEST(VersionNumber, IsNewerComparesNumbersThenBuilds) {
    struct Case {
        VersionNumber a;
        VersionNumber b;
        bool aIsNewer;
    };
    const Case cases[] = {
        {{"1.10", 3}, {"1.9", 20}, true},
        {{"1.2.0", 42}, {"1.2", 41}, true},
        {{"1.2.0", 42}, {"1.2", 42}, false},
        {{"1.2", 42}, {"1.2.0", 42}, false},
        {{"1.9", 99}, {"2.0", 1}, false},
        {{"2.0", 1}, {"1.9", 99}, true},
        {{"1.2.0.1", 1}, {"1.2", 9}, true},
        {{"2.x", 9}, {"1.0", 1}, false},
        {{"2.0", 9}, {"1..0", 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a.isNewer(c.b), c.aIsNewer) << c.a.display().toStdString() << " vs "
                                                << c.b.display().toStdString();
    EXPECT_NE((VersionNumber{"1.2", 42}), (VersionNumber{"1.2.0", 42}));
}

TEST(VersionNumber, DisplayShowsTheBuildInParentheses) {
    EXPECT_EQ((VersionNumber{"2.1", 57}).display(), "2.1 (57)");
}

TEST(VersionNumber, InstalledNeedsAnIntegerBuildAndDottedVersion) {
    EXPECT_EQ(AppVersion::packageValue(""), "?");
    EXPECT_EQ(AppVersion::packageValue(nullptr), "?");
    EXPECT_EQ(VersionNumber::fromPackage("1.0", "?"), std::nullopt);
    EXPECT_EQ(VersionNumber::fromPackage("1.0", "1.0.3"), std::nullopt);
    EXPECT_EQ(VersionNumber::fromPackage("?", "3"), std::nullopt);
    EXPECT_EQ(VersionNumber::fromPackage("1.0", "-3"), (VersionNumber{"1.0", -3}));
    // The build of this very program is set by CMake and must be readable.
    EXPECT_TRUE(VersionNumber::installed().has_value());
}

TEST(AppVersion, DisplayFillsVersionThenBuild) {
    EXPECT_EQ(AppVersion::display(QString("es"), QString("2.1"), QString("57")), "Versión 2.1 (57)");
    EXPECT_EQ(AppVersion::display(QString("en")),
              QString("Version %1 (%2)").arg(AppVersion::shortVersion(), AppVersion::build()));
    EXPECT_EQ(AppVersion::display(QString("en"), QString("?"), QString("?")), "Version ? (?)");
}
