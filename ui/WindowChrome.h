#pragma once

#include <QList>

class QAction;
class QWidget;

// Window helpers that do not depend on what a window shows.
namespace WindowChrome {

// Keeps a window out of full screen: no full-screen button where the desktop draws one, and a
// request for full screen from the window manager or a shortcut is turned back at once. Safe to
// call again on the same window; the guard is installed once.
void disableFullScreen(QWidget* window);

// Whether disableFullScreen has been applied to this window.
bool isFullScreenDisabled(const QWidget* window);

// Makes a window beside the main one behave as every other does: kept out of full screen, read
// by assistive technology as a window named by its title (never as an anonymous pane), closed by
// Escape and by Ctrl+W, and answering the application's keys (setApplicationActions) unless a
// menu of its own already answers them. Call it when the window is created, before it shows.
void setUpSecondaryWindow(QWidget* window);
bool isSecondaryWindow(const QWidget* window);

// Only the part of the above that assistive technology sees, for a window that is meant to fill
// the screen: read as a window named by its title. Call it before the window shows.
void readAsWindow(QWidget* window);

// The keys every window answers besides closing (quit, preferences, help), as actions the host
// owns. Secondary windows set up before or after get them; a later call replaces the list.
void setApplicationActions(const QList<QAction*>& actions);

} // namespace WindowChrome
