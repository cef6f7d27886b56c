#include "ui/DefaultLocationMenuSection.h"

#include "ui/UiStrings.h"

void DefaultLocationMenuSection::addTo(QMenu* menu) const {
    if (canMakeInUseDefault) {
        QAction* make = menu->addAction(uiText(QStringLiteral("default.makeThis"), locale));
        QObject::connect(make, &QAction::triggered, menu, [action = makeInUseDefault] {
            if (action)
                action();
        });
    }
    QAction* useCurrent = menu->addAction(uiText(QStringLiteral("default.useCurrent"), locale));
    useCurrent->setCheckable(true);
    useCurrent->setChecked(isCurrentLocationDefault);
    // Switching it off does nothing: the current-location default is cleared by "default.clear",
    // and the item shows on again the next time the menu opens.
    QObject::connect(useCurrent, &QAction::toggled, menu,
                     [action = makeCurrentLocationDefault](bool on) {
                         if (on && action)
                             action();
                     });
    if (hasDefault) {
        QAction* clear = menu->addAction(uiText(QStringLiteral("default.clear"), locale));
        QObject::connect(clear, &QAction::triggered, menu, [action = clearDefault] {
            if (action)
                action();
        });
    }
}
