#include "ui/WindowSetup.h"

#include "platform/settings/SettingsStore.h"
#include "ui/WindowChrome.h"
#include "ui/WindowFrameAutosave.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
WindowFrameAutosave* autosaveOf(const QWidget* window) {
    return window->findChild<WindowFrameAutosave*>(QString(), Qt::FindDirectChildrenOnly);
}
} // namespace

WindowSetup::WindowSetup(QWidget* view, const QString& autosaveName, SettingsStore& store,
                         const QSize& minimumSize)
    : QObject(view), view_(view), autosaveName_(autosaveName), store_(store) {
    if (view && minimumSize.isValid())
        view->setMinimumSize(minimumSize);
    // A window that was not on screen yet when the deferred step ran is configured as it shows.
    if (view)
        view->installEventFilter(this);
    update();
}

bool WindowSetup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::Show)
        configure();
    return QObject::eventFilter(watched, event);
}

WindowSetup::WindowSetup(QWidget* view, const QString& autosaveName, const QSize& minimumSize)
    : WindowSetup(view, autosaveName, SettingsStore::standard(), minimumSize) {}

void WindowSetup::update() {
    QTimer::singleShot(0, this, [this] { configure(); });
}

QString WindowSetup::autosaveName(const QWidget* window) {
    if (!window)
        return QString();
    const WindowFrameAutosave* autosave = autosaveOf(window->window());
    return autosave ? autosave->key() : QString();
}

void WindowSetup::configure() {
    // Nothing to configure for a view that is gone or in no window. A view without a parent
    // looks like a window of its own to Qt; it is one only once it has been on screen (a
    // content view taken out of its window never has).
    if (!view_)
        return;
    QWidget* window = view_->window();
    if (!window->windowHandle())
        return;
    WindowChrome::disableFullScreen(window);
    if (autosaveName(window) == autosaveName_)
        return;
    delete autosaveOf(window);
    if (autosaveName_.isEmpty())
        return;
    auto* autosave = new WindowFrameAutosave(window, store_, autosaveName_);
    autosave->restoreThenTrack();
}
