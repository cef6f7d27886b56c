#include "platform/settings/ValueSettingsStore.h"
#include "ui/AppearanceMenu.h"
#include "ui/AppearanceSetting.h"

#include <QApplication>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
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
    auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->baseStyle()->name().toLower(), "fusion");

    // Handing control back to the desktop: its preference decides again.
    controller.setSetting(AppearanceSetting::system);
    EXPECT_FALSE(controller.isDark());
    controller.setDesktopPrefersDark(true);
    EXPECT_TRUE(controller.isDark());
    controller.setSetting(AppearanceSetting::light);
    EXPECT_FALSE(controller.isDark());
}

// The main window's map buttons restore their text colour by copying the theme's: after a
// switch to Dark they kept light-theme text on dark grey and looked disabled.
TEST(AppearanceController, ColoursCopiedFromTheThemeFollowItAndOwnColoursStay) {
    MemorySettingsStore store;
    AppearanceController controller(store);
    controller.setSetting(AppearanceSetting::light);
    QPushButton copied("Orthographic Map");
    QPalette palette = copied.palette();
    palette.setColor(QPalette::ButtonText, QApplication::palette().color(QPalette::ButtonText));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                     QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText));
    copied.setPalette(palette);
    QLabel own("Clock not synchronized");
    const QColor orange(0xa0, 0x4f, 0x00);
    palette = own.palette();
    palette.setColor(QPalette::WindowText, orange);
    own.setPalette(palette);

    for (const AppearanceSetting setting : {AppearanceSetting::dark, AppearanceSetting::light}) {
        controller.setSetting(setting);
        const QPalette theme = setting == AppearanceSetting::dark ? Appearance::darkPalette()
                                                                  : Appearance::lightPalette();
        EXPECT_EQ(copied.palette().color(QPalette::ButtonText), theme.color(QPalette::ButtonText));
        EXPECT_EQ(copied.palette().color(QPalette::Disabled, QPalette::ButtonText),
                  theme.color(QPalette::Disabled, QPalette::ButtonText));
        EXPECT_EQ(copied.palette().color(QPalette::Button), theme.color(QPalette::Button));
        EXPECT_EQ(own.palette().color(QPalette::WindowText), orange);
    }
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
