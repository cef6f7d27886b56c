#include "platform/settings/ValueSettingsStore.h"
#include "ui/AppearanceMenu.h"
#include "ui/AppearanceSetting.h"

#include <QApplication>
#include <QStyle>
#include <gtest/gtest.h>

TEST(AppearanceSetting, ReadsOnlyExactRawTextsAndFallsBackToSystem) {
    struct Case {
        std::optional<QString> stored;
        AppearanceSetting expected;
    };
    const Case cases[] = {
        {std::nullopt, AppearanceSetting::system},
        {QStringLiteral("light"), AppearanceSetting::light},
        {QStringLiteral("dark"), AppearanceSetting::dark},
        {QStringLiteral("system"), AppearanceSetting::system},
        {QStringLiteral("Dark"), AppearanceSetting::system},
        {QStringLiteral(""), AppearanceSetting::system},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Appearance::fromRawText(c.stored), c.expected)
            << c.stored.value_or("<none>").toStdString();
    for (AppearanceSetting setting : Appearance::allCases())
        EXPECT_EQ(Appearance::fromRawText(Appearance::rawText(setting)), setting);
}

TEST(AppearanceController, FreshStoreFollowsTheSystemAndForcedChoicesSwitchThePalette) {
    MemorySettingsStore store;
    AppearanceController controller(store);
    EXPECT_EQ(controller.setting(), AppearanceSetting::system);
    EXPECT_EQ(Appearance::symbol(controller.setting()), "circle.lefthalf.filled");

    controller.setDesktopPrefersDark(false);
    EXPECT_FALSE(controller.isDark());

    controller.setSetting(AppearanceSetting::dark);
    EXPECT_EQ(store.string("appearance"), "dark");
    EXPECT_TRUE(controller.isDark());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              Appearance::darkPalette().color(QPalette::Window));
    EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");

    // Handing control back to the desktop: its preference decides again.
    controller.setSetting(AppearanceSetting::system);
    EXPECT_FALSE(controller.isDark());
    controller.setDesktopPrefersDark(true);
    EXPECT_TRUE(controller.isDark());
    controller.setSetting(AppearanceSetting::light);
    EXPECT_FALSE(controller.isDark());
}

TEST(AppearanceMenu, EveryMenuShowsAChoiceMadeInAnother) {
    MemorySettingsStore store;
    AppearanceController controller(store);
    AppearanceMenu toolbarMenu(controller);
    QMenu viewMenu;
    AppearanceCommands commands(&viewMenu, controller);

    const QList<QAction*> pickerItems = commands.picker()->actions();
    ASSERT_EQ(pickerItems.size(), 3);
    EXPECT_TRUE(pickerItems[0]->isChecked());

    pickerItems[2]->trigger(); // Dark, from the View menu
    EXPECT_EQ(controller.setting(), AppearanceSetting::dark);
    const QList<QAction*> toolbarItems = toolbarMenu.menu()->actions();
    ASSERT_EQ(toolbarItems.size(), 3);
    EXPECT_TRUE(toolbarItems[2]->isChecked());
    EXPECT_FALSE(toolbarItems[0]->isChecked());

    toolbarItems[1]->trigger(); // Light, from the toolbar
    EXPECT_TRUE(pickerItems[1]->isChecked());
    EXPECT_EQ(store.string("appearance"), "light");
    controller.setSetting(AppearanceSetting::system);
}
