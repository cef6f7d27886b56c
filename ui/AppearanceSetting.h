#pragma once

#include <QList>
#include <QObject>
#include <QPalette>
#include <QString>
#include <optional>

class SettingsStore;

// The user's choice between the desktop's appearance and a forced light or dark one. One value
// for the whole application, kept in the settings store under "appearance" as the raw text.
enum class AppearanceSetting { system, light, dark };

namespace Appearance {

inline const QString storageKey = QStringLiteral("appearance");

// In menu order.
const QList<AppearanceSetting>& allCases();
QString rawText(AppearanceSetting setting);
// A missing text, or one that is not exactly a raw text, reads as system.
AppearanceSetting fromRawText(const std::optional<QString>& text);
QString title(AppearanceSetting setting, const std::optional<QString>& locale = std::nullopt);
QString symbol(AppearanceSetting setting);

// The palettes we give the application's style (AppearanceStyle) for each forced appearance.
QPalette lightPalette();
QPalette darkPalette();

} // namespace Appearance

// Applies the stored appearance to the whole application and tells every menu that shows it when
// it changes, wherever the change was made. For system, it follows the desktop's colour-scheme
// preference as the XDG desktop portal publishes it, and light where nothing can be read.
class AppearanceController : public QObject {
    Q_OBJECT
  public:
    // The process-wide controller over the standard settings store, created on first use.
    static AppearanceController& shared();

    explicit AppearanceController(SettingsStore& store, QObject* parent = nullptr);

    AppearanceSetting setting() const;
    // Stores the choice and applies it at once.
    void setSetting(AppearanceSetting setting);
    // Re-reads the store and applies what it holds (at start-up, and after others wrote it).
    void apply();
    // True when the palette in force is the dark one.
    bool isDark() const { return dark_; }
    // What the desktop prefers, as last read: true for dark.
    void setDesktopPrefersDark(bool dark);

  signals:
    void settingChanged(AppearanceSetting setting);
    void paletteChanged(bool dark);

  private slots:
    void portalSettingChanged(const QString& group, const QString& key, const QVariant& value);

  private:
    void readDesktopPreference();
    void applyPalette();
    static void carryThemeColours(const QPalette& before, const QPalette& after);

    SettingsStore& store_;
    bool desktopPrefersDark_ = false;
    bool dark_ = false;
    bool applied_ = false;
    bool listeningToPortal_ = false;
};
