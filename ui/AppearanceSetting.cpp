#include "ui/AppearanceSetting.h"

#include "platform/settings/SettingsStore.h"
#include "ui/AppearanceStyle.h"
#include "ui/UiStrings.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QStyle>
#include <QWidget>

namespace Appearance {

const QList<AppearanceSetting>& allCases() {
    static const QList<AppearanceSetting> cases{AppearanceSetting::system, AppearanceSetting::light,
                                                AppearanceSetting::dark};
    return cases;
}

QString rawText(AppearanceSetting setting) {
    switch (setting) {
    case AppearanceSetting::light:
        return QStringLiteral("light");
    case AppearanceSetting::dark:
        return QStringLiteral("dark");
    case AppearanceSetting::system:
        break;
    }
    return QStringLiteral("system");
}

AppearanceSetting fromRawText(const std::optional<QString>& text) {
    for (AppearanceSetting setting : allCases()) {
        if (text && *text == rawText(setting))
            return setting;
    }
    return AppearanceSetting::system;
}

QString title(AppearanceSetting setting, const std::optional<QString>& locale) {
    return uiText(QStringLiteral("appearance.") + rawText(setting), locale);
}

QString symbol(AppearanceSetting setting) {
    switch (setting) {
    case AppearanceSetting::light:
        return QStringLiteral("sun.max.fill");
    case AppearanceSetting::dark:
        return QStringLiteral("moon.fill");
    case AppearanceSetting::system:
        break;
    }
    return QStringLiteral("circle.lefthalf.filled");
}

QPalette lightPalette() {
    QPalette palette;
    const QColor window(0xec, 0xec, 0xec);
    const QColor text(0x1d, 0x1d, 0x1f);
    const QColor disabledText(0x9a, 0x9a, 0x9e);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xf4, 0xf5, 0xf5));
    palette.setColor(QPalette::ToolTipBase, QColor(0xfb, 0xfb, 0xfb));
    palette.setColor(QPalette::ToolTipText, text);
    // Secondary text: dark enough for 4.5:1 on every light background, outdoors too.
    palette.setColor(QPalette::PlaceholderText, QColor(0x68, 0x68, 0x6d));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0xfa, 0xfa, 0xfa));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Midlight, QColor(0xe3, 0xe3, 0xe3));
    palette.setColor(QPalette::Mid, QColor(0xb8, 0xb8, 0xb8));
    palette.setColor(QPalette::Dark, QColor(0x9f, 0x9f, 0x9f));
    palette.setColor(QPalette::Shadow, QColor(0x76, 0x76, 0x76));
    palette.setColor(QPalette::Highlight, QColor(0x00, 0x6e, 0xe6));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x00, 0x68, 0xda));
    palette.setColor(QPalette::LinkVisited, QColor(0x80, 0x40, 0xc0));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

QPalette darkPalette() {
    QPalette palette;
    const QColor window(0x2a, 0x2a, 0x2c);
    const QColor text(0xf2, 0xf2, 0xf7);
    const QColor disabledText(0x76, 0x76, 0x7c);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x20));
    palette.setColor(QPalette::AlternateBase, QColor(0x32, 0x32, 0x35));
    palette.setColor(QPalette::ToolTipBase, QColor(0x3a, 0x3a, 0x3c));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x98, 0x98, 0x9d));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x48, 0x48, 0x4b));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Light, QColor(0x5a, 0x5a, 0x5e));
    palette.setColor(QPalette::Midlight, QColor(0x48, 0x48, 0x4b));
    palette.setColor(QPalette::Mid, QColor(0x3a, 0x3a, 0x3c));
    palette.setColor(QPalette::Dark, QColor(0x1c, 0x1c, 0x1e));
    palette.setColor(QPalette::Shadow, QColor(0x0a, 0x0a, 0x0a));
    palette.setColor(QPalette::Highlight, QColor(0x00, 0x70, 0xe0));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x41, 0x9c, 0xff));
    palette.setColor(QPalette::LinkVisited, QColor(0xbf, 0x8a, 0xff));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

} // namespace Appearance

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString portalInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString schemeGroup = QStringLiteral("org.freedesktop.appearance");
const QString schemeKey = QStringLiteral("color-scheme");

// The portal answers a variant, sometimes wrapped in a second variant; 1 means "prefer dark".
bool prefersDark(QVariant value) {
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        QDBusVariant inner;
        value.value<QDBusArgument>() >> inner;
        value = inner.variant();
    }
    return value.toUInt() == 1;
}
} // namespace

AppearanceController& AppearanceController::shared() {
    static auto* controller = new AppearanceController(SettingsStore::standard(), qApp);
    return *controller;
}

AppearanceController::AppearanceController(SettingsStore& store, QObject* parent)
    : QObject(parent), store_(store) {}

AppearanceSetting AppearanceController::setting() const {
    return Appearance::fromRawText(store_.string(Appearance::storageKey));
}

void AppearanceController::setSetting(AppearanceSetting setting) {
    const bool changed = setting != this->setting();
    store_.setString(Appearance::storageKey, Appearance::rawText(setting));
    apply();
    if (changed)
        emit settingChanged(setting);
}

void AppearanceController::apply() {
    if (setting() == AppearanceSetting::system)
        readDesktopPreference();
    applyPalette();
}

void AppearanceController::setDesktopPrefersDark(bool dark) {
    desktopPrefersDark_ = dark;
    applyPalette();
}

void AppearanceController::applyPalette() {
    bool dark = false;
    switch (setting()) {
    case AppearanceSetting::system:
        dark = desktopPrefersDark_;
        break;
    case AppearanceSetting::light:
        dark = false;
        break;
    case AppearanceSetting::dark:
        dark = true;
        break;
    }
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    if (!qobject_cast<AppearanceStyle*>(QApplication::style()))
        QApplication::setStyle(new AppearanceStyle);
    if (applied_ && dark == dark_)
        return;
    applied_ = true;
    dark_ = dark;
    const QPalette before = QApplication::palette();
    const QPalette after = dark ? Appearance::darkPalette() : Appearance::lightPalette();
    QApplication::setPalette(after);
    carryThemeColours(before, after);
    emit paletteChanged(dark);
}

// A widget that sets a colour of its own palette to the theme's colour for that role (to restore
// it after showing something else, say) fixes that colour: Qt no longer hands it the next
// theme's. Such copies are carried over to the new theme, so nothing keeps the old theme's text
// on the new theme's buttons. Colours of the widget's own choosing stay as they are.
void AppearanceController::carryThemeColours(const QPalette& before, const QPalette& after) {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!widget->testAttribute(Qt::WA_SetPalette))
            continue;
        QPalette palette = widget->palette();
        bool carried = false;
        for (int group = 0; group < QPalette::NColorGroups; ++group) {
            const auto colorGroup = static_cast<QPalette::ColorGroup>(group);
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto colorRole = static_cast<QPalette::ColorRole>(role);
                if (!palette.isBrushSet(colorGroup, colorRole) ||
                    palette.color(colorGroup, colorRole) != before.color(colorGroup, colorRole) ||
                    before.color(colorGroup, colorRole) == after.color(colorGroup, colorRole))
                    continue;
                palette.setColor(colorGroup, colorRole, after.color(colorGroup, colorRole));
                carried = true;
            }
        }
        if (carried)
            widget->setPalette(palette);
    }
}

// Asked without waiting: the window shows in light at once and turns dark when the portal says so.
void AppearanceController::readDesktopPreference() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    if (!listeningToPortal_) {
        listeningToPortal_ = bus.connect(portalService, portalPath, portalInterface,
                                         QStringLiteral("SettingChanged"), this,
                                         SLOT(portalSettingChanged(QString, QString, QVariant)));
    }
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, portalInterface,
                                                       QStringLiteral("Read"));
    call << schemeGroup << schemeKey;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        QDBusPendingReply<QVariant> reply = *w;
        w->deleteLater();
        if (reply.isError())
            return;
        setDesktopPrefersDark(prefersDark(reply.value()));
    });
}

void AppearanceController::portalSettingChanged(const QString& group, const QString& key,
                                                const QVariant& value) {
    if (group == schemeGroup && key == schemeKey)
        setDesktopPrefersDark(prefersDark(value));
}
