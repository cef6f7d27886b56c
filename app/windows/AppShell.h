#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class AboutCommand;
class AppearanceController;
class CorvexaViewModel;
class MainWindow;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class SettingsStore;
class SettingsToolbarButton;
class TamberlynHelpCommand;
class ToolbarHelpWindow;

// The application around its windows: the menus every window shares (New Window, Preferences,
// Quit, Help with About), the settings, toolbar help and About windows, the splash on the first
// main window, and the bookkeeping of quitting, however the application ends (Quit, the desktop
// session ending, SIGTERM or SIGINT), so that map windows open at quit come back next time.
class AppShell : public QObject {
    Q_OBJECT
  public:
    AppShell(CorvexaViewModel& viewModel, AppearanceController& appearance, SettingsStore& settings,
             QObject* parent = nullptr);
    ~AppShell() override;

    struct MainWindowOptions {
        // The once-per-version splash; never for screenshots.
        bool showsSplash = true;
    };
    // Adds the Edit and Help menus and the settings toolbar button to the main window and keeps
    // them in the interface language. The window stays owned by the caller.
    void attachMainWindow(MainWindow* window, MainWindowOptions options);
    MainWindow* mainWindow() const;

    // New Window: shows the main window again (it may have been closed) as a new one, and
    // brings it forward.
    void showMainWindow();
    // Opens the settings window, or brings the open one forward.
    void openSettings();
    void openToolbarHelp();
    ToolbarHelpWindow* toolbarHelpWindow() const;
    void showAbout();
    // Marks the map windows as kept for the next launch, then ends the application.
    void quit();

    // Menus for a window that has no menu bar of its own yet (map windows).
    void installMenus(QWidget* window);
    // For the tests: the menus given to a window, by the window's menu bar.
    TamberlynHelpCommand* helpCommand(const QMenuBar* bar) const;
    QAction* preferencesAction(const QMenuBar* bar) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct WindowMenus;
    WindowMenus& addMenus(QMenuBar* bar, bool withFileMenu);
    void retranslate();
    void refreshToolbarHelp();
    void listenForQuitSignals();

    CorvexaViewModel& viewModel_;
    AppearanceController& appearance_;
    SettingsStore& settings_;
    QPointer<MainWindow> mainWindow_;
    QPointer<SettingsToolbarButton> settingsButton_;
    QPointer<ToolbarHelpWindow> toolbarHelp_;
    std::vector<std::unique_ptr<WindowMenus>> menus_;
    // Quit, Preferences and Help for the windows without menus of their own.
    QAction* quitKeys_;
    QAction* preferencesKeys_;
    QAction* helpKeys_;
};
