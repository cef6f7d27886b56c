// The type name, title and saros line an entry is shown with.
#include "app/eclipse/EclipseDisplayText.h"

#include <gtest/gtest.h>

namespace {

EclipseElements entry(const std::string& type, std::optional<int> series = 139,
                      std::optional<int> member = 30, std::optional<int> total = 71) {
    EclipseElements e;
    e.date = "2024-04-08";
    e.type = type;
    e.sarosSeries = series;
    e.sarosMember = member;
    e.sarosTotal = total;
    return e;
}

} // namespace

TEST(EclipseDisplayText, typeNamesInTheInterfaceLanguage) {
    const struct {
        const char* type;
        const char* english;
        const char* spanish;
    } cases[] = {
        {"Total", "Total", "total"},
        {"Annular", "Annular", "anular"},
        {"Hybrid", "Hybrid", "híbrido"},
        {"Partial", "Partial", "parcial"},
        {"total", "total", "total"}, // not one of the four words: shown as written
        {"Penumbral", "Penumbral", "Penumbral"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(localizedTypeName(entry(c.type), "en"), QString::fromUtf8(c.english));
        EXPECT_EQ(localizedTypeName(entry(c.type), "es"), QString::fromUtf8(c.spanish));
    }
}

TEST(EclipseDisplayText, titleJoinsTypeNameAndDate) {
    EXPECT_EQ(eclipseTitle(entry("Hybrid"), "en"), "Hybrid Solar Eclipse of 2024-04-08");
    EXPECT_EQ(eclipseTitle(entry("Annular"), "es"), "Eclipse solar anular del 2024-04-08");
}

TEST(EclipseDisplayText, sarosLineOnlyWithAllThreeNumbers) {
    EXPECT_EQ(sarosLine(entry("Total"), "en"), QString("Saros 139, member 30 of 71"));
    EXPECT_EQ(sarosLine(entry("Total"), "es"), QString("Saros 139, miembro 30 de 71"));
    EXPECT_FALSE(sarosLine(entry("Total", std::nullopt), "en"));
    EXPECT_FALSE(sarosLine(entry("Total", 139, std::nullopt), "en"));
    EXPECT_FALSE(sarosLine(entry("Total", 139, 30, std::nullopt), "en"));
}
