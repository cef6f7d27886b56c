#include "ui/LocationBadges.h"

#include "ui/UiStrings.h"

namespace {
void styleAsCaption(QLabel* label) {
    QFont font = label->font();
    font.setPixelSize(10);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setTextFormat(Qt::PlainText);
}
} // namespace

DefaultBadge::DefaultBadge(const std::optional<QString>& locale, QWidget* parent) : QLabel(parent) {
    styleAsCaption(this);
    setLocale(locale);
}

void DefaultBadge::setLocale(const std::optional<QString>& locale) {
    setText(uiText(QStringLiteral("default.badge"), locale));
}

InUseBadge::InUseBadge(const std::optional<QString>& locale, QWidget* parent) : QLabel(parent) {
    styleAsCaption(this);
    setLocale(locale);
}

void InUseBadge::setLocale(const std::optional<QString>& locale) {
    setText(uiText(QStringLiteral("default.inUse"), locale));
}
