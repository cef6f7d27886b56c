#include "ui/ToolbarButtons.h"

#include "ui/Symbols.h"
#include "ui/UiStrings.h"

LocationArrowButton::LocationArrowButton(QObject* parent) : QAction(parent) {
    setIcon(Symbols::icon(QStringLiteral("location")));
}

void LocationArrowButton::setTexts(const QString& title, const QString& help) {
    setText(title);
    setToolTip(help.isEmpty() ? title : help);
}

void LocationArrowButton::setActive(bool active) {
    if (active == active_)
        return;
    active_ = active;
    setIcon(Symbols::icon(active ? QStringLiteral("location.fill") : QStringLiteral("location")));
}

LocationPinButton::LocationPinButton(QObject* parent) : QAction(parent) {
    setIcon(Symbols::icon(QStringLiteral("mappin.and.ellipse")));
}

void LocationPinButton::setTexts(const QString& title, const QString& help) {
    setText(title);
    setToolTip(help.isEmpty() ? title : help);
}

SettingsToolbarButton::SettingsToolbarButton(QObject* parent) : QAction(parent) {
    setIcon(Symbols::icon(QStringLiteral("gearshape")));
    setLocale(std::nullopt);
}

void SettingsToolbarButton::setLocale(const std::optional<QString>& locale) {
    const QString text = uiText(QStringLiteral("toolbar.settings"), locale);
    setText(text);
    setToolTip(text);
}
