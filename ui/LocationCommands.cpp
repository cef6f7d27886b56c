#include "ui/LocationCommands.h"

#include "ui/UiStrings.h"

LocationCommands::LocationCommands(ActionsProvider actions, RecentsFiller recents, QWidget* parent)
    : QMenu(parent), actions_(std::move(actions)), fillRecents_(std::move(recents)) {
    use_ = addAction(QString());
    edit_ = addAction(QString());
    addSeparator();
    recents_ = addMenu(QString());
    connect(use_, &QAction::triggered, this, [this] {
        if (auto focused = actions_();
            focused && !focused->isLocating && focused->useCurrentLocation)
            focused->useCurrentLocation();
    });
    connect(edit_, &QAction::triggered, this, [this] {
        if (auto focused = actions_(); focused && focused->editLocation)
            focused->editLocation();
    });
    connect(this, &QMenu::aboutToShow, this, &LocationCommands::refresh);
    connect(recents_, &QMenu::aboutToShow, this, [this] {
        if (fillRecents_)
            fillRecents_(recents_);
    });
    setTexts(QString(), QString(), std::nullopt);
    refresh();
}

void LocationCommands::setTexts(const QString& useTitle, const QString& editTitle,
                                const std::optional<QString>& locale) {
    setTitle(uiText(QStringLiteral("menu.location"), locale));
    use_->setText(useTitle);
    edit_->setText(editTitle);
    recents_->setTitle(uiText(QStringLiteral("recents.title"), locale));
}

void LocationCommands::refresh() {
    const std::optional<LocationMenuActions> focused = actions_ ? actions_() : std::nullopt;
    use_->setEnabled(focused && !focused->isLocating);
    edit_->setEnabled(focused.has_value());
}
