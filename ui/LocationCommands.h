#pragma once

#include <QMenu>
#include <functional>
#include <optional>

// What the focused main window offers to the menu bar's Location menu.
struct LocationMenuActions {
    std::function<void()> useCurrentLocation;
    bool isLocating = false;
    std::function<void()> editLocation;
};

// The menu bar's Location menu: use current location, edit location, and the recents submenu.
// It asks for the focused window's actions each time it opens, so the items act on that window
// and are disabled when no window offers them.
class LocationCommands : public QMenu {
    Q_OBJECT
  public:
    using ActionsProvider = std::function<std::optional<LocationMenuActions>()>;
    using RecentsFiller = std::function<void(QMenu*)>;

    LocationCommands(ActionsProvider actions, RecentsFiller recents, QWidget* parent = nullptr);
    // useTitle and editTitle come already localized by the host.
    void setTexts(const QString& useTitle, const QString& editTitle,
                  const std::optional<QString>& locale);
    // Re-reads the focused window's actions (also done whenever the menu opens).
    void refresh();

    QAction* useAction() const { return use_; }
    QAction* editAction() const { return edit_; }
    QMenu* recentsMenu() const { return recents_; }

  private:
    ActionsProvider actions_;
    RecentsFiller fillRecents_;
    QAction* use_;
    QAction* edit_;
    QMenu* recents_;
};
