/*
 * Fills a menu with remembered places and gives the toolbar a button whose menu is rebuilt just
 * before each opening. The button asks its provider for content, and fill turns that into actions.
 */
#include "ui/RecentsMenu.h"

#include "ui/Symbols.h"
#include "ui/UiStrings.h"

void RecentsMenuContent::fill(QMenu* menu) const {
    menu->clear();
    if (items.isEmpty()) {
        QAction* none = menu->addAction(uiText(QStringLiteral("recents.none"), locale));
        none->setEnabled(false);
    }
    for (const RecentsMenuItem& item : items) {
        // Menu texts treat "&" as a mnemonic mark; a place name is shown as written.
        QString title = item.title;
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = menu->addAction(title);
        if (item.isInUse)
            action->setIcon(Symbols::icon(QStringLiteral("checkmark")));
        // The callback is copied into the connection, because the content may be a temporary that
        // is gone before the user picks an entry.
        QObject::connect(action, &QAction::triggered, menu, [run = item.action] {
            if (run)
                run();
        });
    }
    menu->addSeparator();
    QAction* manageAction = menu->addAction(uiText(QStringLiteral("recents.manage"), locale));
    QObject::connect(manageAction, &QAction::triggered, menu, [run = manage] {
        if (run)
            run();
    });
    // Runs last, so the host's entries land below manage; entries put in the menu before fill are
    // lost to clear.
    if (extra)
        extra(menu);
}

RecentsMenu::RecentsMenu(ContentProvider content, QWidget* parent)
    : QToolButton(parent), content_(std::move(content)) {
    auto* menu = new QMenu(this);
    setMenu(menu);
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setAutoRaise(true);
    setIcon(Symbols::icon(QStringLiteral("clock.arrow.circlepath")));
    // The menu has no entries until this first runs, and the provider must be callable by then.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { content_().fill(menu); });
    setTexts(QString(), std::nullopt);
}

void RecentsMenu::setTexts(const QString& help, const std::optional<QString>& locale) {
    const QString title = uiText(QStringLiteral("recents.title"), locale);
    setText(title);
    setAccessibleName(title);
    setToolTip(help);
}
