#pragma once

#include <QAction>
#include <QToolBar>
#include <optional>

// The maker's shared toolbar vocabulary. Titles and help texts come in already localized.

// The current-location arrow: filled while a request runs.
class LocationArrowButton : public QAction {
    Q_OBJECT
  public:
    explicit LocationArrowButton(QObject* parent = nullptr);
    // An empty help shows the title as help.
    void setTexts(const QString& title, const QString& help = QString());
    void setActive(bool active);
    bool isActive() const { return active_; }

  private:
    bool active_ = false;
};

class LocationPinButton : public QAction {
    Q_OBJECT
  public:
    explicit LocationPinButton(QObject* parent = nullptr);
    void setTexts(const QString& title, const QString& help = QString());
};

class SettingsToolbarButton : public QAction {
    Q_OBJECT
  public:
    explicit SettingsToolbarButton(QObject* parent = nullptr);
    void setLocale(const std::optional<QString>& locale);
};

// Separates two toolbar groups where the desktop draws groups apart; Linux toolbars need nothing.
namespace ToolbarGroupGap {
inline void addTo(QToolBar*) {}
} // namespace ToolbarGroupGap
