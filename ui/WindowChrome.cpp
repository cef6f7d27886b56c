#include "ui/WindowChrome.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <mutex>

namespace {

const char* const guardName = "WindowChrome.fullScreenGuard";
const char* const secondaryName = "WindowChrome.secondaryWindow";

// Leaves full screen whenever the window enters it. The state is changed on the next turn of the
// event loop: changing it inside the state-change notification confuses some window managers.
class FullScreenGuard : public QObject {
  public:
    explicit FullScreenGuard(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QString::fromLatin1(guardName));
        window->installEventFilter(this);
    }

    void leaveFullScreenSoon() {
        QTimer::singleShot(0, this, [this] {
            if (window_ && window_->isFullScreen())
                window_->setWindowState(window_->windowState() & ~Qt::WindowFullScreen);
        });
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::WindowStateChange &&
            window_->isFullScreen())
            leaveFullScreenSoon();
        return QObject::eventFilter(watched, event);
    }

  private:
    QPointer<QWidget> window_;
};

FullScreenGuard* guardOf(const QWidget* window) {
    return window->findChild<FullScreenGuard*>(QString::fromLatin1(guardName),
                                               Qt::FindDirectChildrenOnly);
}

QList<QPointer<QAction>>& applicationActions() {
    static QList<QPointer<QAction>> actions;
    return actions;
}

bool sharesAKey(const QAction* a, const QAction* b) {
    for (const QKeySequence& key : a->shortcuts()) {
        if (!key.isEmpty() && b->shortcuts().contains(key))
            return true;
    }
    return false;
}

// What makes a window a secondary one: the close keys, the application's keys where the window
// has no action of its own on them, and Escape.
class SecondaryWindow : public QObject {
  public:
    explicit SecondaryWindow(QWidget* window) : QObject(window), window_(window) {
        setObjectName(QString::fromLatin1(secondaryName));
        // A window that closes from the keyboard already (its own File menu, say) keeps its
        // action: two on one key would leave the key dead as ambiguous.
        if (!answers(QKeySequence::keyBindings(QKeySequence::Close))) {
            auto* close = new QAction(window);
            close->setObjectName(QStringLiteral("closeWindowAction"));
            close->setShortcuts(QKeySequence::Close);
            connect(close, &QAction::triggered, window, &QWidget::close);
            window->addAction(close);
        }
        window->installEventFilter(this);
        syncApplicationActions();
    }

    static SecondaryWindow* of(const QWidget* window) {
        return window->findChild<SecondaryWindow*>(QString::fromLatin1(secondaryName),
                                                   Qt::FindDirectChildrenOnly);
    }

    // Gives the window each application action that no action of its own answers; takes back
    // those that now clash (menus can arrive after the window was set up).
    void syncApplicationActions() {
        const QList<QAction*> own = ownActions();
        for (const QPointer<QAction>& shared : applicationActions()) {
            if (!shared)
                continue;
            const bool clashes = std::any_of(own.begin(), own.end(), [&](const QAction* action) {
                return action != shared && sharesAKey(action, shared);
            });
            if (clashes)
                window_->removeAction(shared);
            else if (!window_->actions().contains(shared))
                window_->addAction(shared);
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        if (event->type() == QEvent::Show) {
            syncApplicationActions();
        } else if (event->type() == QEvent::KeyPress && !qobject_cast<QDialog*>(window_)) {
            // Escape that no control inside took closes the window, as it closes a dialog.
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                window_->close();
                return true;
            }
        }
        return false;
    }

  private:
    // The window's actions that are not the application's shared ones, its menus' included.
    QList<QAction*> ownActions() const {
        QList<QAction*> own = window_->findChildren<QAction*>();
        for (QAction* action : window_->actions()) {
            if (!own.contains(action))
                own << action;
        }
        own.removeIf([](const QAction* action) {
            return std::any_of(
                applicationActions().begin(), applicationActions().end(),
                [action](const QPointer<QAction>& shared) { return shared == action; });
        });
        return own;
    }

    bool answers(const QList<QKeySequence>& keys) const {
        for (const QAction* action : ownActions()) {
            for (const QKeySequence& key : keys) {
                if (action->shortcuts().contains(key))
                    return true;
            }
        }
        return false;
    }

    QPointer<QWidget> window_;
};

constexpr const char* readAsWindowProperty = "corvexaReadAsWindow";

void installWindowAccessibleFactory();

QList<QPointer<QWidget>>& secondaryWindows() {
    static QList<QPointer<QWidget>> windows;
    return windows;
}

// A plain widget shown as a window reaches the accessibility bus as an anonymous pane; these are
// windows, named by their titles. Dialogs and main windows say so themselves already.
QAccessibleInterface* secondaryWindowAccessible(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || className != QLatin1String(object->metaObject()->className()) ||
        !widget->isWindow() ||
        (!SecondaryWindow::of(widget) && !widget->property(readAsWindowProperty).toBool()) ||
        qobject_cast<QDialog*>(widget) || qobject_cast<QMainWindow*>(widget))
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

void installWindowAccessibleFactory() {
    static std::once_flag factory;
    std::call_once(factory, [] { QAccessible::installFactory(secondaryWindowAccessible); });
}

} // namespace

namespace WindowChrome {

void disableFullScreen(QWidget* window) {
    if (!window)
        return;
    window = window->window();
    if (window->windowFlags().testFlag(Qt::WindowFullscreenButtonHint)) {
        // Changing the flags of a shown window hides it; show it again as it was.
        const bool wasVisible = window->isVisible();
        window->setWindowFlag(Qt::WindowFullscreenButtonHint, false);
        if (wasVisible)
            window->show();
    }
    FullScreenGuard* guard = guardOf(window);
    if (!guard)
        guard = new FullScreenGuard(window);
    if (window->isFullScreen())
        guard->leaveFullScreenSoon();
}

bool isFullScreenDisabled(const QWidget* window) {
    return window && guardOf(window->window()) != nullptr;
}

void setUpSecondaryWindow(QWidget* window) {
    if (!window || SecondaryWindow::of(window))
        return;
    installWindowAccessibleFactory();
    disableFullScreen(window);
    new SecondaryWindow(window);
    secondaryWindows().removeIf([](const QPointer<QWidget>& w) { return w.isNull(); });
    secondaryWindows() << window;
}

void readAsWindow(QWidget* window) {
    if (!window)
        return;
    installWindowAccessibleFactory();
    window->setProperty(readAsWindowProperty, true);
}

bool isSecondaryWindow(const QWidget* window) {
    return window && SecondaryWindow::of(window) != nullptr;
}

void setApplicationActions(const QList<QAction*>& actions) {
    for (const QPointer<QWidget>& window : secondaryWindows()) {
        for (const QPointer<QAction>& old : applicationActions()) {
            if (window && old)
                window->removeAction(old);
        }
    }
    applicationActions().clear();
    for (QAction* action : actions)
        applicationActions() << action;
    for (const QPointer<QWidget>& window : secondaryWindows()) {
        if (window)
            SecondaryWindow::of(window)->syncApplicationActions();
    }
}

} // namespace WindowChrome
