#pragma once

#include "app/location/ManualLocation.h"
#include "app/windows/ContentLayout.h"
#include "app/windows/FieldDisplay.h"
#include "core/location/DeviceLocationStatus.h"
#include "platform/awake/SleepInhibitor.h"
#include "ui/LocationCommands.h"
#include "ui/RecentsMenu.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>
#include <optional>

class AppearanceCommands;
class AppearanceController;
class AppearanceMenu;
class ClockStatusLine;
class CorvexaViewModel;
class CountdownRowsView;
class CurrentLocationFinder;
class EclipsePathWindow;
class EclipseSelectionView;
class EclipseSummaryView;
class FieldWarningLines;
class HeaderView;
class LocationArrowButton;
class LocationPinButton;
class MapButtonsRow;
class MapPrefetchScheduler;
class PhaseStatusLine;
class QBoxLayout;
class QFrame;
class QLabel;
class QVBoxLayout;
class RecentsMenu;
class SettingsStore;
class ShrinkingLabel;
struct EclipseElements;

// The main window: for the selected eclipse and the in-use place, everything an observer needs
// at a glance, scaled as a whole to the window and arranged in one column below 820 points of
// width, two columns from there on. Above the countdown rows a line says what the eclipse is
// doing now; under them, what would spoil the day (silent warnings, a screen that may blank).
// Every text, messages already shown included, is written again when the language changes.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    struct Dependencies {
        CorvexaViewModel& viewModel;
        AppearanceController& appearance;
        SettingsStore& settings;
        // The window's device-location finder; one over the configured source when null.
        std::unique_ptr<CurrentLocationFinder> finder;
        // Opens the recents window; nothing when absent.
        std::function<void()> manageRecents;
        // What keeps the screen on around the eclipse; one over the process's buses when null.
        std::unique_ptr<SleepInhibitor> inhibitor = nullptr;
        // False for a window that is only pictured: it asks nothing of the desktop.
        bool keepsScreenOn = true;
    };

    // The smallest content the window allows: it fits a 1366 × 768 screen under a title bar
    // and a panel.
    static constexpr QSize minimumContentSize{500, 600};

    explicit MainWindow(Dependencies dependencies, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The actions the Location menu applies to this window.
    LocationMenuActions locationMenuActions();
    void useCurrentLocation();
    void editLocation();
    // Asks the device for its position once per process when that is the default location.
    void runLaunchLocationTask();
    // Shows the window again if it was closed or minimised, raises it and gives it the focus.
    void bringToFront();
    // New Window: the window comes back as a new one would, without the messages of before.
    void openAsNewWindow();
    // View ▸ Field Display: the full-screen view for the day (kept while it is open).
    FieldDisplay* openFieldDisplay();
    FieldDisplay* fieldDisplay() const { return fieldDisplay_; }
    // For the screenshot option and tests: true once the fit scale has settled.
    bool hasSettled() const { return settled_; }
    double fitScale() const { return scale_; }
    bool isWideArrangement() const { return wide_; }

    // Widgets the checks look at.
    EclipseSummaryView* summaryView() const { return summary_; }
    CountdownRowsView* rowsView() const { return rows_; }
    PhaseStatusLine* phaseStatusLine() const { return statusLine_; }
    FieldWarningLines* fieldWarnings() const { return fieldWarnings_; }
    ClockStatusLine* clockStatusLine() const { return clockStatus_; }
    EclipseSelectionView* picker() const { return picker_; }
    MapButtonsRow* mapButtons() const { return mapButtons_; }
    QLabel* accuracyNoteLabel() const { return note_; }
    QString locationErrorText() const;
    QString launchStatusText() const;
    QString eclipseTitleText() const;
    bool isLocating() const { return isLocating_; }

    // The process-wide flag of the launch-location task (tests reset it).
    static void resetLaunchLocationFlag();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // Building (MainWindow.cpp, MainWindowMenus.cpp).
    void buildContent();
    void buildToolbar();
    void buildMenus();
    RecentsMenuContent recentsContent();
    void addDefaultLocationItems(QMenu* menu);

    // Content (MainWindow.cpp).
    void retranslate();
    void refresh();
    void refreshNearestCentralNote(const EclipseElements& eclipse, const QString& loc);
    void refreshRows();
    void refreshLocation();
    void refreshPicker();
    void updatePrefetch();
    void openEclipsePath();
    void askToRefine(const RefineRequest& request);
    void setLaunchStatus(std::optional<DeviceLocationStatus> status);
    void updateBackground();
    QString locale() const;
    QString text(const char* key) const;

    // Fit and arrangement (MainWindowLayout.cpp).
    void scheduleSettle();
    void settle();
    void arrange(bool wide);
    void applyScale(double scale);
    ContentLayout::Measurements measure() const;

    CorvexaViewModel& viewModel_;
    AppearanceController& appearance_;
    SettingsStore& settings_;
    std::unique_ptr<CurrentLocationFinder> finder_;
    std::function<void()> manageRecents_;
    SleepInhibitor* sleepInhibitor_;
    MapPrefetchScheduler* prefetch_;

    // View state: the start values are those of a new window (openAsNewWindow).
    bool isLocating_ = false;
    // The key of the last device-location error, written in the current language when shown.
    std::optional<QString> locationErrorKey_;
    std::optional<DeviceLocationStatus> launchStatus_;
    QPointer<QWidget> refineQuestion_;

    // Content.
    QWidget* content_ = nullptr;
    QBoxLayout* arrangement_ = nullptr;
    QWidget* sections_ = nullptr;
    QVBoxLayout* sectionsLayout_ = nullptr;
    QFrame* columnDivider_ = nullptr;
    HeaderView* header_ = nullptr;
    EclipseSelectionView* picker_ = nullptr;
    QWidget* eclipseBlock_ = nullptr;
    QLabel* simulatedBanner_ = nullptr;
    QLabel* eclipseTitle_ = nullptr;
    QLabel* sarosLine_ = nullptr;
    ShrinkingLabel* locationName_ = nullptr;
    ShrinkingLabel* locationCoordinates_ = nullptr;
    QLabel* locationErrorLabel_ = nullptr;
    QLabel* launchStatusLabel_ = nullptr;
    ClockStatusLine* clockStatus_ = nullptr;
    EclipseSummaryView* summary_ = nullptr;
    QFrame* mapDivider_ = nullptr;
    MapButtonsRow* mapButtons_ = nullptr;
    QPointer<EclipsePathWindow> pathWindow_;
    // The rows with the line above them and the warnings under them.
    QWidget* rowsColumn_ = nullptr;
    PhaseStatusLine* statusLine_ = nullptr;
    CountdownRowsView* rows_ = nullptr;
    FieldWarningLines* fieldWarnings_ = nullptr;
    QLabel* note_ = nullptr;
    QPointer<FieldDisplay> fieldDisplay_;

    // Toolbar and menus.
    LocationArrowButton* arrow_ = nullptr;
    LocationPinButton* pin_ = nullptr;
    RecentsMenu* recentsMenu_ = nullptr;
    AppearanceMenu* appearanceMenu_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* newWindow_ = nullptr;
    QAction* closeWindow_ = nullptr;
    QAction* quit_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QAction* exportCalendar_ = nullptr;
    QAction* openSequence_ = nullptr;
    QAction* pathAction_ = nullptr;
    QAction* fieldAction_ = nullptr;
    QAction* rehearse_ = nullptr; // Rehearse This Eclipse / Return to Real Predictions
    AppearanceCommands* appearanceCommands_ = nullptr;
    LocationCommands* locationCommands_ = nullptr;

    // Fit.
    double scale_ = 1;
    bool wide_ = false;
    bool arranged_ = false;
    bool settlePending_ = false;
    bool settled_ = false;
    bool shownBefore_ = false;
};
