#include "ui/DefaultLocationMenuSection.h"
#include "ui/InterfaceLanguage.h"
#include "ui/LocationCommands.h"
#include "ui/RecentsMenu.h"
#include "ui/RefineAlert.h"
#include "ui/UiStrings.h"

#include "tests/ui/QtPrinting.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
QString en(const char* key) {
    return uiText(QString::fromUtf8(key), QStringLiteral("en"));
}

QStringList texts(const QMenu& menu) {
    QStringList result;
    for (QAction* action : menu.actions())
        result << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return result;
}
} // namespace

TEST(LocationCommands, ItemsFollowTheFocusedWindowsActions) {
    std::optional<LocationMenuActions> focused;
    int used = 0;
    int edited = 0;
    LocationCommands menu([&] { return focused; }, nullptr);

    menu.refresh();
    EXPECT_FALSE(menu.useAction()->isEnabled());
    EXPECT_FALSE(menu.editAction()->isEnabled());

    focused = LocationMenuActions{[&] { ++used; }, true, [&] { ++edited; }};
    menu.refresh();
    EXPECT_FALSE(menu.useAction()->isEnabled());
    EXPECT_TRUE(menu.editAction()->isEnabled());
    menu.useAction()->trigger(); // a stale enabled state must not start a second request
    EXPECT_EQ(used, 0);

    focused->isLocating = false;
    menu.refresh();
    EXPECT_TRUE(menu.useAction()->isEnabled());
    menu.useAction()->trigger();
    menu.editAction()->trigger();
    EXPECT_EQ(used, 1);
    EXPECT_EQ(edited, 1);
}

TEST(DefaultLocationMenuSection, ShowsOnlyTheItemsItsFlagsAllow) {
    struct Case {
        bool canMakeInUse, currentIsDefault, hasDefault;
        QStringList expected;
    };
    const Case cases[] = {
        {false, false, false, {en("default.useCurrent")}},
        {true,
         false,
         true,
         {en("default.makeThis"), en("default.useCurrent"), en("default.clear")}},
        {false, true, true, {en("default.useCurrent"), en("default.clear")}},
    };
    for (const Case& c : cases) {
        QMenu menu;
        DefaultLocationMenuSection{
            c.canMakeInUse, c.currentIsDefault, c.hasDefault, "xx", {}, {}, {}}
            .addTo(&menu);
        EXPECT_EQ(texts(menu), c.expected);
        EXPECT_EQ(menu.actions()[c.canMakeInUse ? 1 : 0]->isChecked(), c.currentIsDefault);
    }
}

TEST(DefaultLocationMenuSection, TogglingCurrentLocationOnMakesItDefaultAndOffDoesNothing) {
    int madeCurrent = 0;
    int cleared = 0;
    QMenu menu;
    DefaultLocationMenuSection{
        false, true, true, "xx", {}, [&] { ++madeCurrent; }, [&] { ++cleared; }}
        .addTo(&menu);
    menu.actions()[0]->trigger(); // switches it off
    EXPECT_EQ(madeCurrent + cleared, 0);
    menu.actions()[0]->trigger(); // and on again
    EXPECT_EQ(madeCurrent, 1);
    menu.actions()[1]->trigger();
    EXPECT_EQ(cleared, 1);
}

TEST(RecentsMenuContent, ListsItemsMarksTheOneInUseAndEndsWithManageAndExtras) {
    QString chosen;
    int managed = 0;
    QMenu menu;
    RecentsMenuContent content{{{"a", "Fargo & Moorhead", false, [&] { chosen = "a"; }},
                                {"b", "<b>Home</b>", true, [&] { chosen = "b"; }}},
                               "xx",
                               [&] { ++managed; },
                               [](QMenu* m) { m->addAction("extra"); }};
    content.fill(&menu);
    EXPECT_EQ(texts(menu), QStringList({"Fargo && Moorhead", "<b>Home</b>", "-",
                                        en("recents.manage"), "extra"}));
    EXPECT_TRUE(menu.actions()[0]->icon().isNull());
    EXPECT_FALSE(menu.actions()[1]->icon().isNull());
    menu.actions()[1]->trigger();
    menu.actions()[3]->trigger();
    EXPECT_EQ(chosen, "b");
    EXPECT_EQ(managed, 1);

    RecentsMenuContent{{}, "xx", {}, {}}.fill(&menu); // refilling replaces the old entries
    EXPECT_EQ(texts(menu), QStringList({en("recents.none"), "-", en("recents.manage")}));
    EXPECT_FALSE(menu.actions()[0]->isEnabled());
}

TEST(RefineAlert, RunsOnlyTheChosenActionAndAlwaysReportsTheDismissal) {
    for (const QString button : {"refine", "separately", "cancel"}) {
        QWidget parent;
        QStringList calls;
        QMessageBox* box = RefineAlert::present(
            &parent, "Home", 40.2, "xx", [&] { calls << "refine"; }, [&] { calls << "separately"; },
            [&] { calls << "dismissed"; });
        auto* pushButton = box->findChild<QPushButton*>(button);
        ASSERT_NE(pushButton, nullptr);
        pushButton->click();
        QStringList expected;
        if (button != "cancel")
            expected << button;
        expected << "dismissed";
        EXPECT_EQ(calls, expected);
    }
}

// Open while the language is switched elsewhere, the question is asked again in the new one.
TEST(RefineAlert, FollowsTheAnnouncedLanguageWhileOpen) {
    QWidget parent;
    InterfaceLanguage::announce(QStringLiteral("en"));
    QMessageBox* box = RefineAlert::present(&parent, "Home", 40.2, "en", {}, {});
    EXPECT_EQ(box->informativeText(), RefineAlert::message("Home", 40.2, "en"));
    InterfaceLanguage::announce(QStringLiteral("es"));
    EXPECT_EQ(box->windowTitle(), RefineAlert::title("Home", "es"));
    EXPECT_EQ(box->text(), RefineAlert::title("Home", "es"));
    EXPECT_EQ(box->informativeText(), RefineAlert::message("Home", 40.2, "es"));
    EXPECT_NE(RefineAlert::message("Home", 40.2, "es"), RefineAlert::message("Home", 40.2, "en"));
    for (const char* button : {"refine", "separately", "cancel"})
        EXPECT_EQ(box->findChild<QPushButton*>(button)->text(),
                  uiText(QStringLiteral("refine.") + button, QStringLiteral("es")));
    box->done(0);
    InterfaceLanguage::announce(QStringLiteral("en"));
}

TEST(RefineAlert, WritesTheDistanceInWholeMetresRoundingHalvesUp) {
    EXPECT_TRUE(RefineAlert::message("Home", 99.5, "en").contains("100"));
    EXPECT_FALSE(RefineAlert::message("Home", 99.4, "en").contains("100"));
    EXPECT_TRUE(RefineAlert::message("Home", 12.4, "en").contains("12"));
    EXPECT_FALSE(RefineAlert::message("Home", 12.4, "en").contains("12.4"));
    EXPECT_TRUE(RefineAlert::title("Backyard", "en").contains("Backyard"));
}
