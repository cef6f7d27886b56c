#include "ui/RecentsList.h"
#include "ui/CurrentLocationRow.h"
#include "ui/SecondaryText.h"
#include "ui/UiStrings.h"

#include "platform/settings/ValueSettingsStore.h"
#include "tests/ui/QtPrinting.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {
QString en(const char* key) {
    return uiText(QString::fromUtf8(key), QStringLiteral("en"));
}

const QList<RecentsRow> threeRows{
    {"a", "Alpha", "1° N, 2° E, 3 m", true, false},
    {"b", "Bravo", "4° N, 5° E, 6 m", false, true},
    {"c", "Charlie", "7° N, 8° E, 9 m", false, false},
};

// A list with every action recording what it was asked to do.
struct Fixture {
    MemorySettingsStore settings;
    QStringList calls;
    std::unique_ptr<RecentsList> list;

    explicit Fixture(bool withLeading = true, bool withOptional = true) {
        SettingsStore::setStandard(&settings);
        RecentsList::Actions actions;
        auto record = [this](const char* name) {
            return
                [this, name](const QString& id) { calls << QStringLiteral("%1 %2").arg(name, id); };
        };
        if (withOptional) {
            actions.add = [this] { calls << QStringLiteral("add"); };
            actions.edit = record("edit");
            actions.makeDefault = record("makeDefault");
        }
        actions.use = record("use");
        actions.remove = record("remove");
        actions.clearAll = [this] { calls << QStringLiteral("clearAll"); };
        QWidget* leading = withLeading ? new QLabel(QStringLiteral("leading")) : nullptr;
        list = std::make_unique<RecentsList>(RecentsPrimaryAction::use,
                                             RecentsSubtitleStyle::coordinates, actions, leading);
        list->setLocale(QStringLiteral("en"));
        list->setClearMessage(QStringLiteral("All gone?"));
        list->resize(420, 320);
    }
    ~Fixture() {
        list.reset();
        SettingsStore::setStandard(nullptr);
    }

    QStringList menuTexts(const QString& id) {
        QStringList texts;
        for (QAction* action : list->contextActions(id))
            texts << (action ? action->text() : QStringLiteral("-"));
        return texts;
    }
    QAction* menuAction(const QString& id, const QString& text) {
        for (QAction* action : list->contextActions(id)) {
            if (action && action->text() == text)
                return action;
        }
        return nullptr;
    }
    void key(int key) {
        list->listView()->setFocus();
        QTest::keyClick(list->listView(), Qt::Key(key));
    }
};
} // namespace

TEST(RecentsList, EmptyStateOnlyWithoutRowsAndWithoutALeadingRow) {
    Fixture bare(false);
    bare.list->show();
    EXPECT_TRUE(bare.list->showsEmptyState());
    EXPECT_FALSE(bare.list->clearAction()->isEnabled());

    Fixture leading(true);
    leading.list->show();
    EXPECT_FALSE(leading.list->showsEmptyState());
    EXPECT_TRUE(leading.list->hintLabel()->isVisible());
    EXPECT_EQ(leading.list->hintLabel()->text(), en("recents.empty.hint"));
    EXPECT_FALSE(leading.list->clearAction()->isEnabled()) << "a leading row is not an entry";

    leading.list->setRows(threeRows);
    EXPECT_FALSE(leading.list->hintLabel()->isVisible());
    EXPECT_TRUE(leading.list->clearAction()->isEnabled());
    EXPECT_EQ(leading.list->window()->windowTitle(), en("recents.title"));
}

TEST(RecentsList, ToolbarFollowsTheActionsGivenAndTheSelection) {
    Fixture minimal(true, false);
    EXPECT_EQ(minimal.list->addAction(), nullptr);
    EXPECT_EQ(minimal.list->editAction(), nullptr);
    EXPECT_EQ(minimal.list->toolbar()->actions().size(), 2);

    Fixture f;
    f.list->setRows(threeRows);
    QStringList labels;
    for (QAction* action : f.list->toolbar()->actions())
        labels << action->text();
    EXPECT_EQ(labels, (QStringList{en("recents.add.title"), en("recents.menu.edit"),
                                   en("recents.remove.title"), en("recents.clear.title")}));
    for (QAction* action : f.list->toolbar()->actions())
        EXPECT_TRUE(f.list->toolbar()->widgetForAction(action)->focusPolicy() & Qt::TabFocus)
            << "reachable with Tab: " << action->text().toStdString();
    EXPECT_FALSE(f.list->removeAction()->isEnabled());
    EXPECT_FALSE(f.list->editAction()->isEnabled());

    f.list->addAction()->trigger();
    f.list->setSelection(QStringLiteral("b"));
    EXPECT_TRUE(f.list->removeAction()->isEnabled());
    f.list->editAction()->trigger();
    f.list->removeAction()->trigger();
    EXPECT_EQ(f.calls, (QStringList{"add", "edit b", "remove b"}));
    EXPECT_EQ(f.list->selection(), std::nullopt);
    EXPECT_FALSE(f.list->removeAction()->isEnabled());
}

TEST(RecentsList, ContextMenuHoldsEveryRowActionInOrder) {
    Fixture f;
    f.list->setRows(threeRows);
    EXPECT_EQ(f.menuTexts("a"),
              (QStringList{en("recents.menu.use"), en("recents.menu.edit"), en("default.makeRow"),
                           "-", en("recents.remove.title")}));
    EXPECT_EQ(f.menuTexts("b"), (QStringList{en("recents.menu.use"), en("recents.menu.edit"), "-",
                                             en("recents.remove.title")}))
        << "the default row offers no make-default item";
    f.menuAction("c", en("recents.menu.use"))->trigger();
    f.menuAction("c", en("default.makeRow"))->trigger();
    f.menuAction("c", en("recents.menu.edit"))->trigger();
    f.menuAction("c", en("recents.remove.title"))->trigger();
    EXPECT_EQ(f.calls, (QStringList{"use c", "makeDefault c", "edit c", "remove c"}));

    Fixture minimal(true, false);
    minimal.list->setRows(threeRows);
    EXPECT_EQ(minimal.menuTexts("a"),
              (QStringList{en("recents.menu.use"), "-", en("recents.remove.title")}));
}

TEST(RecentsList, KeyboardUsesRemovesAndEditsTheSelectedRow) {
    Fixture f;
    f.list->setRows(threeRows);
    f.list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.list.get()));
    f.key(Qt::Key_Delete);
    EXPECT_TRUE(f.calls.isEmpty()) << "no selection, nothing removed";

    f.list->listView()->setFocus();
    f.list->listView()->setCurrentIndex(f.list->model()->index(0));
    QTest::keyClick(f.list->listView(), Qt::Key_Down);
    EXPECT_EQ(f.list->selection(), QStringLiteral("b"));
    f.key(Qt::Key_Return);
    f.key(Qt::Key_F2);
    f.key(Qt::Key_Backspace);
    EXPECT_EQ(f.calls, (QStringList{"use b", "edit b", "remove b"}));
    EXPECT_EQ(f.list->selection(), std::nullopt);

    f.list->setSelection(QStringLiteral("c"));
    f.key(Qt::Key_Delete);
    EXPECT_EQ(f.calls.last(), "remove c");
}

TEST(RecentsList, MenuKeyOpensTheSelectedRowsContextMenu) {
    Fixture f;
    f.list->setRows(threeRows);
    f.list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.list.get()));
    f.list->setSelection(QStringLiteral("c"));
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                            f.list->listView()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(f.list->listView(), &event);
    auto* menu = f.list->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->actions().first()->trigger();
    EXPECT_EQ(f.calls, QStringList{"use c"});
    menu->close();
}

TEST(RecentsList, RowButtonsAndDoubleClickActOnTheirRow) {
    Fixture f;
    f.list->setRows(threeRows);
    f.list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.list.get()));
    QWidget* viewport = f.list->listView()->viewport();
    auto click = [&](const QString& id, RecentsList::RowButton button) {
        const QRect rect = f.list->rowButtonRect(id, button);
        ASSERT_TRUE(rect.isValid());
        QTest::mouseClick(viewport, Qt::LeftButton, {}, rect.center());
    };
    click("a", RecentsList::RowButton::primary);
    click("b", RecentsList::RowButton::edit);
    click("c", RecentsList::RowButton::remove);
    const QRect row = f.list->listView()->visualRect(f.list->model()->index(1));
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, row.topLeft() + QPoint(20, 10));
    EXPECT_EQ(f.calls, (QStringList{"use a", "edit b", "remove c", "use b"}));
}

TEST(RecentsList, RemovingAnotherRowKeepsTheSelectionAndAStaleOneIsHandedBack) {
    Fixture f;
    f.list->setRows(threeRows);
    f.list->setSelection(QStringLiteral("a"));
    f.list->removeRow(QStringLiteral("c"));
    EXPECT_EQ(f.list->selection(), QStringLiteral("a"));

    // The host drops "a" on its own: the selection stays until the user acts on it.
    f.list->setRows({threeRows[1], threeRows[2]});
    EXPECT_EQ(f.list->selection(), QStringLiteral("a"));
    EXPECT_TRUE(f.list->removeAction()->isEnabled());
    f.list->removeAction()->trigger();
    EXPECT_EQ(f.calls, (QStringList{"remove c", "remove a"}));
    EXPECT_EQ(f.list->selection(), std::nullopt);

    // The selection survives new rows that still hold it.
    f.list->setSelection(QStringLiteral("c"));
    f.list->setRows({threeRows[2], threeRows[1]});
    EXPECT_EQ(f.list->selection(), QStringLiteral("c"));
    EXPECT_EQ(f.list->listView()->currentIndex().row(), 0);
}

TEST(RecentsList, ClearAllAsksFirstAndCancelKeepsEverything) {
    for (const bool confirm : {false, true}) {
        Fixture f;
        f.list->setRows(threeRows);
        f.list->show();
        f.list->setSelection(QStringLiteral("a"));
        f.list->clearAction()->trigger();
        QMessageBox* box = f.list->clearConfirmation();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), en("recents.clear.dialog"));
        EXPECT_EQ(box->informativeText(), "All gone?");
        EXPECT_EQ(box->defaultButton()->objectName(), "clearCancel");
        EXPECT_TRUE(f.calls.isEmpty()) << "nothing happens before the answer";
        box->findChild<QPushButton*>(confirm ? "clearConfirm" : "clearCancel")->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(f.calls, confirm ? QStringList{"clearAll"} : QStringList{});
        EXPECT_EQ(f.list->selection(),
                  confirm ? std::nullopt : std::optional<QString>(QStringLiteral("a")));
    }
}

TEST(RecentsList, RowsReadAsTheirWholeTextAndLongNamesStayOnOneLine) {
    Fixture f;
    const QString longName = QString(1000, QLatin1Char('W'));
    f.list->setRows({{"x", longName, "1° N, 2° E, 3 m", true, true},
                     {"y", "Two\nlines\r\nhere", "4° N, 5° E, 6 m", false, false}});
    f.list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.list.get()));
    RecentsListModel* model = f.list->model();
    EXPECT_EQ(model->index(0).data(Qt::AccessibleTextRole).toString(),
              longName + ", 1° N, 2° E, 3 m, " + en("default.inUse") + ", " + en("default.badge"));
    EXPECT_EQ(model->index(1).data(Qt::DisplayRole).toString(), "Two lines  here");

    // Rows keep one height whatever the name, and the badges and buttons keep their place.
    QListView* view = f.list->listView();
    const int height = view->visualRect(model->index(0)).height();
    EXPECT_EQ(view->visualRect(model->index(1)).height(), height);
    EXPECT_LT(height, 80);
    EXPECT_TRUE(view->viewport()->rect().contains(
        f.list->rowButtonRect("x", RecentsList::RowButton::remove)));

    // The screen reader sees the same text on the list's items.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(list, nullptr);
    QStringList names;
    for (int i = 0; i < list->childCount(); ++i)
        names << list->child(i)->text(QAccessible::Name);
    EXPECT_TRUE(names.contains(model->index(1).data(Qt::AccessibleTextRole).toString()))
        << names.join(" | ").toStdString();
}

TEST(RecentsList, FollowsALanguageChange) {
    Fixture f;
    f.list->setRows(threeRows);
    const QString es = QStringLiteral("es");
    f.list->setLocale(es);
    EXPECT_EQ(f.list->clearAction()->text(), uiText("recents.clear.title", es));
    EXPECT_NE(uiText("recents.clear.title", es), en("recents.clear.title"));
    EXPECT_EQ(f.list->window()->windowTitle(), uiText("recents.title", es));
    EXPECT_TRUE(f.list->model()
                    ->index(0)
                    .data(Qt::AccessibleTextRole)
                    .toString()
                    .endsWith(uiText("default.inUse", es)));
    EXPECT_EQ(f.list->contextActions("c").first()->text(), uiText("recents.menu.use", es));
}

// The clear-all question, open while the language is switched, is asked again in the new
// language: title, message and both answers (the message used to replace the title).
TEST(RecentsList, AnOpenClearAllQuestionFollowsALanguageChange) {
    Fixture f;
    f.list->setRows(threeRows);
    f.list->show();
    f.list->clearAction()->trigger();
    QMessageBox* box = f.list->clearConfirmation();
    ASSERT_NE(box, nullptr);
    const QString es = QStringLiteral("es");
    f.list->setLocale(es);
    f.list->setClearMessage(QStringLiteral("¿Todo fuera?"));
    EXPECT_EQ(box->text(), uiText("recents.clear.dialog", es));
    EXPECT_EQ(box->windowTitle(), uiText("recents.clear.dialog", es));
    EXPECT_EQ(box->informativeText(), QStringLiteral("¿Todo fuera?"));
    EXPECT_EQ(box->findChild<QPushButton*>("clearConfirm")->text(),
              uiText("recents.clear.title", es));
    EXPECT_EQ(box->findChild<QPushButton*>("clearCancel")->text(),
              uiText("recents.clear.cancel", es));
    EXPECT_NE(uiText("recents.clear.cancel", es), en("recents.clear.cancel"));
    box->done(0);
}

TEST(RecentsWording, TextsAndSymbolFollowThePrimaryAction) {
    const RecentsWording use{RecentsPrimaryAction::use, QStringLiteral("en")};
    const RecentsWording open{RecentsPrimaryAction::openInNewWindow, QStringLiteral("en")};
    EXPECT_EQ(use.menuTitle(), en("recents.menu.use"));
    EXPECT_EQ(use.rowHelp(), en("recents.row.use.help"));
    EXPECT_EQ(use.symbol(), "checkmark.circle");
    EXPECT_EQ(open.menuTitle(), en("recents.menu.openNew"));
    EXPECT_EQ(open.rowHelp(), en("recents.row.openNew.help"));
    EXPECT_EQ(open.symbol(), "macwindow.badge.plus");
}

TEST(CurrentLocationRow, OffersMakeDefaultOnlyWhileItIsNotTheDefault) {
    int made = 0;
    CurrentLocationRow row([&] { ++made; });
    row.setLocale(QStringLiteral("en"));
    row.setState(false, false);
    row.show();
    EXPECT_TRUE(row.makeDefaultButton()->isVisible());
    ASSERT_EQ(row.contextActions().size(), 1);
    EXPECT_EQ(row.contextActions().first()->text(), en("default.makeRow"));
    row.makeDefaultButton()->click();
    row.setFocus();
    QTest::keyClick(&row, Qt::Key_Return);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(row.accessibleName(),
              en("currentLocation.title") + ", " + en("currentLocation.subtitle"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&row);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Grouping);
    EXPECT_EQ(accessible->text(QAccessible::Name), row.accessibleName());

    row.setState(false, true);
    EXPECT_FALSE(row.makeDefaultButton()->isVisible());
    EXPECT_TRUE(row.contextActions().isEmpty());
    QTest::keyClick(&row, Qt::Key_Return);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(row.accessibleName().endsWith(", " + en("default.badge")));
}

TEST(SecondaryText, KeepsAContrastOfAtLeastFourAndAHalfInLightAndDark) {
    for (const auto& [text, base] :
         {std::pair{QColor(0x1d, 0x1d, 0x1f), QColor(Qt::white)},
          std::pair{QColor(0xf2, 0xf2, 0xf7), QColor(0x1e, 0x1e, 0x20)}}) {
        QPalette palette;
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::Base, base);
        const QColor secondary = secondaryTextColor(palette);
        EXPECT_GE(contrastRatio(secondary, base), 4.5) << secondary.name().toStdString();
        EXPECT_NE(secondary, text) << "softer than the main text where the contrast allows";
    }
}
