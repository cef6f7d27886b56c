#include "ui/AppearanceMenu.h"

#include "ui/Symbols.h"
#include "ui/UiStrings.h"

AppearanceChoices::AppearanceChoices(QMenu* menu, AppearanceController& controller,
                                     bool withSymbols)
    : QObject(menu), controller_(controller), group_(new QActionGroup(this)) {
    group_->setExclusive(true);
    for (AppearanceSetting setting : Appearance::allCases()) {
        QAction* action = menu->addAction(Appearance::title(setting));
        action->setCheckable(true);
        action->setData(Appearance::rawText(setting));
        if (withSymbols)
            action->setIcon(Symbols::icon(Appearance::symbol(setting)));
        group_->addAction(action);
        actions_.append(action);
        connect(action, &QAction::triggered, this,
                [this, setting] { controller_.setSetting(setting); });
    }
    connect(&controller_, &AppearanceController::settingChanged, this, &AppearanceChoices::sync);
    // Another writer of the store is noticed the next time the menu opens.
    connect(menu, &QMenu::aboutToShow, this, &AppearanceChoices::sync);
    sync();
}

void AppearanceChoices::setLocale(const std::optional<QString>& locale) {
    for (int i = 0; i < actions_.size(); ++i)
        actions_[i]->setText(Appearance::title(Appearance::allCases()[i], locale));
}

QAction* AppearanceChoices::action(AppearanceSetting setting) const {
    return actions_.value(static_cast<int>(Appearance::allCases().indexOf(setting)));
}

void AppearanceChoices::sync() {
    if (QAction* current = action(controller_.setting()))
        current->setChecked(true);
}

AppearanceMenu::AppearanceMenu(AppearanceController& controller, QWidget* parent)
    : QToolButton(parent), controller_(controller) {
    auto* menu = new QMenu(this);
    choices_ = new AppearanceChoices(menu, controller, true);
    setMenu(menu);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setAutoRaise(true);
    connect(&controller_, &AppearanceController::settingChanged, this, &AppearanceMenu::refresh);
    connect(menu, &QMenu::aboutToShow, this, &AppearanceMenu::refresh);
    setLocale(std::nullopt);
}

void AppearanceMenu::setLocale(const std::optional<QString>& locale) {
    locale_ = locale;
    choices_->setLocale(locale);
    refresh();
}

void AppearanceMenu::refresh() {
    const AppearanceSetting current = controller_.setting();
    setIcon(Symbols::icon(Appearance::symbol(current)));
    setText(uiText(QStringLiteral("appearance.title"), locale_));
    setAccessibleName(uiText(QStringLiteral("appearance.title"), locale_));
    setToolTip(uiText(QStringLiteral("appearance.help"), locale_)
                   .arg(Appearance::title(current, locale_)));
}

AppearanceCommands::AppearanceCommands(QMenu* viewMenu, AppearanceController& controller)
    : QObject(viewMenu), picker_(viewMenu->addMenu(QString())) {
    choices_ = new AppearanceChoices(picker_, controller, false);
    viewMenu->addSeparator();
    setLocale(std::nullopt);
}

void AppearanceCommands::setLocale(const std::optional<QString>& locale) {
    picker_->setTitle(uiText(QStringLiteral("appearance.title"), locale));
    choices_->setLocale(locale);
}
