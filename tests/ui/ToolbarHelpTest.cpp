#include "ui/ToolbarHelp.h"
#include "ui/UiStrings.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(ToolbarHelp, FactoriesFillSymbolIdAndLibraryDetails) {
    const auto arrow = ToolbarHelpItem::locationArrow("Use Current Location", std::nullopt, "en");
    EXPECT_EQ(arrow.id, "location|Use Current Location");
    EXPECT_EQ(arrow.symbol, "location");
    EXPECT_EQ(arrow.detail, uiText("help.item.locationArrow", "en"));
    EXPECT_NE(arrow.detail, "help.item.locationArrow");
    EXPECT_EQ(ToolbarHelpItem::locationPin("Pin", QString("Mine"), "en").detail, "Mine");

    const struct {
        ToolbarHelpItem item;
        const char* symbol;
        const char* titleKey;
        const char* detailKey;
    } cases[] = {
        {ToolbarHelpItem::recents(std::nullopt, "es"), "clock.arrow.circlepath", "recents.title",
         "help.item.recents"},
        {ToolbarHelpItem::appearance("es"), "circle.lefthalf.filled", "appearance.title",
         "help.item.appearance"},
        {ToolbarHelpItem::settings("es"), "gearshape", "toolbar.settings", "help.item.settings"},
        {ToolbarHelpItem::help("es"), "info.circle", "help.button", "help.item.help"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.item.symbol, c.symbol);
        EXPECT_EQ(c.item.title, uiText(c.titleKey, "es"));
        EXPECT_EQ(c.item.detail, uiText(c.detailKey, "es"));
        EXPECT_EQ(c.item.id, c.item.symbol + "|" + c.item.title);
    }
    // Without an id of its own, an item is known by its symbol and title: a new detail keeps
    // its id, another title makes another item.
    const ToolbarHelpItem first(std::nullopt, "gearshape", "Preferences", "Opens them.");
    const ToolbarHelpItem reworded(std::nullopt, "gearshape", "Preferences", "Shows them.");
    const ToolbarHelpItem renamed(std::nullopt, "gearshape", "Settings", "Opens them.");
    EXPECT_EQ(first.id, reworded.id);
    EXPECT_NE(first, reworded);
    EXPECT_NE(first.id, renamed.id);
    EXPECT_EQ(ToolbarHelpItem(QString("own"), "gearshape", "Preferences", "x").id, "own");
}

TEST(ToolbarHelp, WindowListsEveryItemAndStays460Wide) {
    ToolbarHelpWindow window;
    const QString longDetail = QString("A very long explanation. ").repeated(80);
    window.setContent("Corvexa",
                      {ToolbarHelpItem::settings("en"),
                       ToolbarHelpItem(QString("long"), "gearshape", "Long", longDetail)},
                      "en");
    window.show();
    EXPECT_EQ(window.windowTitle(), "Corvexa Toolbar Help");
    EXPECT_EQ(window.width(), 460);
    QStringList texts;
    for (QLabel* label : window.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains(uiText("help.toolbar.heading", "en")));
    EXPECT_TRUE(texts.contains(uiText("help.item.settings", "en")));
    EXPECT_TRUE(texts.contains(longDetail));
    // The long row wraps and the window scrolls rather than widening.
    EXPECT_GT(window.widget()->sizeHint().height(), window.viewport()->height());
    auto* row = window.findChild<QWidget*>("long");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->accessibleName(), "Long");
    EXPECT_EQ(row->accessibleDescription(), longDetail);
}
