// The keys and the accessible face every window beside the main one shares.
#include "ui/WindowChrome.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The application's keys as a host would give them, for one test.
struct ApplicationKeys {
    QAction quit;
    QAction help;
    ApplicationKeys() {
        quit.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
        help.setShortcuts({QKeySequence::HelpContents});
        WindowChrome::setApplicationActions({&quit, &help});
    }
    ~ApplicationKeys() { WindowChrome::setApplicationActions({}); }
};

void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A set-up window on screen with the keyboard in a field of it.
template <typename Field = QLineEdit> struct WindowWithField {
    QWidget window;
    Field* field = new Field;
    WindowWithField() {
        (new QVBoxLayout(&window))->addWidget(field);
        WindowChrome::setUpSecondaryWindow(&window);
        showActive(window);
        field->setFocus();
    }
};

} // namespace

// A plain widget or a scroll area shown as a window reached the accessibility bus as an
// anonymous "filler"; set up, it is a window named by its title.
TEST(SecondaryWindow, IsReadAsAWindowNamedByItsTitle) {
    QWidget plain;
    plain.setWindowTitle("Eclipse Path");
    QScrollArea scrolling;
    scrolling.setWindowTitle("Corvexa Toolbar Help");
    for (QWidget* window : {static_cast<QWidget*>(&plain), static_cast<QWidget*>(&scrolling)}) {
        WindowChrome::setUpSecondaryWindow(window);
        window->show();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Window);
        EXPECT_EQ(face->text(QAccessible::Name), window->windowTitle());
        EXPECT_TRUE(WindowChrome::isFullScreenDisabled(window));
    }
    QWidget notSetUp;
    notSetUp.show();
    EXPECT_NE(QAccessible::queryAccessibleInterface(&notSetUp)->role(), QAccessible::Window);
}

TEST(SecondaryWindow, EscapeAndCtrlWCloseIt) {
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        WindowWithField w;
        QTest::keySequence(&w.window, keys);
        EXPECT_FALSE(w.window.isVisible()) << keys.toString().toStdString();
    }
}

// Escape taken by a control inside (here, one that ends an edit) does not close the window.
TEST(SecondaryWindow, EscapeThatAControlTakesLeavesItOpen) {
    class EndsEdits : public QLineEdit {
      protected:
        void keyPressEvent(QKeyEvent* event) override {
            if (event->key() == Qt::Key_Escape)
                event->accept();
            else
                QLineEdit::keyPressEvent(event);
        }
    };
    WindowWithField<EndsEdits> w;
    QTest::keyClick(w.field, Qt::Key_Escape);
    EXPECT_TRUE(w.window.isVisible());
}

TEST(SecondaryWindow, AnswersTheApplicationKeysWhereNoMenuOfItsOwnDoes) {
    ApplicationKeys keys;
    QSignalSpy quit(&keys.quit, &QAction::triggered);
    QSignalSpy help(&keys.help, &QAction::triggered);

    QWidget bare;
    WindowChrome::setUpSecondaryWindow(&bare);
    showActive(bare);
    QTest::keyClick(&bare, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(&bare, Qt::Key_F1);
    EXPECT_EQ(quit.count(), 1);
    EXPECT_EQ(help.count(), 1);
    bare.close();

    // A window whose own File menu quits keeps its item; the shared one would make Ctrl+Q
    // ambiguous, and an ambiguous shortcut does nothing at all. Its menu arrives after set-up.
    QWidget withMenu;
    auto* layout = new QVBoxLayout(&withMenu);
    WindowChrome::setUpSecondaryWindow(&withMenu);
    auto* bar = new QMenuBar;
    layout->setMenuBar(bar);
    QAction* ownQuit = bar->addMenu("File")->addAction("Quit");
    ownQuit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    QSignalSpy ownQuits(ownQuit, &QAction::triggered);
    showActive(withMenu);
    QTest::keyClick(&withMenu, Qt::Key_Q, Qt::ControlModifier);
    QTest::keyClick(&withMenu, Qt::Key_F1);
    EXPECT_EQ(ownQuits.count(), 1);
    EXPECT_EQ(quit.count(), 1);
    EXPECT_EQ(help.count(), 2);
}
