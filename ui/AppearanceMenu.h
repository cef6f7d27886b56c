#pragma once

#include "ui/AppearanceSetting.h"

#include <QActionGroup>
#include <QMenu>
#include <QToolButton>
#include <optional>

// The three appearance choices as exclusive items of a menu, kept in step with the controller.
class AppearanceChoices : public QObject {
    Q_OBJECT
  public:
    AppearanceChoices(QMenu* menu, AppearanceController& controller, bool withSymbols);
    void setLocale(const std::optional<QString>& locale);
    QAction* action(AppearanceSetting setting) const;

  private:
    void sync();

    AppearanceController& controller_;
    QActionGroup* group_;
    QList<QAction*> actions_;
};

// The toolbar's appearance menu: an icon-only button showing the symbol of the current choice.
class AppearanceMenu : public QToolButton {
    Q_OBJECT
  public:
    explicit AppearanceMenu(AppearanceController& controller, QWidget* parent = nullptr);
    void setLocale(const std::optional<QString>& locale);

  private:
    void refresh();

    AppearanceController& controller_;
    AppearanceChoices* choices_;
    std::optional<QString> locale_;
};

// The View menu's appearance picker ("appearance.title" with the three choices), then a divider.
class AppearanceCommands : public QObject {
    Q_OBJECT
  public:
    AppearanceCommands(QMenu* viewMenu, AppearanceController& controller);
    void setLocale(const std::optional<QString>& locale);
    QMenu* picker() const { return picker_; }

  private:
    QMenu* picker_;
    AppearanceChoices* choices_;
};
